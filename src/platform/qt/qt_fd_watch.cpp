// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_fd_watch.h"
#include "platform/qt/guarded_call.h"

namespace quelvard {

QtFdWatch::QtFdWatch(int fd, std::function<void()> onReadable)
    : notifier_(new QSocketNotifier(fd, QSocketNotifier::Read)), onReadable_(std::move(onReadable)) {
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
        const std::shared_ptr<bool> alive = alive_;
        auto callback = onReadable_;
        ++activeCallbacks_;
        GuardedCall(callback);  // may destroy this watch
        if (*alive) --activeCallbacks_;
    });
}

QtFdWatch::~QtFdWatch() {
    *alive_ = false;
    notifier_->setEnabled(false);
    // A notifier must not be deleted inside its own activation.
    if (activeCallbacks_ > 0) {
        notifier_->disconnect();
        notifier_->deleteLater();
    } else {
        delete notifier_;
    }
}

}  // namespace quelvard
