// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells when the application rules file may have changed: its folder is watched (quelvardctl
// and most editors replace the file by a rename, which a watch of the file itself loses),
// and the file itself while it exists (an edit in place). A burst of changes (a write and
// its rename) is told once, after a short quiet time. Nothing is polled.

#include <QFileSystemWatcher>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace quelvard {

class RulesFileWatch {
public:
    static constexpr int kQuietMs = 100;

    // file: the rules file; its folder is made when missing (nothing to watch otherwise).
    RulesFileWatch(std::filesystem::path file, std::function<void()> onChanged);
    RulesFileWatch(const RulesFileWatch&) = delete;
    RulesFileWatch& operator=(const RulesFileWatch&) = delete;

    // Whether the folder is watched (false: it could not be made or watched).
    bool Watching() const;

private:
    void Follow();

    std::filesystem::path file_;
    std::function<void()> onChanged_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
};

}  // namespace quelvard
