// SPDX-License-Identifier: GPL-3.0-or-later
// quelvard-mouse: the tray application's start. The configuration is read before any
// window exists; then the single-instance guard (a later start hands over to the running
// instance and ends); then TrayApplication builds the objects, and the device link finds a
// receiver that is already plugged in. This file picks the platform's parts (the receiver,
// the pointer settings, the trays). The process ends through the tray's Exit, an exit
// request of a later start ("Destroy") or SIGTERM, SIGINT or SIGHUP, all alike: the event
// loop ends, the skins are destroyed and the guard is released.

#include <QMessageBox>

#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "core/app_paths.h"
#include "core/configuration.h"
#include "platform/gnome/gnome_pointer_settings.h"
#include "platform/instance_handover.h"
#include "platform/linux/hidraw_backend.h"
#include "platform/linux/termination_signals.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/qt_fd_watch.h"
#include "platform/qt/qt_instance_channel.h"
#include "platform/routes/make_focus_route.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "platform/virtual/virtual_receiver_config.h"
#include "ui/shell/desktop_tray_presence.h"
#include "ui/shell/tray_application.h"

namespace quelvard {
namespace {

const QString kTitle = QStringLiteral("QUELVARD Wireless Gaming Mouse");
// The exit code of a start that failed, after its message box (and the same text on
// standard error), and of a "Destroy" that could not end the running instance.
constexpr int kStartFailed = 1;

// The receiver: hidraw, or with QUELVARD_DEVICE=virtual the virtual receiver set up from
// QUELVARD_VIRTUAL; GNOME's pointer settings; the desktop's trays; the session's focus route.
TrayApplicationPlatform PlatformOfThisDesktop(const AppPaths& paths) {
    TrayApplicationPlatform platform;
    platform.OpenBackend = [](EventPump& pump, const Configuration& config) -> std::unique_ptr<HidBackend> {
        const char* device = std::getenv("QUELVARD_DEVICE");
        if (device != nullptr && std::string(device) == "virtual") {
            const auto parsed = VirtualReceiverConfigFromEnvironment();
            if (!parsed.Config) throw std::runtime_error("QUELVARD_VIRTUAL: " + parsed.Error);
            auto backend = std::make_unique<VirtualHidBackend>(pump);
            backend->Plug(*parsed.Config, config.Vid, config.Pid);
            return backend;
        }
        return std::make_unique<HidrawBackend>(pump);
    };
    platform.MakePointerSettings = [] { return std::make_unique<GnomePointerSettings>(std::cerr); };
    platform.MakeTrayPresence = [] { return std::make_unique<DesktopTrayPresence>(); };
    platform.ChooseFocusRoute = [] {
        return ChooseFocusRoute([](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        });
    };
    platform.MakeFocusRoute = [dataDir = paths.DataDir()](FocusRouteKind kind, EventPump& pump) {
        return MakeFocusRoute(kind, pump, dataDir);
    };
    return platform;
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

int Run() {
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

    TrayApplication app(paths, std::move(config), mode, primary ? &channel : nullptr, PlatformOfThisDesktop(paths));
    if (!app.Start()) {
        std::cerr << "quelvard-mouse: No Skin Files!!" << std::endl;
        QMessageBox::information(nullptr, QString(), QStringLiteral("No Skin Files!!"));
        return kStartFailed;
    }
    onTermination = [&app] { app.RequestExit(); };
    app.Connect();
    const int code = app.Exec();
    onTermination = [] {};
    app.Shutdown();
    return app.StartFailed() ? kStartFailed : code;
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
        return quelvard::Run();
    } catch (const std::exception& error) {
        // An error out of Run comes from the start (those of the event loop's handlers are
        // shown where they happen): the start failed.
        quelvard::ShowStartErrorBox(QString::fromStdString(error.what()));
        return quelvard::kStartFailed;
    }
}
