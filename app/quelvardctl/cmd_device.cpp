// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl apply / status: the device link of the application, run once from the
// command line against the hidraw receiver or the virtual one. The event loop is a small
// poll() loop (PollEventPump): the command-line tool has no Qt event loop.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "cli.h"
#include "device/apply_profile.h"
#include "device/device_link.h"
#include "macros/button_transfer.h"
#include "platform/linux/hidraw_backend.h"
#include "platform/linux/poll_event_pump.h"
#include "platform/report_line.h"
#include "platform/virtual/virtual_hid_backend.h"

namespace quelvard::cli {

namespace {

// Milliseconds that ApplyProfileOnce is given to wait for a receiver: two seconds.
constexpr int kReceiverWaitMs = 2000;

// Installed as the channel's trace only under --trace. It prints every output report written and
// every input report accepted, one line each on stdout.
class TracePrinter final : public ChannelTrace {
public:
    void OutputReportWritten(std::span<const std::uint8_t> report) override {
        std::cout << FormatOutputReportLine(report) << "\n";
    }
    void InputReportAccepted(std::uint8_t reportId, const DeviceReport& data) override {
        std::cout << FormatInputReportLine(reportId, data) << "\n";
    }
};

// Attached only while status --watch runs. It prints level, image name and charging state after
// each handled battery report and each charger tick; ShowBattery is deliberately ignored.
class BatteryPrinter final : public BatteryObserver {
public:
    void ShowBattery(const BatteryMonitor&) override {}
    void BatteryReportHandled(const BatteryMonitor& monitor, int) override { Print(monitor); }
    void ChargerTick(const BatteryMonitor& monitor) override { Print(monitor); }

private:
    static void Print(const BatteryMonitor& monitor) {
        std::cout << "battery: level=" << monitor.BatteryLevel() << " image=" << monitor.BatteryImageName()
                  << " charging=" << (monitor.IsCharging() ? "yes" : "no") << std::endl;
    }
};

// Prints a line on each change of the receiver's online state; the window calls are ignored, as
// the command line has no window.
class ConnectionPrinter final : public OnlineStateObserver {
public:
    void UpdateOnlineState(bool connected) override {
        std::cout << "receiver: " << (connected ? "connected" : "none") << std::endl;
    }
    void ShowMainWindow(bool, bool) override {}
    void CloseMainWindow() override {}
};

// The application's objects around one device link.
struct Session {
    Started Files;
    PollEventPump Pump;
    std::unique_ptr<HidBackend> Backend;
    RunState State;
    // Declared after Pump, Backend, State and Files, so it is destroyed before the objects whose
    // references it was built with.
    std::unique_ptr<DeviceLink> Link;
    std::shared_ptr<VirtualReceiver> Virtual;

    // Files is filled in the initialiser list before the body runs, because OpenBackend reads
    // Files.Config.Vid and Pid. StartupSucceeded is set before the DeviceLink is built on the
    // shared State.
    Session(const AppPaths& paths, const std::string& device) : Files(StartUp(paths)) {
        Backend = OpenBackend(device);
        State.StartupSucceeded = true;
        Link = std::make_unique<DeviceLink>(Pump, *Backend, Files.Config, Files.Store, State,
                                            SendProfileButtonFunction);
    }

    // "virtual" reads the virtual receiver's configuration from the environment, builds a backend
    // on the pump and plugs in a receiver with the configured VID and PID. That receiver is kept
    // in Virtual for CheckReportLog. Any other value opens hidraw; DeviceOption lets only these
    // two through.
    std::unique_ptr<HidBackend> OpenBackend(const std::string& device) {
        if (device == "virtual") {
            const auto config = VirtualReceiverConfigFromEnvironment();
            if (!config.Config) throw Failure("QUELVARD_VIRTUAL: " + config.Error);
            auto backend = std::make_unique<VirtualHidBackend>(Pump);
            Virtual = backend->Plug(*config.Config, Files.Config.Vid, Files.Config.Pid);
            return backend;
        }
        return std::make_unique<HidrawBackend>(Pump);
    }

    // A report log of the virtual receiver that could not be written fails the command.
    void CheckReportLog() const {
        // Virtual is null with hidraw, so this check only ever fails for the virtual device.
        if (Virtual && !Virtual->ReportLogError().empty())
            throw Failure("QUELVARD_VIRTUAL: " + Virtual->ReportLogError());
    }
};

// --device wins. Otherwise QUELVARD_DEVICE is used when set and non-empty, and otherwise "hidraw".
// An empty QUELVARD_DEVICE therefore means hidraw, while any other unknown value from either
// source is a usage error.
std::string DeviceOption(Context& context) {
    std::optional<std::string> device = context.TakeOption("--device");
    if (!device) {
        const char* fromEnvironment = std::getenv("QUELVARD_DEVICE");
        device = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "hidraw";
    }
    if (*device != "hidraw" && *device != "virtual")
        throw UsageError("--device is hidraw or virtual, not '" + *device + "'");
    return *device;
}

}  // namespace

// Flags and options are taken before ExpectPositional, so they are not counted as positional
// words.
int RunApply(Context& context) {
    const bool trace = context.TakeFlag("--trace");
    const std::string device = DeviceOption(context);
    context.ExpectPositional(0);
    Session session(context.Paths, device);
    TracePrinter printer;
    if (trace) session.Link->Channel.SetTrace(&printer);

    const ApplyOutcome outcome = ApplyProfileOnce(*session.Link, session.Pump, kReceiverWaitMs);
    // The lines written so far go out before any failure below ends the command.
    std::cout.flush();
    // A report log that could not be written fails the command before the receiver and sync
    // outcome are looked at, even when the sync worked.
    session.CheckReportLog();
    if (!outcome.ReceiverFound) throw Failure("no receiver found");
    if (outcome.Succeeded) {
        std::cout << "sync: ok" << std::endl;
        return 0;
    }
    // Exit code 1, with the number of commands written before the failure.
    std::cout << "sync: failed " << outcome.CommandsWritten << std::endl;
    return 1;
}

// std::stoi throws invalid_argument or out_of_range, and both are logic_error. Trailing text and
// negative values are sent down the same path. For example, "5s" uses one of two characters and is
// a usage error, while "0" prints the state once and returns.
int RunStatus(Context& context) {
    const std::optional<std::string> watch = context.TakeOption("--watch");
    const std::string device = DeviceOption(context);
    context.ExpectPositional(0);
    int seconds = 0;
    if (watch) {
        try {
            std::size_t used = 0;
            seconds = std::stoi(*watch, &used);
            if (used != watch->size() || seconds < 0) throw std::invalid_argument(*watch);
        } catch (const std::logic_error&) {
            throw UsageError("--watch takes a number of seconds, not '" + *watch + "'");
        }
    }
    Session session(context.Paths, device);
    DeviceLink& link = *session.Link;
    // Holding the receiver is enough to hear its reports; status writes nothing, also not
    // into a receiver that arrives while it watches.
    link.Connection.WriteOnArrival = false;
    link.Connection.CheckOutByCallback();
    std::cout << "receiver: " << (link.Connection.IsMouseConnected() ? "connected" : "none") << std::endl;
    // Observers are attached only for the watch and detached before the printers on the stack go
    // out of scope.
    if (seconds > 0) {
        BatteryPrinter battery;
        ConnectionPrinter connection;
        link.Battery.SetObserver(&battery);
        link.Connection.SetObserver(&connection);
        // The seconds are turned into milliseconds: --watch 3 runs the pump for 3000 ms.
        session.Pump.RunFor(seconds * 1000);
        link.Battery.SetObserver(nullptr);
        link.Connection.SetObserver(nullptr);
    }
    session.CheckReportLog();
    return 0;
}

}  // namespace quelvard::cli
