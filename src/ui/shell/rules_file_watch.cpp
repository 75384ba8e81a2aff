// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/rules_file_watch.h"

#include <system_error>
#include <utility>

namespace quelvard {
namespace {

// Watcher paths and lookups all use this one conversion, so Watching and Follow compare strings of
// the same form.
QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

RulesFileWatch::RulesFileWatch(std::filesystem::path file, std::function<void()> onChanged)
    : file_(std::move(file)), onChanged_(std::move(onChanged)) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);  // failing: Watching() says so
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    // Follow runs before the callback, so a file replaced by a rename is watched again before the
    // rules are read.
    QObject::connect(&quiet_, &QTimer::timeout, [this] {
        Follow();
        if (onChanged_) onChanged_();
    });
    // Each change restarts the single-shot timer: a write and its rename within kQuietMs give one
    // timeout.
    const auto changed = [this] { quiet_.start(); };
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, changed);
    watcher_.addPath(PathText(file_.parent_path()));
    Follow();
}

bool RulesFileWatch::Watching() const { return watcher_.directories().contains(PathText(file_.parent_path())); }

void RulesFileWatch::Follow() {
    // A file replaced by a rename is a new file: its watch is made anew.
    const QString file = PathText(file_);
    if (watcher_.files().contains(file)) watcher_.removePath(file);
    std::error_code error;
    // A missing file gets no watch of its own; the folder's watch reports when it appears.
    if (std::filesystem::is_regular_file(file_, error)) watcher_.addPath(file);
}

}  // namespace quelvard
