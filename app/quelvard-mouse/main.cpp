// SPDX-License-Identifier: GPL-3.0-or-later
// quelvard-mouse: the tray application. Start-up order: the configuration is read before
// any window exists; then the single-instance guard (a later start hands over to the
// running instance and ends); then the profiles, the main window with its skins, the
// captions, the tray icon, and the device link, which finds a receiver that is already
// plugged in. The process ends through the tray's Exit, an exit request of a later start
// ("Destroy") or SIGTERM, SIGINT or SIGHUP, all alike: the event loop ends, the skins are
// destroyed and the guard is released.

#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "core/app_paths.h"
#include "core/configuration.h"
#include "device/device_link.h"
#include "device/run_state.h"
#include "macros/button_transfer.h"
#include "platform/gnome/gnome_pointer_settings.h"
#include "platform/instance_handover.h"
#include "platform/linux/hidraw_backend.h"
#include "platform/pixel_memory.h"
#include "platform/linux/termination_signals.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_fd_watch.h"
#include "platform/qt/qt_instance_channel.h"
#include "platform/qt/qt_keyboard_hook.h"
#include "platform/qt/qt_system_locale.h"
#include "platform/qt/qt_text_painter.h"
#include "platform/qt/qt_url_opener.h"
#include "platform/qt/screen_placement.h"
#include "platform/qt/window_system.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "platform/virtual/virtual_receiver_config.h"
#include "profiles/profile_store.h"
#include "skin/picture_error.h"
#include "ui/dialogs/skinned_message_box.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/dbus_desktop_notifier.h"
#include "ui/shell/desktop_tray_presence.h"
#include "ui/shell/device_wiring.h"
#include "ui/shell/instance_requests.h"
#include "ui/shell/main_form.h"
#include "ui/shell/qt_assignment_dialog.h"
#include "ui/shell/qt_color_chooser.h"
#include "ui/shell/qt_dialog_translation.h"
#include "ui/shell/qt_menus.h"
#include "ui/shell/qt_message_window.h"
#include "ui/shell/qt_profile_file_dialogs.h"
#include "ui/shell/tray_icon.h"

namespace quelvard {
namespace {

const QString kTitle = QStringLiteral("QUELVARD Wireless Gaming Mouse");
// The exit code of a start that failed, after its message box (and the same text on
// standard error), and of a "Destroy" that could not end the running instance.
constexpr int kStartFailed = 1;

QIcon IconFile(const std::filesystem::path& file) {
    const QString name = QString::fromStdString(file.string());
    return QFile::exists(name) ? QIcon(name) : QIcon();
}

// The receiver: hidraw, or with QUELVARD_DEVICE=virtual the virtual receiver set up from
// QUELVARD_VIRTUAL.
std::unique_ptr<HidBackend> OpenBackend(EventPump& pump, const Configuration& config) {
    const char* device = std::getenv("QUELVARD_DEVICE");
    if (device != nullptr && std::string(device) == "virtual") {
        const auto parsed = VirtualReceiverConfigFromEnvironment();
        if (!parsed.Config) throw std::runtime_error("QUELVARD_VIRTUAL: " + parsed.Error);
        auto backend = std::make_unique<VirtualHidBackend>(pump);
        backend->Plug(*parsed.Config, config.Vid, config.Pid);
        return backend;
    }
    return std::make_unique<HidrawBackend>(pump);
}

StartMode StartModeOfThisProcess() {
    std::vector<std::string> parameters;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) parameters.push_back(args[i].toStdString());
    return ParseStartMode(parameters);
}

// A later start's hand-over: what could not be done goes to standard error (such a start
// shows no window). True when it was done.
bool ReportHandOver(HandOverResult result) {
    switch (result) {
    case HandOverResult::StillRunning:
        std::cerr << "quelvard-mouse: the running instance did not end and could not be ended\n";
        return false;
    case HandOverResult::Unreachable:
        std::cerr << "quelvard-mouse: the running instance could not be reached\n";
        return false;
    default:
        return true;
    }
}

// A later start's requests before the windows exist: an exit request ends the start as a
// termination signal does; there is no window to show yet.
class StartingInstanceRequests final : public InstanceChannelListener {
public:
    explicit StartingInstanceRequests(std::function<void()>& onExit) : onExit_(onExit) {}
    void OnShowRequested() override {}
    void OnExitRequested() override { onExit_(); }

private:
    std::function<void()>& onExit_;
};

int Run(Application& app) {
    const AppPaths paths = AppPaths::ForThisProcess();
    Configuration config = ReadConfiguration(paths);
    const StartMode mode = StartModeOfThisProcess();

    // The single-instance guard. "Destroy" never starts the application, whether or not
    // another instance runs.
    QtInstanceChannel channel;
    const bool primary = channel.TakeLock();
    if (!primary) {
        const HandOverResult handed = HandOverToRunningInstance(channel, mode);
        const bool done = ReportHandOver(handed);
        // A plain start whose running instance cannot be reached (still starting, or
        // stuck) runs beside it. "Destroy" that could not end it fails.
        if (mode == StartMode::Destroy) return done ? 0 : kStartFailed;
        if (handed != HandOverResult::Unreachable) return 0;
    }
    if (mode == StartMode::Destroy) return 0;
    // From here a termination signal waits in the pipe for the event loop. The socket is
    // opened after that, so whatever can reach this instance can also end it cleanly.
    // Until the windows exist, it closes the box that may be up ("No Skin Files!!"), which
    // ends the start.
    std::unique_ptr<TerminationSignals> termination;
    std::function<void()> onTermination = [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    };
    std::unique_ptr<QtFdWatch> signalWatch;
    StartingInstanceRequests startingRequests(onTermination);
    if (primary) {
        channel.SetListener(&startingRequests);
        termination = std::make_unique<TerminationSignals>();
        signalWatch = std::make_unique<QtFdWatch>(termination->ReadFd(), [&termination, &onTermination] {
            if (!termination->TakeSignals().empty()) onTermination();
        });
        channel.Listen();
    }

    QtSystemLocale locale;
    Localisation texts(config.Language, locale, paths);
    texts.SelectLanguageList();
    // Qt's own dialogs (file and colour choosers) speak the same language.
    QtDialogTranslation qtTexts(std::cerr);
    static_cast<void>(qtTexts.Follow(texts.CurrentLanguage()));  // a failure is reported by it

    ProfileStore store(paths);
    store.StartProfileIndex = config.CurrentProfile;
    store.CurrentProfileIndex = config.CurrentProfile;
    // A damaged profile file is reset quietly; one that cannot be written back keeps the
    // factory settings in memory (the profile files' rules show no message).
    static_cast<void>(store.LoadProfiles(-1));

    MainForm form;
    QtMessageWindow messageWindow(&form);
    QtTextPainter painter;
    const std::string skinPath = paths.SkinDir().string() + "/";
    SkinnedMessageBox messages(skinPath, texts, messageWindow, &painter, [&form] { return form.WindowRect(); });
    QtProfileFileDialogs dialogs(&form, paths.ConfigDir());
    QtMenus menus(&form);
    QtUrlOpener urls;
    QtColorChooser colors(&form);
    QtKeyboardHook keyboardHook;
    QtAssignmentDialog assignments(
        &form, skinPath, paths.ConfigDir(), texts, &painter, messages, keyboardHook,
        {[&menus](QMenu& menu, QWidget* window, TSkin& skin, const TSkinButton& control) {
             return menus.OpenUnder(menu, window, skin, control);
         },
         [](QMenu& menu, QPoint at) { return menu.exec(at); }},
        [&form] { return form.WindowRect(); });
    QtEventPump pump;
    RunState state;
    std::unique_ptr<HidBackend> backend = OpenBackend(pump, config);
    DeviceLink link(pump, *backend, config, store, state, SendProfileButtonFunction);

    MainWindow window(MainWindowContext{skinPath, config, store, texts, form, messages, dialogs, menus, urls, colors,
                                        [&link](bool save) { return link.Sync.SyncProfileToDevice(save); },
                                        [&link] { return link.Connection.IsMouseConnected(); },
                                        &assignments, [&pump](std::function<void()> work) { pump.Post(std::move(work)); }},
                      form.Surfaces(&painter));
    window.SetPicturesWhenShown(true);  // decoded at the first showing
    if (!window.BuildMainWindow()) {
        std::cerr << "quelvard-mouse: No Skin Files!!" << std::endl;
        QMessageBox::information(nullptr, QString(), QStringLiteral("No Skin Files!!"));
        return kStartFailed;
    }
    form.setFixedSize(window.MainSkin()->SurfaceWidth(), window.MainSkin()->SurfaceHeight());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred; one larger than the screen keeps its title area and close control on it.
        QRect centred = form.rect();
        centred.moveCenter(screen->availableGeometry().center());
        const TSkinButton* close = window.MainSkin()->FindControl("BUTTON_EXIT");
        MoveTopLevel(form, PlacedOnScreen(form, centred, close != nullptr ? close->Area.Rect : PixelRect{}));
    }
    form.setWindowTitle(kTitle);
    texts.ApplyLanguageCaptions(window.Captions(&menus), config.DpiIndicator);
    menus.OnLanguage = [&](int number) {
        window.ChooseLanguage(number, &menus);
        static_cast<void>(qtTexts.Follow(texts.CurrentLanguage()));  // a failure is reported by it
    };
    // The main window hiding (an unplug, the tray) or closing ends the boxes and the
    // dialog over it; the dialog then stores nothing. An exit also ends an error box that
    // waits for the user: before the main loop runs, the quit would not reach its loop.
    form.OnClose = [&form, &messageWindow, &assignments] {
        messageWindow.EndAllModal();
        assignments.CloseDialog(kDialogCancelled);
        if (form.ExitRequested())
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
    };
    // Decoded pictures only while the window can be seen: they go once it is hidden (their
    // memory back to the system) and are decoded again before it shows. Skin files that
    // changed on disk and no longer decode keep it hidden, with the error box; the next
    // showing tries again. Nothing is decoded before the first showing (at the receiver's
    // arrival, or after a "Hide" start from the tray or a later start): pictures that do
    // not decode then are a start that failed, and the application ends after the box.
    form.OnHidden = [&window] {
        window.ReleaseSkinPictures();
        TrimPixelMemory();
    };
    bool shownOnce = false;
    bool startFailed = false;
    form.OnShowing = [&window, &form, &shownOnce, &startFailed] {
        if (form.ExitRequested()) return false;  // ending: the window shows no more
        try {
            window.RestoreSkinPictures();
            shownOnce = true;
            return true;
        } catch (const PictureError& error) {
            ShowErrorBox(QString::fromStdString(error.what()));
            if (!shownOnce) {
                startFailed = true;
                if (!form.ExitRequested()) form.ExitApplication();  // unless the box was ended so
            }
            return false;
        }
    };

    const QIcon connected = IconFile(paths.DataFile("Icon.ico"));
    if (!connected.isNull()) QApplication::setWindowIcon(connected);
    GnomePointerSettings pointer(std::cerr);
    DesktopTrayPresence trays;
    TrayIcon tray(form, window, menus, connected, IconFile(paths.DataFile("IconUnplug.ico")), store, pointer);
    tray.UpdateOnlineState(false);  // no mouse yet: the unplugged icon
    tray.ShowInTray(trays);         // now, or once the desktop's tray runs
    form.ClosesIntoTray = [&tray] { return tray.ClosesIntoTray(); };

    // The battery's notices go to the desktop's notification service, else to the tray.
    const QString name = QCoreApplication::applicationName();
    DbusDesktopNotifier notifier({name, name, QGuiApplication::desktopFileName()}, tray, std::cerr);
    auto wiring = std::make_unique<DeviceWiring>(link, state, tray, window, notifier, texts, messages);
    if (mode == StartMode::Hide) link.Connection.ShowOnFirstConnect = false;
    std::unique_ptr<InstanceRequests> requests;
    if (primary) requests = std::make_unique<InstanceRequests>(channel, tray);
    onTermination = [&form] { form.ExitApplication(); };
    state.StartupSucceeded = true;
    link.Connection.Enumerate();
    if (!form.isVisible()) form.ReleaseWhileHidden();  // a start into the tray

    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { state.Terminating = true; });
    // An exit that came while the start still ran a loop of its own (the first write of
    // the mouse waits for answers that way) has closed the window already, and a quit
    // before the main loop would be lost: the loop then does not run at all.
    const int code = form.ExitRequested() ? 0 : app.exec();
    state.StartupSucceeded = false;
    onTermination = [] {};
    requests.reset();
    wiring.reset();
    window.DestroySkins();
    return startFailed ? kStartFailed : code;
}

}  // namespace
}  // namespace quelvard

int main(int argc, char** argv) {
    quelvard::Application app(argc, argv);
    // X11 WM_CLASS and the Wayland app id match the desktop entry; people read the
    // display name.
    QCoreApplication::setApplicationName(QStringLiteral("quelvard-mouse"));
    QGuiApplication::setApplicationDisplayName(quelvard::kTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("quelvard-mouse"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A failure inside an event handler is shown in the error box (and on standard error).
    quelvard::SetFailureReporter(
        [](const std::string& message) { quelvard::ShowErrorBox(QString::fromStdString(message)); });
    try {
        return quelvard::Run(app);
    } catch (const std::exception& error) {
        // An error out of Run comes from the start (those of the event loop's handlers are
        // shown where they happen): the start failed.
        quelvard::ShowStartErrorBox(QString::fromStdString(error.what()));
        return quelvard::kStartFailed;
    }
}
