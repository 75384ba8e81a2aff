// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <utility>

#include "platform/pixel_memory.h"
#include "ui/main_window/control_access.h"
#include "ui/main_window/control_setup.h"

namespace quelvard {

namespace {
constexpr TColor kTransparentWhite = 0xFFFFFF;
}

MainWindow::MainWindow(MainWindowContext context, MainWindowSurfaces surfaces)
    : ctx_{context.SkinPath,   context.Config, context.Store, context.Texts,
           context.Shell,      context.Menus,  context.Urls,  context.IsMouseConnected},
      surfaces_(surfaces),
      afterClick_(std::move(context.Post), context.Store, context.Shell, skins_),
      lightColors_({context.Store, context.Config, context.Texts, context.Colors, skins_, afterClick_,
                    [this] { ResetAllMouseStates(); }}),
      buttons_({context.Store, context.Texts, context.Messages, context.Menus, context.Dialogs, afterClick_,
                lightColors_, skins_, [this] { ResetAllMouseStates(); }}),
      dpi_({context.Store, context.Config, context.Texts, lightColors_, skins_}),
      adv_({context.Store, skins_}),
      commands_({context.Store, context.Texts, context.Shell, context.Messages, context.FileDialogs, afterClick_,
                 context.SyncProfileToDevice, [this](int profile) { SelectProfile(profile); },
                 [this] { RefreshPages(); }, [this] { ResetAllMouseStates(); }}) {
    pageHandlers_[kButtonPage] = [this](TSkin& s, TSkinButton& c) { buttons_.ControlEvent(s, c); };
    pageHandlers_[kDpiPage] = [this](TSkin& s, TSkinButton& c) { dpi_.ControlEvent(s, c); };
    pageHandlers_[kAdvPage] = [this](TSkin& s, TSkinButton& c) { adv_.ControlEvent(s, c); };
}

MainWindow::~MainWindow() { DestroySkins(); }

CaptionTargets MainWindow::Captions(MenuCaptions* menus) const {
    return CaptionTargets{MainSkin(), PageSkin(kButtonPage), PageSkin(kAdvPage), PageSkin(kDpiPage), menus};
}

bool MainWindow::BuildMainWindow() {
    DestroySkins();
    const TSkin::Pictures pictures =
        picturesWhenShown_ && !ctx_.Shell.IsVisible() ? TSkin::Pictures::WhenShown : TSkin::Pictures::Now;
    skins_.Frame = std::make_unique<TSkin>(ctx_.SkinPath, kFrameSkinFile, 0, 0, surfaces_.Frame, surfaces_.Painter,
                                        [this](TSkin& s, TSkinButton& c) { FrameControlEvent(s, c); }, pictures);
    skins_.Frame->SetWindowRegion(kTransparentWhite);

    if (TSkinButton* position = skins_.Frame->FindControl("Page position")) {
        const TRect at = position->Area.Rect;
        for (int page = 0; page < kPageCount; ++page) {
            const auto i = static_cast<std::size_t>(page);
            skins_.Pages[i] = std::make_unique<TSkin>(
                ctx_.SkinPath, kPageSkinFiles[i], at.left, at.top, surfaces_.Pages[i], surfaces_.Painter,
                [this, page](TSkin& s, TSkinButton& c) { PageControlEvent(page, s, c); }, pictures);
        }
        position->Live = false;
    }

    if (TSkin* page = PageSkin(kButtonPage)) SetupButtonPage(*page, ctx_.SkinPath);
    if (TSkin* page = PageSkin(kAdvPage)) SetupAdvPage(*page);
    if (TSkin* page = PageSkin(kDpiPage)) SetupDpiPage(*page);
    SetupFrame(*skins_.Frame, ctx_.Config.BatteryMinLevel, ctx_.Config.BatteryMaxLevel);
    SetupMainWindowAccess(*skins_.Frame, {PageSkin(0), PageSkin(1), PageSkin(2), PageSkin(3)}, ctx_.Texts,
                          [this] { return currentPage_; });

    for (const auto& page : skins_.Pages)
        if (!page) return false;
    // Set up: from here on the surfaces hold only what their controls draw from.
    skins_.Frame->KeepControlPartsOnly();
    for (const auto& page : skins_.Pages) page->KeepControlPartsOnly();
    TrimPixelMemory();
    return true;
}

void MainWindow::ResetAllMouseStates() {
    if (skins_.Frame) skins_.Frame->ResetMouseState();
    for (const auto& page : skins_.Pages)
        if (page) page->ResetMouseState();
}

void MainWindow::SetUserBlocked(bool blocked) {
    if (skins_.Frame) skins_.Frame->SetBlocked(blocked);
    for (const auto& page : skins_.Pages)
        if (page) page->SetBlocked(blocked);
}

void MainWindow::ShowPage(int page) {
    TSkin* skin = PageSkin(page);
    if (!skins_.Frame || skin == nullptr) return;
    // Only the page in front holds its pictures; while the window's are released (hidden)
    // it gets them back with the window's. The pages behind let theirs go first, so that
    // the page shown takes over their memory (the pages are of one size), and what is left
    // goes back to the system.
    for (int other = 0; other < kPageCount; ++other)
        if (TSkin* behind = PageSkin(other); other != page && behind != nullptr) behind->ReleasePictures();
    if (!skins_.Frame->PicturesReleased()) skin->RestorePictures();
    TrimPixelMemory();
    currentPage_ = page;
    // Only the page in front can be reached (keyboard, assistive technology): the others
    // are hidden, not merely covered.
    for (int other = 0; other < kPageCount; ++other)
        if (SkinHost* host = surfaces_.Pages[static_cast<std::size_t>(other)]) host->SetSurfaceVisible(other == page);
    skins_.Frame->SetControlChecked(kPageTabs[static_cast<std::size_t>(page)], true);
    skin->BringImageToFront();
}

void MainWindow::SelectProfile(int index) {
    if (!skins_.Frame || index < 0 || index >= kProfileCount) return;
    const char* tab = kProfileTabs[static_cast<std::size_t>(index)];
    // Only where the tabs are a radio group (the surfaces with the common set-up): on the
    // Home page they are plain buttons, and checking one would leave it held down for good.
    auto check = [tab](TSkin* skin) {
        if (skin == nullptr) return;
        const TSkinButton* c = skin->FindControl(tab);
        if (c != nullptr && c->Kind == TControlKind::Toggle && c->Group >= 0 && !c->Checked)
            skin->SetControlChecked(tab, true);
    };
    check(skins_.Frame.get());
    for (const auto& page : skins_.Pages) check(page.get());
    ctx_.Store.CurrentProfileIndex = index;
    RefreshPages();
}

void MainWindow::SetPageHandler(int page, PageHandler handler) {
    if (page > kHomePage && page < kPageCount) pageHandlers_[static_cast<std::size_t>(page)] = std::move(handler);
}

void MainWindow::PageControlEvent(int page, TSkin& skin, TSkinButton& control) {
    if (commands_.Handle(control)) return;
    if (control.Name == kAppRulesControl) {
        if (OpenAppRules) afterClick_.Then([this] { OpenAppRules(); });
        return;
    }
    const PageHandler& handler = pageHandlers_[static_cast<std::size_t>(page)];
    if (handler) handler(skin, control);
}

void MainWindow::ShowMainWindow(bool show, bool reload) {
    ResetAllMouseStates();
    if (ctx_.IsMouseConnected && ctx_.IsMouseConnected()) {
        if (reload || !ctx_.Shell.IsVisible()) {
            // Profiles that had to be reset and could not be written back stay reset in
            // memory; the profile files' rules show no message for that.
            static_cast<void>(ctx_.Store.LoadProfiles(-1));
            RefreshPages();
            SelectProfile(ctx_.Store.CurrentProfileIndex);
            ShowPage(kButtonPage);
            ctx_.Shell.SetVisible(show);
        }
        if (show) ctx_.Shell.RestoreAndActivate();
    }
    ResetAllMouseStates();
}

}  // namespace quelvard
