// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timer on a precise QTimer. The handler may stop, restart or destroy its own timer.

#include <QTimer>

#include <functional>

#include "platform/timer.h"

namespace quelvard {

class QtTimer final : public Timer {
public:
    QtTimer(std::function<void()> onTimeout, bool singleShot);

    void Start(int intervalMs) override;
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }
    int Interval() const override { return interval_; }

private:
    QTimer timer_;
    std::function<void()> onTimeout_;
    int interval_ = 0;
};

}  // namespace quelvard
