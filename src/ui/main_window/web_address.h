// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's two web links ("WWW" and "Help" of config.ini). Only http, https and mailto
// addresses are handed to the desktop: an address from a configuration file must never
// start a program or open a local file.

#include <string>
#include <string_view>

#include "platform/url_opener.h"

namespace quelvard {

// Whether address starts with "http://", "https://" or "mailto:" (scheme in any case)
// and has something after it.
bool IsOpenableWebAddress(std::string_view address);

// What OpenWebAddress did.
enum class WebAddressResult { Empty, Refused, Opened, OpenFailed };

// An empty address does nothing. A refused one is not opened and is named once on stderr
// (each distinct address once per process). Otherwise it goes to opener.
WebAddressResult OpenWebAddress(UrlOpener& opener, const std::string& address);

}  // namespace quelvard
