// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The battery display's observer with the battery notices beside it: every call goes on to
// the display first, then the monitor's new state is put to BatteryNotices, and a notice it
// answers is handed on. The charging report itself refreshes no display, so the state is
// looked at after each report and each charging tick as well as at each refresh.

#include <functional>

#include "device/battery_notices.h"
#include "device/device_observers.h"

namespace quelvard {

class BatteryNoticeObserver final : public BatteryObserver {
public:
    // display may be null; onNotice is called with each notice, on the monitor's thread.
    BatteryNoticeObserver(BatteryObserver* display, std::function<void(const BatteryNotice&)> onNotice);

    void ShowBattery(const BatteryMonitor& monitor) override;
    void BatteryReportHandled(const BatteryMonitor& monitor, int reading) override;
    void ChargerTick(const BatteryMonitor& monitor) override;

private:
    void Check(const BatteryMonitor& monitor);

    BatteryObserver* display_;
    std::function<void(const BatteryNotice&)> onNotice_;
    BatteryNotices notices_;
};

}  // namespace quelvard
