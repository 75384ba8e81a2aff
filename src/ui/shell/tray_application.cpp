// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/tray_application.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <iostream>
#include <utility>

#include "macros/button_transfer.h"
#include "platform/pixel_memory.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/screen_placement.h"
#include "platform/qt/window_system.h"
#include "skin/picture_error.h"
#include "platform/qt/modal_guard.h"
#include "ui/i18n/switching_texts.h"

namespace quelvard {

namespace {

const QString kTitle = QStringLiteral("QUELVARD Wireless Gaming Mouse");

QIcon IconFile(const std::filesystem::path& file) {
    const QString name = QString::fromStdString(file.string());
    return QFile::exists(name) ? QIcon(name) : QIcon();
}

}  // namespace

TrayApplication::TrayApplication(const AppPaths& paths, Configuration config, StartMode mode,
                                 InstanceChannel* channel, TrayApplicationPlatform platform)
    : paths_(paths),
      config_(std::move(config)),
      mode_(mode),
      channel_(channel),
      platform_(std::move(platform)),
      skinPath_(paths_.SkinDir().string() + "/"),
      texts_(config_.Language, locale_, paths_),
      qtTexts_(std::cerr),
      store_(paths_),
      messageWindow_(&form_),
      messages_(skinPath_, texts_, messageWindow_, &painter_, [this] { return form_.WindowRect(); }),
      dialogs_(&form_, paths_.ConfigDir()),
      menus_(&form_),
      colors_(&form_),
      assignments_(&form_, skinPath_, paths_.ConfigDir(), texts_, &painter_, messages_, keyboardHook_,
                   {[this](QMenu& menu, QWidget* window, TSkin& skin, const TSkinButton& control) {
                        return menus_.OpenUnder(menu, window, skin, control);
                    },
                    [](QMenu& menu, QPoint at) {
                        const ModalScope modal;
                        return menu.exec(at);
                    }},
                   [this] { return form_.WindowRect(); }),
      rulesWindow_(&form_, skinPath_, &painter_, messages_, [this] { return form_.WindowRect(); }),
      backend_(platform_.OpenBackend(pump_, config_)),
      link_(pump_, *backend_, config_, store_, state_, SendProfileButtonFunction),
      window_(MainWindowContext{skinPath_, config_, store_, texts_, form_, messages_, dialogs_, menus_, urls_, colors_,
                                [this](bool save) { return link_.Sync.SyncProfileToDevice(save); },
                                [this] { return link_.Connection.IsMouseConnected(); }, &assignments_,
                                [this](std::function<void()> work) { pump_.Post(std::move(work)); }},
              form_.Surfaces(&painter_)) {
    texts_.SelectLanguageList();
    // Qt's own dialogs (file and colour choosers) speak the same language.
    static_cast<void>(qtTexts_.Follow(texts_.CurrentLanguage()));  // a failure is reported by it
    store_.StartProfileIndex = config_.CurrentProfile;
    store_.CurrentProfileIndex = config_.CurrentProfile;
    // A damaged profile file is reset quietly; one that cannot be written back keeps the
    // factory settings in memory (the profile files' rules show no message).
    static_cast<void>(store_.LoadProfiles(-1));
}

TrayApplication::~TrayApplication() { Shutdown(); }

bool TrayApplication::Start() {
    window_.SetPicturesWhenShown(true);  // decoded at the first showing
    if (!window_.BuildMainWindow()) return false;
    form_.setFixedSize(window_.MainSkin()->SurfaceWidth(), window_.MainSkin()->SurfaceHeight());
    PlaceOnScreen();
    form_.setWindowTitle(kTitle);
    texts_.ApplyLanguageCaptions(window_.Captions(&menus_), config_.DpiIndicator);
    menus_.OnLanguage = [this](int number) { FollowLanguage(number); };
    form_.OnClose = [this] { OnClose(); };
    form_.OnHidden = [this] { OnHidden(); };
    form_.OnShowing = [this] { return OnShowing(); };

    const QIcon connected = IconFile(paths_.DataFile("Icon.ico"));
    if (!connected.isNull()) QApplication::setWindowIcon(connected);
    pointer_ = platform_.MakePointerSettings();
    trays_ = platform_.MakeTrayPresence();
    tray_ = std::make_unique<TrayIcon>(form_, window_, menus_, connected, IconFile(paths_.DataFile("IconUnplug.ico")),
                                       store_, *pointer_);
    tray_->UpdateOnlineState(false);  // no mouse yet: the unplugged icon
    tray_->ShowInTray(*trays_);       // now, or once the desktop's tray runs
    form_.ClosesIntoTray = [this] { return tray_->ClosesIntoTray(); };

    // The battery's notices go to the desktop's notification service, else to the tray.
    const QString name = QCoreApplication::applicationName();
    notifier_ = std::make_unique<DbusDesktopNotifier>(
        NoticeSender{name, name, QGuiApplication::desktopFileName()}, *tray_, std::cerr);
    wiring_ = std::make_unique<DeviceWiring>(link_, state_, *tray_, window_, *notifier_, texts_, messages_);
    if (mode_ == StartMode::Hide) link_.Connection.ShowOnFirstConnect = false;
    if (channel_ != nullptr) requests_ = std::make_unique<InstanceRequests>(*channel_, *tray_);
    StartSwitching();
    return true;
}

void TrayApplication::StartSwitching() {
    FocusRouteChoice choice{FocusRouteKind::None, "no focus route was asked for"};
    if (platform_.ChooseFocusRoute) choice = platform_.ChooseFocusRoute();
    std::unique_ptr<FocusRoute> route =
        platform_.MakeFocusRoute ? platform_.MakeFocusRoute(choice.Kind, pump_) : nullptr;
    // Our own windows: this process on X11; on Wayland, where a route gives no pid, the ids
    // Qt gives them.
    std::vector<std::string> ownIds{QGuiApplication::desktopFileName().toStdString(),
                                    QCoreApplication::applicationName().toStdString()};
    switching_ = std::make_unique<AppSwitching>(AppSwitching::Context{
        pump_, paths_.AppProfilesFile(), link_.Sync, store_, std::move(route), std::move(choice),
        QCoreApplication::applicationPid(), std::move(ownIds),
        [](const std::string& message) { std::cerr << "quelvard-mouse: " << message << '\n'; }});
    switching_->OnChanged = [this] { ShowSwitching(); };
    rulesSource_ = std::make_unique<SwitchingRulesSource>(*switching_);
    wiring_->Follow(switching_.get());
    rulesWatch_ = std::make_unique<RulesFileWatch>(paths_.AppProfilesFile(), [this] {
        if (switching_) switching_->RulesFileChanged();
    });
    QObject::connect(&menus_.SwitchingItem(), &QAction::triggered, [this](bool on) {
        std::string error;
        if (switching_ && !switching_->SetEnabled(on, error)) ReportFailure(error);
        ShowSwitching();
    });
    QObject::connect(&menus_.RulesItem(), &QAction::triggered, [this] { PostRulesWindow(); });
    // The ADV page's button: the main window posts it after the click.
    window_.OpenAppRules = [this] {
        if (rulesSource_) rulesWindow_.Open(*rulesSource_, texts_.CurrentLanguage());
    };
    switching_->Start();
    ShowSwitching();
}

void TrayApplication::ShowSwitching() {
    if (!switching_ || !tray_) return;
    const TextLanguage language = texts_.CurrentLanguage();
    QAction& item = menus_.SwitchingItem();
    item.setText(QString::fromStdU16String(std::u16string(SwitchingTextsOf(language).TrayItem)));
    item.setChecked(switching_->Enabled());
    const std::u16string_view rulesItem = SwitchingTextsOf(language).RulesItem;
    menus_.RulesItem().setText(QString::fromStdU16String(std::u16string(rulesItem)));
    if (TSkin* adv = window_.PageSkin(kAdvPage)) adv->SetControlCaption(kAppRulesControl, rulesItem);
    rulesWindow_.Refresh();
    const std::optional<HeldProfile> held = switching_->Held();
    tray_->SetToolTip(QString::fromStdU16String(
        SwitchingTooltip(language, held ? held->Profile : -1, held ? std::string_view(held->AppId) : "")));
}

void TrayApplication::PostRulesWindow() {
    // Its loop runs once the menu's handlers have returned, never inside them.
    pump_.Post([this] {
        GuardedCall([this] {
            if (rulesSource_ && !form_.ExitRequested()) rulesWindow_.Open(*rulesSource_, texts_.CurrentLanguage());
        });
    });
}

void TrayApplication::Connect() {
    state_.StartupSucceeded = true;
    link_.Connection.Enumerate();
    if (!form_.isVisible()) form_.ReleaseWhileHidden();  // a start into the tray
}

int TrayApplication::Exec() {
    const QMetaObject::Connection quitting =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { state_.Terminating = true; });
    // An exit that came while the start still ran a loop of its own (the first write of
    // the mouse waits for answers that way) has closed the window already, and a quit
    // before the main loop would be lost: the loop then does not run at all.
    const int code = form_.ExitRequested() ? 0 : QApplication::exec();
    QObject::disconnect(quitting);
    return code;
}

void TrayApplication::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    state_.StartupSucceeded = false;
    requests_.reset();
    rulesWatch_.reset();
    rulesWindow_.Close();
    rulesSource_.reset();
    if (wiring_) wiring_->Follow(nullptr);
    switching_.reset();
    wiring_.reset();
    window_.DestroySkins();
}

void TrayApplication::PlaceOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // Centred; one larger than the screen keeps its title area and close control on it.
    QRect centred = form_.rect();
    centred.moveCenter(screen->availableGeometry().center());
    const TSkinButton* close = window_.MainSkin()->FindControl("BUTTON_EXIT");
    MoveTopLevel(form_, PlacedOnScreen(form_, centred, close != nullptr ? close->Area.Rect : PixelRect{}));
}

void TrayApplication::FollowLanguage(int number) {
    window_.ChooseLanguage(number, &menus_);
    static_cast<void>(qtTexts_.Follow(texts_.CurrentLanguage()));  // a failure is reported by it
    ShowSwitching();
}

void TrayApplication::OnClose() {
    messageWindow_.EndAllModal();
    assignments_.CloseDialog(kDialogCancelled);
    if (form_.ExitRequested()) rulesWindow_.Close();
    // Before the main loop runs, a quit would not reach the error box's own loop.
    if (form_.ExitRequested())
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

void TrayApplication::OnHidden() {
    if (switching_) switching_->MainWindowShown(false);
    window_.ReleaseSkinPictures();
    TrimPixelMemory();
}

bool TrayApplication::OnShowing() {
    if (form_.ExitRequested()) return false;  // ending: the window shows no more
    try {
        window_.RestoreSkinPictures();
        shownOnce_ = true;
        // The user edits the profiles: the mouse keeps the user's own meanwhile.
        if (switching_) switching_->MainWindowShown(true);
        return true;
    } catch (const PictureError& error) {
        ReportFailure(error.what());
        if (!shownOnce_) {
            startFailed_ = true;
            if (!form_.ExitRequested()) form_.ExitApplication();  // unless the box was ended so
        }
        return false;
    }
}

}  // namespace quelvard
