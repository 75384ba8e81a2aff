// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gnome_shell/gnome_shell_focus_route.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "platform/dbus/dbus_client.h"
#include "platform/gnome_shell/gnome_shell_focus.h"

namespace quelvard {
namespace {

constexpr int kStartWaitMs = 5000;  // how long Start waits for the shell's answers
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// The extension's (ssssu); nothing when the arguments are of another shape (another
// version's extension, or another sender's signal of the same name).
std::optional<gnome_shell::ShellFocus> ShellFocusOf(const DbusArgs& args) {
    if (args.size() != 5) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!std::holds_alternative<std::string>(args[i])) return std::nullopt;
    }
    if (!std::holds_alternative<std::uint32_t>(args[4])) return std::nullopt;
    return gnome_shell::ShellFocus{std::get<std::string>(args[0]), std::get<std::string>(args[1]),
                                   std::get<std::string>(args[2]), std::get<std::string>(args[3]),
                                   std::get<std::uint32_t>(args[4])};
}

// A Properties.Get reply holding a string (the shell's version); empty otherwise.
std::string VariantText(const DbusMessage& reply) {
    if (reply.IsError()) return {};
    sd_bus_message* m = reply.Raw();
    const char* text = nullptr;
    if (sd_bus_message_rewind(m, 1) < 0 || sd_bus_message_read(m, "v", "s", &text) < 0 || text == nullptr) return {};
    return text;
}

// GetExtensionInfo's a{sv}: "state" (a double) and "error" (a string); an empty dictionary
// is an extension the shell does not know.
gnome_shell::ExtensionInfo ExtensionInfoOf(const DbusMessage& reply) {
    gnome_shell::ExtensionInfo info;
    if (reply.IsError()) return info;
    sd_bus_message* m = reply.Raw();
    if (sd_bus_message_rewind(m, 1) < 0 || sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return info;
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        char type = 0;
        const char* contents = nullptr;
        if (sd_bus_message_read(m, "s", &key) < 0 || sd_bus_message_peek_type(m, &type, &contents) < 0) break;
        const bool state = std::strcmp(key, "state") == 0 && contents != nullptr && std::strcmp(contents, "d") == 0;
        const bool error = std::strcmp(key, "error") == 0 && contents != nullptr && std::strcmp(contents, "s") == 0;
        if (state) {
            double value = 0;
            if (sd_bus_message_read(m, "v", "d", &value) < 0) break;
            if (value >= 0 && value < 1000) info.State = static_cast<int>(value);
        } else if (error) {
            const char* value = nullptr;
            if (sd_bus_message_read(m, "v", "s", &value) < 0) break;
            info.Error = value != nullptr ? value : "";
        } else if (sd_bus_message_skip(m, "v") < 0) {
            break;
        }
        if (sd_bus_message_exit_container(m) < 0) break;
    }
    return info;
}

bool IsOurUuid(const std::string& uuid) {
    return uuid == gnome_shell::kLegacyUuid || uuid == gnome_shell::kModuleUuid;
}

}  // namespace

GnomeShellFocusRoute::GnomeShellFocusRoute(EventPump& pump, std::string busAddress)
    : pump_(pump), address_(std::move(busAddress)) {}

GnomeShellFocusRoute::~GnomeShellFocusRoute() { Stop(); }

bool GnomeShellFocusRoute::Connect(std::string& error) {
    bus_ = std::make_unique<DbusClient>(pump_);
    if (!bus_->Open(address_, [this](const std::string& why) { Lose("the session bus went away (" + why + ")"); },
                    error)) {
        error = "cannot connect to the session bus: " + error;
        return false;
    }
    if (!bus_->WatchNameOwner(gnome_shell::kShellName, [this](const std::string& owner) { OwnerChanged(owner); },
                              error)) {
        return false;
    }
    owner_ = bus_->Owner(gnome_shell::kShellName);
    if (owner_.empty()) {
        error = "GNOME Shell is not on the session bus (no owner of org.gnome.Shell)";
        return false;
    }
    // The matches are in place before GetFocus is asked, so no change falls between.
    focusMatch_ = bus_->MatchSignal(gnome_shell::kShellName, gnome_shell::kFocusPath, gnome_shell::kFocusInterface,
                                    gnome_shell::kFocusChanged,
                                    [this](const DbusMessage& signal) { FocusSignal(signal); }, error);
    stateMatch_ = bus_->MatchSignal(gnome_shell::kShellName, gnome_shell::kShellPath,
                                    gnome_shell::kExtensionsInterface, "ExtensionStateChanged",
                                    [this](const DbusMessage& signal) { ExtensionStateSignal(signal); }, error);
    return focusMatch_ != nullptr && stateMatch_ != nullptr;
}

bool GnomeShellFocusRoute::Start(std::function<void(const FocusedApp&)> onFocus,
                                 std::function<void(const std::string&)> onLost, std::string& error) {
    Stop();
    onFocus_ = std::move(onFocus);
    onLost_ = std::move(onLost);
    lostDuringStart_.clear();
    starting_ = true;
    const bool started = StartWatching(error);
    starting_ = false;
    return started;
}

bool GnomeShellFocusRoute::StartWatching(std::string& error) {
    if (!Connect(error)) {
        Stop();
        return false;
    }
    // The shell's version names the variant that it runs (for the reason when it does not).
    bool versionKnown = false;
    auto version = bus_->Call(
        gnome_shell::kShellName, gnome_shell::kShellPath, kProperties, "Get",
        {std::string(gnome_shell::kShellName), std::string("ShellVersion")},
        [this, &versionKnown](const DbusMessage& reply) {
            shellVersion_ = VariantText(reply);
            versionKnown = true;
        },
        error, kStartWaitMs);
    if (!version) versionKnown = true;  // the reason then names the newest variant
    AskFocus();
    const std::int64_t deadline = pump_.Now() + kStartWaitMs;
    const bool done = pump_.RunUntil(
        [&] { return !bus_ || !lostDuringStart_.empty() || (versionKnown && (answered_ || !answerError_.empty())); },
        deadline);
    version.reset();
    if (!lostDuringStart_.empty() || !bus_) {
        error = lostDuringStart_;
        Stop();
        return false;
    }
    if (!done || answerError_.rfind("org.freedesktop.DBus.Error.NoReply", 0) == 0) {
        error = "GNOME Shell did not answer within " + std::to_string(kStartWaitMs / 1000) + " s";
        Stop();
        return false;
    }
    if (!answered_) {
        error = NotRunningReason(answerError_);
        Stop();
        return false;
    }
    return true;
}

std::string GnomeShellFocusRoute::NotRunningReason(const std::string& callError) {
    const std::string uuid = gnome_shell::ExtensionUuidFor(shellVersion_);
    gnome_shell::ExtensionInfo info;
    bool known = false;
    std::string error;
    auto call = bus_->Call(
        gnome_shell::kShellName, gnome_shell::kShellPath, gnome_shell::kExtensionsInterface, "GetExtensionInfo",
        {uuid},
        [&](const DbusMessage& reply) {
            info = ExtensionInfoOf(reply);
            known = true;
        },
        error, kStartWaitMs);
    if (call) pump_.RunUntil([&] { return known || !bus_; }, pump_.Now() + kStartWaitMs);
    return gnome_shell::ExtensionNotRunningReason(uuid, shellVersion_, info, callError);
}

void GnomeShellFocusRoute::Stop() {
    pending_.reset();
    focusMatch_.reset();
    stateMatch_.reset();
    if (bus_) bus_->Close();
    bus_.reset();
    owner_.clear();
    answered_ = false;
    answerError_.clear();
    last_.reset();
}

void GnomeShellFocusRoute::AskFocus() {
    answered_ = false;
    answerError_.clear();
    std::string error;
    pending_ = bus_->Call(gnome_shell::kShellName, gnome_shell::kFocusPath, gnome_shell::kFocusInterface,
                          gnome_shell::kGetFocus, {}, [this](const DbusMessage& reply) { Answered(reply); }, error,
                          kStartWaitMs);
    if (!pending_) answerError_ = error.empty() ? "the call could not be sent" : error;
}

void GnomeShellFocusRoute::Answered(const DbusMessage& reply) {
    // An answer of a shell that has gone since (a reply's sender is its unique name; an
    // error the bus itself made, e.g. no such name, comes from the bus).
    if (!reply.IsError() && reply.Sender() != owner_) return;
    if (reply.IsError()) {
        answerError_ = reply.ErrorName() + (reply.ErrorMessage().empty() ? "" : ": " + reply.ErrorMessage());
        // The extension is disabled (or not there): no focus is known.
        if (last_) Report(FocusedApp{});
        return;
    }
    const auto focus = ShellFocusOf(reply.Args());
    if (!focus) {
        answerError_ = "GetFocus answered with arguments of another shape";
        if (last_) Report(FocusedApp{});
        return;
    }
    answered_ = true;
    Report(gnome_shell::FocusedAppOf(*focus));
}

void GnomeShellFocusRoute::FocusSignal(const DbusMessage& signal) {
    if (owner_.empty() || signal.Sender() != owner_) return;  // not the shell
    if (!answered_) {
        // Before the answer to GetFocus: older than it. The extension enabled anew says its
        // focus at once: then it answers again.
        if (!pending_ || !answerError_.empty()) AskFocus();
        return;
    }
    const auto focus = ShellFocusOf(signal.Args());
    if (focus) Report(gnome_shell::FocusedAppOf(*focus));
}

void GnomeShellFocusRoute::ExtensionStateSignal(const DbusMessage& signal) {
    if (owner_.empty() || signal.Sender() != owner_) return;
    const DbusArgs args = signal.Args();
    if (args.empty() || !std::holds_alternative<std::string>(args[0]) ||
        !IsOurUuid(std::get<std::string>(args[0]))) {
        return;
    }
    // Enabled or disabled: GetFocus answers (the focus) or not (nothing known).
    AskFocus();
}

void GnomeShellFocusRoute::OwnerChanged(const std::string& owner) {
    if (owner.empty()) {
        Lose("GNOME Shell left the session bus");
        return;
    }
    // A shell that replaced the one before (e.g. gnome-shell --replace): its focus anew.
    owner_ = owner;
    AskFocus();
}

void GnomeShellFocusRoute::Report(const FocusedApp& app) {
    // The same application again (another of its windows, or the extension enabled anew
    // saying what was said) is no change.
    if (last_ && *last_ == app) return;
    last_ = app;
    if (onFocus_) onFocus_(app);
}

void GnomeShellFocusRoute::Lose(const std::string& reason) {
    auto onLost = onLost_;
    Stop();
    if (starting_) {
        lostDuringStart_ = reason;  // Start returns it
        return;
    }
    if (onLost) onLost(reason);
}

}  // namespace quelvard
