// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A watched descriptor on a QSocketNotifier (read notifications come on data, hang-up and
// error alike). The callback may destroy its own watch.

#include <QSocketNotifier>

#include <functional>
#include <memory>

#include "platform/event_pump.h"

namespace quelvard {

class QtFdWatch final : public FdWatch {
public:
    QtFdWatch(int fd, std::function<void()> onReadable);
    ~QtFdWatch() override;
    QtFdWatch(const QtFdWatch&) = delete;
    QtFdWatch& operator=(const QtFdWatch&) = delete;

private:
    QSocketNotifier* notifier_;
    std::function<void()> onReadable_;
    int activeCallbacks_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quelvard
