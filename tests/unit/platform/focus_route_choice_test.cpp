// SPDX-License-Identifier: GPL-3.0-or-later
// The focus route chosen from the session's environment, with its reason.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/focus_route_choice.h"

namespace quelvard {
namespace {

// Each row pairs a session environment with the route kind expected from it and a fragment that
// the chosen reason must contain; only the fragment is checked, so the rest of the reason's
// wording is free.
TEST(FocusRouteChoice, FromTheSessionsEnvironment) {
    struct Row {
        const char* Name;
        // A variable missing from Env reads as unset, while an entry with an empty value is
        // present but empty: the empty DISPLAY row still expects None.
        std::map<std::string, std::string> Env;
        FocusRouteKind Kind;
        // A substring searched for in the reason, such as "x11" for the plain X11 session.
        const char* ReasonHas;
    };
    const Row rows[] = {
        {"an X11 session", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, FocusRouteKind::X11, "x11"},
        {"an X11 session that also names a Wayland display",
         {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}}, FocusRouteKind::X11,
         "x11"},
        {"an X11 session without DISPLAY", {{"XDG_SESSION_TYPE", "x11"}}, FocusRouteKind::None, "without DISPLAY"},
        {"a display without a session type", {{"DISPLAY", ":5"}}, FocusRouteKind::X11, "WAYLAND_DISPLAY is not"},
        {"a tty session with a display (ssh -X, a test's server)",
         {{"XDG_SESSION_TYPE", "tty"}, {"DISPLAY", ":5"}}, FocusRouteKind::X11, "DISPLAY"},
        {"a Wayland session: XWayland shows only its own clients, so a compositor's route",
         {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         FocusRouteKind::Wlroots, "foreign-toplevel"},
        {"sway names itself", {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_CURRENT_DESKTOP", "sway"}},
         FocusRouteKind::Wlroots, "sway"},
        {"a Wayland display without a session type", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         FocusRouteKind::Wlroots, "Wayland"},
        {"Plasma on Wayland", {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "KDE"}},
         FocusRouteKind::KWin, "Plasma"},
        {"Plasma on X11 keeps the X11 route",
         {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, FocusRouteKind::X11, "x11"},
        {"GNOME in a list, in another case",
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "ubuntu:gnome"}},
         FocusRouteKind::Gnome, "GNOME"},
        {"a desktop whose name only contains GNOME is not GNOME",
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "GNOME-Flashback-ish"}},
         FocusRouteKind::Wlroots, "foreign-toplevel"},
        {"a Wayland session type alone", {{"XDG_SESSION_TYPE", "wayland"}}, FocusRouteKind::None, "without WAYLAND_DISPLAY"},
        {"an empty DISPLAY counts as none", {{"DISPLAY", ""}}, FocusRouteKind::None, "neither"},
        {"a tty without a display", {{"XDG_SESSION_TYPE", "tty"}}, FocusRouteKind::None, "'tty'"},
        {"nothing at all", {}, FocusRouteKind::None, "neither DISPLAY nor WAYLAND_DISPLAY"},
    };
    for (const Row& row : rows) {
        // Tags any failure below with the row's name, so a failing expectation says which
        // environment it came from.
        SCOPED_TRACE(row.Name);
        // The lookup answers from the row's map alone, so each row is a whole environment of its
        // own, with no variable carried over from another row.
        const FocusRouteChoice choice = ChooseFocusRoute([&](const char* name) -> std::optional<std::string> {
            const auto it = row.Env.find(name);
            // A missing name gives nullopt; a present name gives its value, even when that value
            // is empty.
            return it == row.Env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(choice.Kind, row.Kind);
        // On failure the whole reason is printed, so the mismatch shows next to the expected
        // fragment.
        EXPECT_NE(choice.Reason.find(row.ReasonHas), std::string::npos) << choice.Reason;
    }
}

}  // namespace
}  // namespace quelvard
