// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain parts of the KWin focus route: the script's copy for one watcher (the template
// with the watcher's unique bus name filled in) and the Focus call the script makes, read
// as the focused application. Both take what comes from outside as untrusted: the bus name
// goes into a JavaScript string, the call's texts are whatever a window named itself.

#include <string>
#include <vector>

#include "platform/focus_route.h"

namespace quelvard {

// Where the template names the bus connection to call back.
inline constexpr const char* kKWinScriptMarker = "@QUELVARD_BUS_NAME@";

// The object, interface and method the script calls on the watcher's connection.
inline constexpr const char* kKWinFocusPath = "/example/quelvard/mouse/FocusWatch";
inline constexpr const char* kKWinFocusInterface = "example.quelvard.mouse.FocusWatch";
inline constexpr const char* kKWinFocusMethod = "Focus";

// A bus connection's unique name as the bus gives it (":1.42"): a colon, then letters,
// digits, '.', '_' and '-' only, at most 255 bytes.
bool IsUniqueBusName(const std::string& name);

// The template with busName in place of the marker. False with the reason when busName is
// not a unique name or the template does not hold the marker exactly once.
bool FillKWinFocusScript(const std::string& scriptTemplate, const std::string& busName, std::string& script,
                         std::string& error);

// The longest application id kept; a longer one is dropped, never cut (a cut id could match
// another application's rule).
inline constexpr std::size_t kMaxKWinAppId = 255;

// The script's texts (resource class, resource name, .desktop file name, pid) as the
// focused application: ids most specific first (the .desktop name without ".desktop", the
// class, the name), each once; a pid only when it is a positive decimal number. False when
// the call does not carry exactly four texts.
bool FocusedAppFromKWin(const std::vector<std::string>& texts, FocusedApp& app);

}  // namespace quelvard
