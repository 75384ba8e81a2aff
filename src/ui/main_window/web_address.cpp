// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/web_address.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>

namespace quelvard {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length check comes first so std::equal never reads past text. Each char goes through
    // unsigned char because tolower on a negative value is undefined.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsOpenableWebAddress(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(address, scheme)) return address.size() > scheme.size();
    return false;
}

WebAddressResult OpenWebAddress(UrlOpener& opener, const std::string& address) {
    // An empty address returns before the check, so it is never reported.
    if (address.empty()) return WebAddressResult::Empty;
    if (!IsOpenableWebAddress(address)) {
        static std::set<std::string> reported;
        // The set lives for the whole process. insert reports true only the first time, so a
        // repeated address prints nothing.
        if (reported.insert(address).second)
            std::cerr << "quelvard-mouse: not opening \"" << address
                      << "\": only http, https and mailto addresses are opened\n";
        return WebAddressResult::Refused;
    }
    return opener.OpenUrl(address) ? WebAddressResult::Opened : WebAddressResult::OpenFailed;
}

}  // namespace quelvard
