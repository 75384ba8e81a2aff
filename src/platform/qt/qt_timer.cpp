// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_timer.h"
#include "platform/qt/guarded_call.h"

#include <algorithm>

namespace quelvard {

QtTimer::QtTimer(std::function<void()> onTimeout, bool singleShot) : onTimeout_(std::move(onTimeout)) {
    timer_.setSingleShot(singleShot);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto callback = onTimeout_;  // the handler may destroy this timer
        GuardedCall(callback);
    });
}

void QtTimer::Start(int intervalMs) {
    interval_ = std::max(intervalMs, 0);
    timer_.start(interval_);  // restarting counts the full interval from now
}

}  // namespace quelvard
