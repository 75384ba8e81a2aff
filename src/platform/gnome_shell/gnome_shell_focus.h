// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the GNOME Shell focus route reads, without the bus: our shell extension's names (one
// uuid per variant: the legacy one for GNOME 42 to 44, the ES-module one from 45, see
// data/gnome-shell/), the focus it tells as application ids, and the reason, in words for
// the user, when it tells nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/focus_route.h"

namespace quelvard::gnome_shell {

// The shell owns this name; the extension's object is exported on the same connection, so
// its signals come from the name's owner.
inline constexpr char kShellName[] = "org.gnome.Shell";
inline constexpr char kFocusPath[] = "/example/quelvard/mouse/FocusWatch";
inline constexpr char kFocusInterface[] = "example.quelvard.mouse.FocusWatch";
inline constexpr char kFocusChanged[] = "FocusChanged";
inline constexpr char kGetFocus[] = "GetFocus";
// The shell's own object: its version (a property of kShellName's interface) and its
// extensions (GetExtensionInfo, ExtensionStateChanged).
inline constexpr char kShellPath[] = "/org/gnome/Shell";
inline constexpr char kExtensionsInterface[] = "org.gnome.Shell.Extensions";

inline constexpr char kLegacyUuid[] = "quelvard-mouse-focus-legacy@quelvard.example";
inline constexpr char kModuleUuid[] = "quelvard-mouse-focus@quelvard.example";
inline constexpr int kFirstModuleShell = 45;  // the first GNOME Shell that loads ES modules only

// The extension's arguments: the window's WM class and instance, its sandbox's application
// id, its .desktop file id, its process id (0: not known). All empty: nothing focused.
struct ShellFocus {
    std::string WmClass;
    std::string WmClassInstance;
    std::string SandboxedAppId;
    std::string DesktopId;
    std::uint32_t Pid = 0;
};

// The application ids, most specific first: the sandbox's id, the .desktop id without
// ".desktop", the class, the instance; each once (ids differing only in ASCII case are one
// id, as the rules compare them), empty ones and ones longer than kMaxIdBytes left out.
inline constexpr std::size_t kMaxIdBytes = 255;
FocusedApp FocusedAppOf(const ShellFocus& focus);

// The uuid of the variant that GNOME Shell of this version ("43.9", "46.rc", "50") runs;
// the ES-module one when the version does not read as a number.
std::string ExtensionUuidFor(const std::string& shellVersion);

// The extension's state as org.gnome.Shell.Extensions.GetExtensionInfo tells it: state is
// absent when the shell knows no extension of that uuid.
struct ExtensionInfo {
    std::optional<int> State;
    std::string Error;
};
// GNOME Shell's numbers of an extension's state (ENABLED, or ACTIVE from 45 on, and so on).
enum ExtensionState { kEnabled = 1, kDisabled = 2, kError = 3, kOutOfDate = 4 };

// Why the extension answers no GetFocus, with what the user does about it. callError is the
// D-Bus error of the call (for an extension that is enabled yet does not answer).
std::string ExtensionNotRunningReason(const std::string& uuid, const std::string& shellVersion,
                                      const ExtensionInfo& info, const std::string& callError);

}  // namespace quelvard::gnome_shell
