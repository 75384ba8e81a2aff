// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gnome_shell/gnome_shell_focus.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quelvard::gnome_shell {
namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Lengths must match first; then each byte is compared after std::tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void AddId(std::vector<std::string>& ids, std::string_view id) {
    // Empty ids and ids over kMaxIdBytes are dropped, not shortened.
    if (id.empty() || id.size() > kMaxIdBytes) return;
    // A linear search is enough: FocusedAppOf adds at most four ids.
    for (const std::string& known : ids) {
        // The first spelling wins: "Firefox" after "firefox" is not added.
        if (SameIgnoringAsciiCase(known, id)) return;
    }
    ids.emplace_back(id);
}

}  // namespace

FocusedApp FocusedAppOf(const ShellFocus& focus) {
    FocusedApp app;
    AddId(app.AppIds, focus.SandboxedAppId);
    std::string_view desktop = focus.DesktopId;
    constexpr std::string_view kSuffix = ".desktop";
    // Only a true suffix is cut. An id that is exactly ".desktop" is kept whole, as is one without
    // the suffix.
    if (desktop.size() > kSuffix.size() && desktop.substr(desktop.size() - kSuffix.size()) == kSuffix) {
        desktop.remove_suffix(kSuffix.size());
    }
    AddId(app.AppIds, desktop);
    AddId(app.AppIds, focus.WmClass);
    AddId(app.AppIds, focus.WmClassInstance);
    // Pid 0 means the extension did not know it, so Pid stays unset.
    if (focus.Pid != 0) app.Pid = focus.Pid;
    return app;
}

std::string ExtensionUuidFor(const std::string& shellVersion) {
    int major = 0;
    std::size_t digits = 0;
    // Reads at most four leading digits, so "46.rc" gives 46 and a long digit run cannot overflow
    // major.
    for (; digits < shellVersion.size() && digits < 4 && std::isdigit(static_cast<unsigned char>(shellVersion[digits]));
         ++digits) {
        major = major * 10 + (shellVersion[digits] - '0');
    }
    // An empty version, or one with no leading digit, falls back to the module variant.
    if (digits == 0) return kModuleUuid;
    // E.g. "43.9" gives 43, below 45, so the legacy uuid; "50" gives the module uuid.
    return major < kFirstModuleShell ? kLegacyUuid : kModuleUuid;
}

std::string ExtensionNotRunningReason(const std::string& uuid, const std::string& shellVersion,
                                      const ExtensionInfo& info, const std::string& callError) {
    // With an empty version the text names just "GNOME Shell".
    const std::string shell = "GNOME Shell" + (shellVersion.empty() ? std::string() : " " + shellVersion);
    const std::string extension = "the GNOME Shell extension " + uuid;
    const std::string enable = "gnome-extensions enable " + uuid + ", then log in again";
    // No state means the shell does not know the uuid at all, so the advice is to install it
    // before enabling it.
    if (!info.State) {
        return extension + " is not installed where " + shell +
               " looks for it (share/gnome-shell/extensions/ of the installed package): install it, then " + enable;
    }
    switch (*info.State) {
        case kEnabled:
            // The call's error is appended in parentheses only when there is one.
            return extension + " is enabled but does not answer" + (callError.empty() ? "" : " (" + callError + ")") +
                   ": log in again";
        case kError:
            return extension + " failed in " + shell + (info.Error.empty() ? "" : ": " + info.Error);
        case kOutOfDate:
            return extension + " does not run on " + shell + " (its metadata.json does not list it)";
        // Disabled, and any state number not listed above, lands here with the advice to enable
        // it.
        default:
            return extension + " is not enabled: " + enable;
    }
}

}  // namespace quelvard::gnome_shell
