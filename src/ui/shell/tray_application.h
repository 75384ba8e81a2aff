// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TrayApplication: the tray application's objects, built in their order and wired
// together, and the main window's hide, show and close policy.
//
// The constructor reads the texts and the profiles and builds the windows' objects and the
// device link (the receiver comes from the platform's OpenBackend). Start builds the main
// window from its skins (false: there are none, nothing is shown), places it, sets the
// captions, puts the icon in the tray and connects the device to the windows. Connect
// looks for a receiver that is already plugged in: its first write runs a loop of its
// own, so an exit (RequestExit) must reach the application from then on. Exec runs the
// event loop, unless an exit came while the start still ran a loop of its own. Shutdown
// disconnects the device and destroys the skins; the destructor does it too.
//
// A profile per application (AppSwitching) starts with the tray: its rules file is watched,
// the session's focus route reports the focused application, the tray menu's check item
// turns it on and off, and the tray's tooltip names the profile the mouse holds. The tray
// menu's next item opens the rules window (QtAppRulesWindow), posted as every modal is; the
// open window follows every change of the switching, and the application's end closes it.
//
// The window's policy:
//  - closing (a hide into the tray, an unplug, an exit) ends the boxes and the dialog
//    over it, which then store nothing; an exit also ends an error box waiting for the
//    user;
//  - hidden, its decoded pictures go and their memory goes back to the system;
//  - before it shows they are decoded again; a picture that no longer decodes is reported
//    and keeps it hidden, and at the first showing it is a start that failed: the
//    application ends (StartFailed).

#include <QIcon>

#include <functional>
#include <memory>
#include <string>

#include "core/app_paths.h"
#include "core/configuration.h"
#include "device/device_link.h"
#include "device/run_state.h"
#include "platform/focus_route.h"
#include "platform/focus_route_choice.h"
#include "platform/hid_device.h"
#include "platform/instance_channel.h"
#include "platform/pointer_settings.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_keyboard_hook.h"
#include "platform/qt/qt_system_locale.h"
#include "platform/qt/qt_text_painter.h"
#include "platform/qt/qt_url_opener.h"
#include "platform/start_mode.h"
#include "profiles/profile_store.h"
#include "ui/dialogs/skinned_message_box.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/dbus_desktop_notifier.h"
#include "ui/shell/device_wiring.h"
#include "ui/shell/instance_requests.h"
#include "ui/shell/main_form.h"
#include "ui/shell/qt_app_rules_window.h"
#include "ui/shell/qt_assignment_dialog.h"
#include "ui/shell/qt_color_chooser.h"
#include "ui/shell/qt_dialog_translation.h"
#include "ui/shell/qt_menus.h"
#include "ui/shell/qt_message_window.h"
#include "switching/app_switching.h"
#include "ui/shell/qt_profile_file_dialogs.h"
#include "ui/shell/rules_file_watch.h"
#include "ui/shell/switching_rules_source.h"
#include "ui/shell/tray_icon.h"
#include "ui/shell/tray_presence.h"

namespace quelvard {

// What the caller picks for this machine and desktop; each is asked for once, where the
// start needs it.
struct TrayApplicationPlatform {
    std::function<std::unique_ptr<HidBackend>(EventPump& pump, const Configuration& config)> OpenBackend;
    std::function<std::unique_ptr<PointerSettings>()> MakePointerSettings;
    std::function<std::unique_ptr<TrayPresence>()> MakeTrayPresence;
    // The session's focus route and why (none when not set: no route).
    std::function<FocusRouteChoice()> ChooseFocusRoute;
    std::function<std::unique_ptr<FocusRoute>(FocusRouteKind kind, EventPump& pump)> MakeFocusRoute;
};

class TrayApplication {
public:
    // channel: the single-instance channel when this is the running instance (its later
    // starts' requests then reach the tray), else null. Throws when the receiver cannot
    // be opened.
    TrayApplication(const AppPaths& paths, Configuration config, StartMode mode, InstanceChannel* channel,
                    TrayApplicationPlatform platform);
    ~TrayApplication();
    TrayApplication(const TrayApplication&) = delete;
    TrayApplication& operator=(const TrayApplication&) = delete;

    bool Start();
    void Connect();
    int Exec();
    void Shutdown();
    // Ends the application as the tray's Exit does (a termination signal).
    void RequestExit() { form_.ExitApplication(); }
    // The pictures did not decode at the first showing.
    bool StartFailed() const { return startFailed_; }

    // For tests and the caller's own checks.
    MainForm& Form() { return form_; }
    MainWindow& Window() { return window_; }
    TrayIcon* Tray() { return tray_.get(); }
    DeviceLink& Link() { return link_; }
    ProfileStore& Store() { return store_; }
    HidBackend& Backend() { return *backend_; }
    AppSwitching* Switching() { return switching_.get(); }
    QtAppRulesWindow& RulesWindow() { return rulesWindow_; }

private:
    void PlaceOnScreen();
    void FollowLanguage(int number);
    void StartSwitching();
    // The tray's check item and tooltip as the switching stands, and the open rules window.
    void ShowSwitching();
    // Opens the rules window once the event being handled is over.
    void PostRulesWindow();
    // The window's policy (see above).
    void OnClose();
    void OnHidden();
    bool OnShowing();

    const AppPaths paths_;
    Configuration config_;
    const StartMode mode_;
    InstanceChannel* const channel_;
    TrayApplicationPlatform platform_;
    const std::string skinPath_;

    QtSystemLocale locale_;
    Localisation texts_;
    QtDialogTranslation qtTexts_;
    ProfileStore store_;
    MainForm form_;
    QtMessageWindow messageWindow_;
    QtTextPainter painter_;
    SkinnedMessageBox messages_;
    QtProfileFileDialogs dialogs_;
    QtMenus menus_;
    QtUrlOpener urls_;
    QtColorChooser colors_;
    QtKeyboardHook keyboardHook_;
    QtAssignmentDialog assignments_;
    QtAppRulesWindow rulesWindow_;
    QtEventPump pump_;
    RunState state_;
    std::unique_ptr<HidBackend> backend_;
    DeviceLink link_;
    MainWindow window_;

    // Made by Start.
    std::unique_ptr<PointerSettings> pointer_;
    std::unique_ptr<TrayPresence> trays_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<DbusDesktopNotifier> notifier_;
    std::unique_ptr<DeviceWiring> wiring_;
    std::unique_ptr<InstanceRequests> requests_;
    std::unique_ptr<AppSwitching> switching_;
    std::unique_ptr<SwitchingRulesSource> rulesSource_;
    std::unique_ptr<RulesFileWatch> rulesWatch_;

    bool shownOnce_ = false;
    bool startFailed_ = false;
    bool shutDown_ = false;
};

}  // namespace quelvard
