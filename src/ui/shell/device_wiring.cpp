// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/device_wiring.h"

#include "ui/i18n/notification_texts.h"

namespace quelvard {

// The plain wiring: the window shows the battery, the tray's guard hosts the sync, and the
// connection relay tells the tray.
DeviceWiring::DeviceWiring(DeviceLink& link, RunState& state, TrayIcon& tray, MainWindow& window)
    : link_(link), tray_(tray), window_(window) {
    // Captures state by reference; the destructor clears this callback, so state must outlive only
    // this object.
    tray.Form().OnExitRequested = [&state] { state.ExitRequested = true; };
    window.SetBatteryMonitor(&link.Battery);
    // The window is the battery's observer here; the constructor with a notifier replaces it.
    link.Battery.SetObserver(&window);
    link.Sync.SetHost(&tray.Guard());
    connection_.Tray = &tray;
    link.Connection.SetObserver(&connection_);
}

DeviceWiring::DeviceWiring(DeviceLink& link, RunState& state, TrayIcon& tray, MainWindow& window,
                           DesktopNotifier& notifier, const Localisation& texts, MessageBoxes& messages)
    : DeviceWiring(link, state, tray, window) {
    // The text language is read at each notice, not once here, so a language change applies to
    // later notices.
    notices_ = std::make_unique<BatteryNoticeObserver>(&window, [&notifier, &texts](const BatteryNotice& notice) {
        notifier.Notify(BatteryDesktopNotice(notice, texts.CurrentLanguage()));
    });
    // The link keeps one battery observer, so this replaces the window set by the delegated
    // constructor.
    link.Battery.SetObserver(notices_.get());
    writeNotices_ = std::make_unique<WriteFailureNotices>(tray.Form(), messages, notifier, texts);
    writes_.Notices = writeNotices_.get();
    // Switching stays null until Follow sets it.
    link.Sync.SetWriteObserver(&writes_);
}

// The write observer is set again here because the plain constructor never sets one.
void DeviceWiring::Follow(AppSwitching* switching) {
    connection_.Switching = switching;
    writes_.Switching = switching;
    link_.Sync.SetWriteObserver(&writes_);
}

// The tray hears the state first, then the switching if Follow gave one; Tray is always set by the
// constructor.
void DeviceWiring::ConnectionRelay::UpdateOnlineState(bool connected) {
    Tray->UpdateOnlineState(connected);
    if (Switching != nullptr) Switching->OnlineStateChanged(connected);
}

// Either may be null: Notices without a notifier, Switching before Follow or after
// Follow(nullptr).
void DeviceWiring::WriteRelay::ProfileWriteEnded(SyncOutcome outcome) {
    if (Notices != nullptr) Notices->ProfileWriteEnded(outcome);
    if (Switching != nullptr) Switching->ProfileWriteEnded(outcome);
}

// Undoes each link the constructors made, so the device link calls nothing in the tray or window
// after this.
DeviceWiring::~DeviceWiring() {
    tray_.Form().OnExitRequested = nullptr;
    link_.Connection.SetObserver(nullptr);
    link_.Sync.SetHost(nullptr);
    link_.Sync.SetWriteObserver(nullptr);
    link_.Battery.SetObserver(nullptr);
    window_.SetBatteryMonitor(nullptr);
}

DesktopNotice BatteryDesktopNotice(const BatteryNotice& notice, TextLanguage language) {
    const NotificationTexts& texts = NotificationTextsOf(language);
    // Only Charged gets the fixed charged texts; any other kind gets the low-battery title and a
    // body with the percent.
    if (notice.Kind == BatteryNoticeKind::Charged)
        return {std::u16string(texts.ChargedTitle), std::u16string(texts.ChargedBody)};
    return {std::u16string(texts.LowBatteryTitle), LowBatteryBody(language, notice.Percent)};
}

}  // namespace quelvard
