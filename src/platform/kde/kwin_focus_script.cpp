// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/kde/kwin_focus_script.h"

#include <cstdint>
#include <initializer_list>

namespace quelvard {
namespace {

// Only the 26 ASCII capitals are lowered; every other byte, including each byte of a multibyte
// UTF-8 character, passes through unchanged, so the comparison below does not depend on the
// locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool IsUniqueBusName(const std::string& name) {
    // The shortest name accepted is two bytes, a colon and one allowed character; the character
    // check keeps quotes, backslashes and spaces out of the name that FillKWinFocusScript places
    // inside a JavaScript string.
    if (name.size() < 2 || name.size() > 255 || name[0] != ':') return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool FillKWinFocusScript(const std::string& scriptTemplate, const std::string& busName, std::string& script,
                         std::string& error) {
    if (!IsUniqueBusName(busName)) {
        error = "not a unique bus name: the KWin script would call back nobody";
        return false;
    }
    const std::string marker = kKWinScriptMarker;
    const std::size_t at = scriptTemplate.find(marker);
    // The second search starts just past the first hit, so a template holding the marker twice is
    // refused just like one without it; replacing only the first would leave the other marker in
    // the script.
    if (at == std::string::npos || scriptTemplate.find(marker, at + marker.size()) != std::string::npos) {
        error = "the KWin focus script does not name its caller in one place (" + marker + ")";
        return false;
    }
    script = scriptTemplate;
    script.replace(at, marker.size(), busName);
    return true;
}

bool FocusedAppFromKWin(const std::vector<std::string>& texts, FocusedApp& app) {
    if (texts.size() != 4) return false;
    app = FocusedApp{};
    std::string desktopName = texts[2];
    const std::string suffix = ".desktop";
    // The strict comparison keeps a name that is only ".desktop" whole instead of emptying it,
    // while "foo.desktop" becomes "foo".
    if (desktopName.size() > suffix.size() &&
        desktopName.compare(desktopName.size() - suffix.size(), suffix.size(), suffix) == 0) {
        desktopName.resize(desktopName.size() - suffix.size());
    }
    for (const std::string* id : std::initializer_list<const std::string*>{&desktopName, &texts[0], &texts[1]}) {
        // Empty ids and ids longer than kMaxKWinAppId are skipped, not shortened.
        if (id->empty() || id->size() > kMaxKWinAppId) continue;
        bool seen = false;
        // Ids are compared without ASCII case, so a class "Foo" after the desktop name "foo" is
        // not kept twice; the first spelling, from the more specific source, stays.
        for (const std::string& kept : app.AppIds) seen = seen || SameIgnoringAsciiCase(kept, *id);
        if (!seen) app.AppIds.push_back(*id);
    }
    const std::string& pid = texts[3];
    // At most ten digits and no leading zero rule out "0" and padded numbers, and ten digits stay
    // below 10^10, so the int64 cannot overflow in the loop; "4294967295" is read but then dropped
    // by the 32-bit limit below.
    if (!pid.empty() && pid.size() <= 10 && pid[0] != '0') {
        std::int64_t value = 0;
        bool digits = true;
        for (char c : pid) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (digits && value <= 0x7FFFFFFF) app.Pid = value;
    }
    return true;
}

}  // namespace quelvard
