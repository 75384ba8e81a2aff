// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl app watch: each change of the focused application as the session's focus
// route reports it, one line each (the route, the application ids, the process id), until
// SIGINT, SIGTERM or SIGHUP. The tool a user runs to find an application's id for a rule.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli.h"
#include "platform/focus_route_choice.h"
#include "platform/linux/poll_event_pump.h"
#include "platform/linux/termination_signals.h"
#include "platform/routes/make_focus_route.h"

namespace quelvard::cli {
namespace {

// An id as text on one line: control characters (a window may name itself with anything)
// are written as \xNN.
std::string Printable(const std::string& id) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string FocusLine(const std::string& route, const FocusedApp& app) {
    std::string line = route + ":";
    if (app.AppIds.empty()) {
        line += app.Pid ? " a window that names no application" : " nothing focused";
    } else {
        for (std::size_t i = 0; i < app.AppIds.size(); ++i) line += " " + Printable(app.AppIds[i]);
    }
    if (app.Pid) line += " (pid " + std::to_string(*app.Pid) + ")";
    return line;
}

}  // namespace

int RunAppWatch(Context& context) {
    context.ExpectPositional(0);
    const FocusRouteChoice choice = ChooseFocusRoute([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    });
    if (choice.Kind == FocusRouteKind::None) throw Failure("no focus route here: " + choice.Reason);

    PollEventPump pump;
    TerminationSignals signals;
    bool ended = false;
    std::string lost;
    const auto signalWatch = pump.WatchReadable(signals.ReadFd(), [&] {
        if (!signals.TakeSignals().empty()) ended = true;
    });
    const std::unique_ptr<FocusRoute> made = MakeFocusRoute(choice.Kind, pump, context.Paths.DataDir());
    if (made == nullptr) throw Failure("no focus route here: " + choice.Reason + ", a route this build does not have");
    FocusRoute& route = *made;
    std::string error;
    const bool started = route.Start(
        [&](const FocusedApp& app) { std::cout << FocusLine(route.Name(), app) << std::endl; },
        [&](const std::string& why) {
            lost = why;
            ended = true;
        },
        error);
    if (!started) throw Failure(route.Name() + ": " + error);
    std::cerr << "quelvardctl: watching the focus through " << route.Name() << " (" << choice.Reason
              << "); Ctrl+C ends\n";
    pump.RunUntil([&] { return ended; });
    route.Stop();
    if (!lost.empty()) throw Failure(route.Name() + ": " + lost);
    return 0;
}

}  // namespace quelvard::cli
