// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's logic: the skinned frame with its own buttons and the battery, the four
// pages over it (Home, Button, ADV, DPI) and which one is in front, the profile tabs, the
// showing of the window and the lifetime of its pictures. Each page is an object of its own
// (button_page.h, adv_page.h, dpi_page.h) given only what it uses; the commands every
// surface shares are common_commands.h. Plain C++: the toolkit window, its menus, the file
// dialogs, the message box and the web links are reached through the interfaces given to
// it, the device link through two functions.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/configuration.h"
#include "device/battery_monitor.h"
#include "device/device_observers.h"
#include "platform/skin_host.h"
#include "platform/text_painter.h"
#include "platform/url_opener.h"
#include "profiles/profile_store.h"
#include "skin/skin.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/caption_targets.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/adv_page.h"
#include "ui/main_window/after_click.h"
#include "ui/main_window/assignment_dialogs.h"
#include "ui/main_window/button_page.h"
#include "ui/main_window/color_chooser.h"
#include "ui/main_window/common_commands.h"
#include "ui/main_window/control_menus.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/dpi_page.h"
#include "ui/main_window/light_color_editor.h"
#include "ui/main_window/main_window_shell.h"
#include "ui/main_window/main_window_skins.h"
#include "ui/main_window/profile_file_dialogs.h"

namespace quelvard {

// The windows the five surfaces draw on; any may be null in a test (the skin then draws
// into its buffer only).
struct MainWindowSurfaces {
    SkinHost* Frame = nullptr;
    std::array<SkinHost*, kPageCount> Pages{};
    TextPainter* Painter = nullptr;
};

// What the main window and its pages work with. Every reference must outlive the window.
struct MainWindowContext {
    std::string SkinPath;  // the skins folder, with its trailing separator
    // The DPI page edits its DpiIndicator; the device link writes it into config.ini when
    // it sends a profile, so both must hold the same Configuration.
    Configuration& Config;
    ProfileStore& Store;
    Localisation& Texts;
    MainWindowShell& Shell;
    MessageBoxes& Messages;
    ProfileFileDialogs& FileDialogs;
    ControlMenus& Menus;
    UrlOpener& Urls;
    ColorChooser& Colors;
    // The device link: write the current profile into the mouse (saving the settings when
    // true; the result is whether every command was acknowledged), and whether a mouse is
    // connected.
    std::function<bool(bool saveSettings)> SyncProfileToDevice;
    std::function<bool()> IsMouseConnected;
    // The assignment dialog (none: no dialog opens and nothing is assigned through one).
    AssignmentDialogs* Dialogs = nullptr;
    // Runs work from the event loop once the event being handled is over (none: at once).
    // Every modal (menus, boxes, file, colour and assignment dialogs) opens this way, after
    // the click that asked for it has returned.
    std::function<void(std::function<void()>)> Post;
};

class MainWindow : public BatteryObserver {
public:
    // A page's own handler of its control events (after the common commands declined).
    using PageHandler = std::function<void(TSkin&, TSkinButton&)>;

    MainWindow(MainWindowContext context, MainWindowSurfaces surfaces);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Builds the frame and the four pages from their skin files (an earlier set is
    // destroyed first) and sets every control up; true when the frame and all four pages
    // exist. A picture that does not decode throws (PictureError).
    bool BuildMainWindow();
    // Whether a build while the window is hidden leaves the pictures to its first showing
    // (the application: a start into the tray may never show the window); tests that read
    // the surfaces without showing them keep the default.
    void SetPicturesWhenShown(bool whenShown) { picturesWhenShown_ = whenShown; }
    void DestroySkins() { skins_.Destroy(); }
    // The skins' decoded pictures go while the window is hidden (controls, captions and
    // state stay) and are decoded again before it shows; a picture that no longer decodes
    // throws PictureError and leaves every surface released.
    void ReleaseSkinPictures();
    void RestoreSkinPictures();
    bool SkinPicturesReleased() const;
    void ResetAllMouseStates();
    // While a write keeps the user out, every surface draws its controls disabled.
    void SetUserBlocked(bool blocked);
    // Page 0..3 that exists: its tab is checked and the page comes to the front, with its
    // pictures decoded; the pages behind it let theirs go (PictureError when the page's
    // pictures no longer decode).
    void ShowPage(int page);
    int CurrentPage() const { return currentPage_; }
    // Profile 0..4: its tab is checked on every surface, it becomes current, the pages
    // show it. Nothing is written.
    void SelectProfile(int index);
    void RefreshPages();
    // The colour dialog for stage (indicator on) or profile (off) `index`, or for the
    // active stage / current profile when index is out of range, opened after the current
    // event; a chosen colour is stored.
    void EditLightColor(int index) { lightColors_.Edit(index); }
    // The language menu's choice (0 English, 1 Simplified, 2 Traditional Chinese): stored in
    // config.ini, then every caption follows, the menus' through `menus`. A failed write
    // throws (FileWriteError) and changes nothing.
    void ChooseLanguage(int number, MenuCaptions* menus);
    // The only way the window becomes visible (see MainWindowShell). With no mouse
    // connected nothing is shown.
    void ShowMainWindow(bool show, bool reload);

    // Runs after a click on the ADV page's "App Rules" (the rules window of a profile per
    // application), posted as every modal is; without it the click does nothing.
    std::function<void()> OpenAppRules;

    // Sets the handler of page 1..3 (the Home page has none) in place of the page's own.
    void SetPageHandler(int page, PageHandler handler);

    // BatteryObserver: the frame's "Battery" bar and "BatteryImage" picture.
    void ShowBattery(const BatteryMonitor& monitor) override;
    // The monitor RefreshPages shows; may be null.
    void SetBatteryMonitor(const BatteryMonitor* monitor) { battery_ = monitor; }

    TSkin* MainSkin() const { return skins_.Frame.get(); }
    TSkin* PageSkin(int page) const { return skins_.Page(page); }
    CaptionTargets Captions(MenuCaptions* menus) const;

private:
    // What the window uses itself; the rest of its context goes to the pages and the
    // common commands.
    struct FrameContext {
        std::string SkinPath;
        Configuration& Config;
        ProfileStore& Store;
        Localisation& Texts;
        MainWindowShell& Shell;
        ControlMenus& Menus;
        UrlOpener& Urls;
        std::function<bool()> IsMouseConnected;
    };

    // The frame's own events, after the common commands.
    void FrameControlEvent(TSkin& skin, TSkinButton& control);
    void PageControlEvent(int page, TSkin& skin, TSkinButton& control);

    FrameContext ctx_;
    MainWindowSurfaces surfaces_;
    MainWindowSkins skins_;
    int currentPage_ = kButtonPage;  // the page in front
    bool picturesWhenShown_ = false;
    const BatteryMonitor* battery_ = nullptr;
    AfterClick afterClick_;
    LightColorEditor lightColors_;
    ButtonPage buttons_;
    DpiPage dpi_;
    AdvPage adv_;
    CommonCommands commands_;
    std::array<PageHandler, kPageCount> pageHandlers_;
};

}  // namespace quelvard
