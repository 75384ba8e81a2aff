// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/battery_notice_observer.h"

#include <utility>

namespace quelvard {

// A null display or an empty onNotice is skipped; the notice state is still kept.
BatteryNoticeObserver::BatteryNoticeObserver(BatteryObserver* display,
                                             std::function<void(const BatteryNotice&)> onNotice)
    : display_(display), onNotice_(std::move(onNotice)) {}

void BatteryNoticeObserver::ShowBattery(const BatteryMonitor& monitor) {
    if (display_ != nullptr) display_->ShowBattery(monitor);
    Check(monitor);
}

void BatteryNoticeObserver::BatteryReportHandled(const BatteryMonitor& monitor, int reading) {
    if (display_ != nullptr) display_->BatteryReportHandled(monitor, reading);
    Check(monitor);
}

void BatteryNoticeObserver::ChargerTick(const BatteryMonitor& monitor) {
    if (display_ != nullptr) display_->ChargerTick(monitor);
    Check(monitor);
}

// Update runs on every call, notice or not, because it remembers the phase; a charge that ends
// full is announced only if the charging phase was seen before it.
void BatteryNoticeObserver::Check(const BatteryMonitor& monitor) {
    const BatteryNotice notice = notices_.Update(BatteryStateOf(monitor));
    if (notice.Kind != BatteryNoticeKind::None && onNotice_) onNotice_(notice);
}

}  // namespace quelvard
