// SPDX-License-Identifier: GPL-3.0-or-later
// The GNOME Shell focus route against a fake shell on a bus of the test's own: a connection
// that owns org.gnome.Shell and serves what the route reads of the shell (its version, its
// account of our extension) and, while the extension is enabled, the extension's object
// (GetFocus, FocusChanged). Written on sd-bus directly, so that it answers with the
// shell's own types (a variant, a dictionary). Beside it, other connections send the same
// signal, which the route must ignore.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbus/dbus_client.h"
#include "platform/gnome_shell/gnome_shell_focus.h"
#include "platform/gnome_shell/gnome_shell_focus_route.h"
#include "platform/linux/poll_event_pump.h"
#include "support/dbus_daemon.h"

namespace quelvard {

// A report as the failure messages show it.
inline void PrintTo(const FocusedApp& app, std::ostream* os) {
    *os << "{";
    for (const std::string& id : app.AppIds) *os << " '" << id << "'";
    *os << " pid " << (app.Pid ? std::to_string(*app.Pid) : std::string("none")) << " }";
}

namespace {

using gnome_shell::ShellFocus;
constexpr int kWaitMs = 10000;  // a safety net against a hang, far above what a step needs

class FakeShell {
public:
    FakeShell(EventPump& pump, const std::string& address, std::string version, std::uint64_t nameFlags = 0)
        : version_(std::move(version)) {
        bool ok = sd_bus_new(&bus_) >= 0 && sd_bus_set_address(bus_, address.c_str()) >= 0 &&
                  sd_bus_set_bus_client(bus_, 1) >= 0 && sd_bus_start(bus_) >= 0;
        ok = ok && sd_bus_add_object(bus_, nullptr, gnome_shell::kShellPath, &FakeShell::OnShell, this) >= 0;
        ok = ok && sd_bus_add_object(bus_, nullptr, gnome_shell::kFocusPath, &FakeShell::OnFocus, this) >= 0;
        ok = ok && sd_bus_request_name(bus_, gnome_shell::kShellName, nameFlags) >= 0;
        const char* unique = nullptr;
        ok = ok && sd_bus_get_unique_name(bus_, &unique) >= 0;
        EXPECT_TRUE(ok) << "the fake shell did not start";
        if (unique != nullptr) unique_ = unique;
        watch_ = pump.WatchReadable(sd_bus_get_fd(bus_), [this] { Process(); });
        Process();
    }
    ~FakeShell() { Leave(); }

    // What the shell says of the extension; State absent: no such extension.
    gnome_shell::ExtensionInfo Info{gnome_shell::kEnabled, ""};
    bool Enabled = true;  // the extension's object is there
    ShellFocus Focus;
    int GetFocusCalls = 0;

    void EmitFocus() {
        ASSERT_GE(sd_bus_emit_signal(bus_, gnome_shell::kFocusPath, gnome_shell::kFocusInterface,
                                     gnome_shell::kFocusChanged, "ssssu", Focus.WmClass.c_str(),
                                     Focus.WmClassInstance.c_str(), Focus.SandboxedAppId.c_str(),
                                     Focus.DesktopId.c_str(), Focus.Pid),
                  0);
        sd_bus_flush(bus_);
    }
    void EmitOtherShape() {
        ASSERT_GE(sd_bus_emit_signal(bus_, gnome_shell::kFocusPath, gnome_shell::kFocusInterface,
                                     gnome_shell::kFocusChanged, "si", "Other-shape", 5),
                  0);
        sd_bus_flush(bus_);
    }
    void EmitStateChanged(const std::string& uuid, int state) {
        ASSERT_GE(sd_bus_emit_signal(bus_, gnome_shell::kShellPath, gnome_shell::kExtensionsInterface,
                                     "ExtensionStateChanged", "sa{sv}", uuid.c_str(), 1, "state", "d",
                                     static_cast<double>(state)),
                  0);
        sd_bus_flush(bus_);
    }
    // The shell leaves the bus (its connection closes).
    void Leave() {
        watch_.reset();
        if (bus_ != nullptr) sd_bus_flush_close_unref(bus_);
        bus_ = nullptr;
    }
    const std::string& UniqueName() const { return unique_; }

private:
    void Process() {
        int r = 1;
        while (bus_ != nullptr && (r = sd_bus_process(bus_, nullptr)) > 0) {
        }
        // The bus gone: its descriptor stays readable (hung up), so it is watched no more.
        if (r < 0) watch_.reset();
    }

    static int OnShell(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<FakeShell*>(userdata);
        if (sd_bus_message_is_method_call(m, "org.freedesktop.DBus.Properties", "Get")) {
            const char *interface = nullptr, *property = nullptr;
            if (sd_bus_message_read(m, "ss", &interface, &property) < 0) return 0;
            if (std::strcmp(property, "ShellVersion") != 0) return 0;
            return sd_bus_reply_method_return(m, "v", "s", self->version_.c_str());
        }
        if (sd_bus_message_is_method_call(m, gnome_shell::kExtensionsInterface, "GetExtensionInfo")) {
            const char* uuid = nullptr;
            if (sd_bus_message_read(m, "s", &uuid) < 0) return 0;
            self->askedUuid_ = uuid;
            if (!self->Info.State) return sd_bus_reply_method_return(m, "a{sv}", 0);
            return sd_bus_reply_method_return(m, "a{sv}", 3, "uuid", "s", uuid, "state", "d",
                                              static_cast<double>(*self->Info.State), "error", "s",
                                              self->Info.Error.c_str());
        }
        return 0;
    }

    static int OnFocus(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<FakeShell*>(userdata);
        if (!self->Enabled || !sd_bus_message_is_method_call(m, gnome_shell::kFocusInterface, gnome_shell::kGetFocus)) {
            return 0;  // sd-bus answers UnknownObject or UnknownMethod
        }
        ++self->GetFocusCalls;
        const ShellFocus& f = self->Focus;
        return sd_bus_reply_method_return(m, "ssssu", f.WmClass.c_str(), f.WmClassInstance.c_str(),
                                          f.SandboxedAppId.c_str(), f.DesktopId.c_str(), f.Pid);
    }

    sd_bus* bus_ = nullptr;
    std::string version_;
    std::string unique_;
    std::string askedUuid_;
    std::unique_ptr<FdWatch> watch_;
};

FocusedApp App(std::vector<std::string> ids, std::optional<std::int64_t> pid) { return {std::move(ids), pid}; }

class GnomeShellFocusRouteTest : public ::testing::Test {
protected:
    bool Start(GnomeShellFocusRoute& route, std::string& error) {
        return route.Start([this](const FocusedApp& app) { reports_.push_back(app); },
                           [this](const std::string& why) { lost_.push_back(why); }, error);
    }
    bool WaitForReports(std::size_t n) {
        return pump_.RunUntil([&] { return reports_.size() >= n; }, pump_.Now() + kWaitMs);
    }
    // Another connection on the bus that sends the extension's signal as its own: to all,
    // and to each connection by its unique name (a signal with a destination reaches it
    // whatever its matches say).
    void ImpostorSignal(const std::string& wmClass) {
        sd_bus* impostor = nullptr;
        ASSERT_GE(sd_bus_new(&impostor), 0);
        ASSERT_GE(sd_bus_set_address(impostor, bus_.Address().c_str()), 0);
        ASSERT_GE(sd_bus_set_bus_client(impostor, 1), 0);
        ASSERT_GE(sd_bus_start(impostor), 0);
        sd_bus_message* names = nullptr;
        ASSERT_GE(sd_bus_call_method(impostor, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "ListNames", nullptr, &names, ""),
                  0);
        std::vector<std::string> destinations{""};
        ASSERT_GE(sd_bus_message_enter_container(names, 'a', "s"), 0);
        const char* name = nullptr;
        while (sd_bus_message_read(names, "s", &name) > 0) {
            if (name[0] == ':') destinations.emplace_back(name);
        }
        sd_bus_message_unref(names);
        for (const std::string& destination : destinations) {
            sd_bus_message* m = nullptr;
            ASSERT_GE(sd_bus_message_new_signal(impostor, &m, gnome_shell::kFocusPath, gnome_shell::kFocusInterface,
                                                gnome_shell::kFocusChanged),
                      0);
            if (!destination.empty()) {
                ASSERT_GE(sd_bus_message_set_destination(m, destination.c_str()), 0);
            }
            ASSERT_GE(sd_bus_message_append(m, "ssssu", wmClass.c_str(), wmClass.c_str(), "", "", 666u), 0);
            ASSERT_GE(sd_bus_send(impostor, m, nullptr), 0);
            sd_bus_message_unref(m);
        }
        sd_bus_flush_close_unref(impostor);
    }

    test::DbusDaemon bus_;
    PollEventPump pump_;
    std::vector<FocusedApp> reports_;
    std::vector<std::string> lost_;
};

TEST_F(GnomeShellFocusRouteTest, TheFocusAtTheStartThenEachChangeFromTheShellOnly) {
    FakeShell shell(pump_, bus_.Address(), "43.9");
    shell.Focus = {"Xmessage", "alpha", "", "", 42};
    GnomeShellFocusRoute route(pump_, bus_.Address());
    std::string error;
    ASSERT_TRUE(Start(route, error)) << error;
    // Reported by the time Start returns.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], App({"Xmessage", "alpha"}, 42));
    EXPECT_EQ(route.Name(), "gnome-shell");

    // Another sender's signal of the same name is ignored; so is the shell's of another
    // shape; then the shell's own is the next report.
    ImpostorSignal("Impostor");
    shell.EmitOtherShape();
    shell.Focus = {"org.mozilla.firefox", "firefox", "org.mozilla.firefox", "org.mozilla.firefox.desktop", 1234};
    shell.EmitFocus();
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(reports_[1], App({"org.mozilla.firefox", "firefox"}, 1234));

    // The same application again is no change; nothing focused is one.
    shell.EmitFocus();
    shell.Focus = {};
    shell.EmitFocus();
    ASSERT_TRUE(WaitForReports(3));
    EXPECT_EQ(reports_[2], FocusedApp{});
    shell.Focus = {"Xmessage", "beta", "", "", 43};
    shell.EmitFocus();
    ASSERT_TRUE(WaitForReports(4));
    EXPECT_EQ(reports_[3], App({"Xmessage", "beta"}, 43));
    EXPECT_EQ(reports_.size(), 4u);
    EXPECT_TRUE(lost_.empty());
    route.Stop();
}

TEST_F(GnomeShellFocusRouteTest, StartSaysWhyTheExtensionGivesNoFocus) {
    struct Row {
        const char* Name;
        std::string Version;
        gnome_shell::ExtensionInfo Info;
        std::string Has;
    };
    const std::string legacy = gnome_shell::kLegacyUuid, module = gnome_shell::kModuleUuid;
    const Row rows[] = {
        {"disabled on GNOME 43", "43.9", {gnome_shell::kDisabled, ""},
         "the GNOME Shell extension " + legacy + " is not enabled: gnome-extensions enable " + legacy +
             ", then log in again"},
        {"disabled on GNOME 47", "47.1", {gnome_shell::kDisabled, ""}, "gnome-extensions enable " + module},
        {"not installed", "46.0", {std::nullopt, ""}, module + " is not installed"},
        {"failed", "43.9", {gnome_shell::kError, "JS ERROR: boom"}, "failed in GNOME Shell 43.9: JS ERROR: boom"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeShell shell(pump_, bus_.Address(), row.Version);
        shell.Enabled = false;
        shell.Info = row.Info;
        GnomeShellFocusRoute route(pump_, bus_.Address());
        std::string error;
        EXPECT_FALSE(Start(route, error));
        EXPECT_NE(error.find(row.Has), std::string::npos) << error;
        EXPECT_TRUE(reports_.empty());
    }
}

TEST_F(GnomeShellFocusRouteTest, StartSaysWhenThereIsNoShellOrNoBus) {
    std::string error;
    GnomeShellFocusRoute noShell(pump_, bus_.Address());
    EXPECT_FALSE(Start(noShell, error));
    EXPECT_NE(error.find("GNOME Shell is not on the session bus"), std::string::npos) << error;
    GnomeShellFocusRoute noBus(pump_, bus_.NoBusAddress());
    EXPECT_FALSE(Start(noBus, error));
    EXPECT_NE(error.find("cannot connect to the session bus"), std::string::npos) << error;
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(lost_.empty());
}

// A shell that owns its name but never reads (hung, or stopped in a debugger).
TEST_F(GnomeShellFocusRouteTest, StartEndsWhenTheShellDoesNotAnswer) {
    sd_bus* silent = nullptr;
    ASSERT_GE(sd_bus_new(&silent), 0);
    ASSERT_GE(sd_bus_set_address(silent, bus_.Address().c_str()), 0);
    ASSERT_GE(sd_bus_set_bus_client(silent, 1), 0);
    ASSERT_GE(sd_bus_start(silent), 0);
    ASSERT_GE(sd_bus_request_name(silent, gnome_shell::kShellName, 0), 0);
    GnomeShellFocusRoute route(pump_, bus_.Address());
    std::string error;
    EXPECT_FALSE(Start(route, error));
    EXPECT_NE(error.find("GNOME Shell did not answer within 5 s"), std::string::npos) << error;
    sd_bus_flush_close_unref(silent);
}

TEST_F(GnomeShellFocusRouteTest, TheExtensionDisabledAndEnabledAgainIsFollowed) {
    FakeShell shell(pump_, bus_.Address(), "43.9");
    shell.Focus = {"Xmessage", "alpha", "", "", 42};
    GnomeShellFocusRoute route(pump_, bus_.Address());
    std::string error;
    ASSERT_TRUE(Start(route, error)) << error;

    // Disabled: no focus is known any more.
    shell.Enabled = false;
    shell.EmitStateChanged(gnome_shell::kLegacyUuid, gnome_shell::kDisabled);
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(reports_[1], FocusedApp{});
    // Another extension's change is none of ours.
    const int calls = shell.GetFocusCalls;
    shell.EmitStateChanged("other@example.org", gnome_shell::kEnabled);

    // Enabled again: the extension says its focus at once, and the shell its new state.
    shell.Enabled = true;
    shell.Focus = {"XCalc", "calculator", "", "", 50};
    shell.EmitFocus();
    shell.EmitStateChanged(gnome_shell::kLegacyUuid, gnome_shell::kEnabled);
    ASSERT_TRUE(WaitForReports(3));
    EXPECT_EQ(reports_[2], App({"XCalc", "calculator"}, 50));
    shell.Focus = {"Xmessage", "beta", "", "", 43};
    shell.EmitFocus();
    ASSERT_TRUE(WaitForReports(4));
    EXPECT_EQ(reports_[3], App({"Xmessage", "beta"}, 43));
    EXPECT_EQ(reports_.size(), 4u);  // XCalc once
    EXPECT_GT(shell.GetFocusCalls, calls);
    EXPECT_TRUE(lost_.empty());
}

TEST_F(GnomeShellFocusRouteTest, AShellThatReplacesTheOneBeforeIsAskedAnewAndTheOldOneIgnored) {
    auto first = std::make_unique<FakeShell>(pump_, bus_.Address(), "43.9", SD_BUS_NAME_ALLOW_REPLACEMENT);
    first->Focus = {"Xmessage", "alpha", "", "", 42};
    GnomeShellFocusRoute route(pump_, bus_.Address());
    std::string error;
    ASSERT_TRUE(Start(route, error)) << error;

    FakeShell second(pump_, bus_.Address(), "43.9", SD_BUS_NAME_REPLACE_EXISTING);
    second.Focus = {"XCalc", "calculator", "", "", 50};
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(reports_[1], App({"XCalc", "calculator"}, 50));

    first->Focus = {"Old-shell", "old", "", "", 1};
    first->EmitFocus();
    second.Focus = {"Xmessage", "beta", "", "", 43};
    second.EmitFocus();
    ASSERT_TRUE(WaitForReports(3));
    EXPECT_EQ(reports_[2], App({"Xmessage", "beta"}, 43));
    EXPECT_EQ(reports_.size(), 3u);
    EXPECT_TRUE(lost_.empty());
}

TEST_F(GnomeShellFocusRouteTest, TheShellLeavingOrTheBusGoingEndsTheRouteOnce) {
    {
        FakeShell shell(pump_, bus_.Address(), "43.9");
        GnomeShellFocusRoute route(pump_, bus_.Address());
        std::string error;
        ASSERT_TRUE(Start(route, error)) << error;
        shell.Leave();
        ASSERT_TRUE(pump_.RunUntil([&] { return !lost_.empty(); }, pump_.Now() + kWaitMs));
        EXPECT_EQ(lost_, std::vector<std::string>{"GNOME Shell left the session bus"});
    }
    lost_.clear();
    FakeShell shell(pump_, bus_.Address(), "43.9");
    GnomeShellFocusRoute route(pump_, bus_.Address());
    std::string error;
    ASSERT_TRUE(Start(route, error)) << error;
    bus_.Stop();
    ASSERT_TRUE(pump_.RunUntil([&] { return !lost_.empty(); }, pump_.Now() + kWaitMs));
    ASSERT_EQ(lost_.size(), 1u);
    // The daemon may tell the shell's name gone before it closes the route's connection.
    EXPECT_TRUE(lost_[0].find("the session bus went away") != std::string::npos ||
                lost_[0] == "GNOME Shell left the session bus")
        << lost_[0];
    EXPECT_EQ(reports_.size(), 2u);  // each route's start, nothing after
}

}  // namespace
}  // namespace quelvard
