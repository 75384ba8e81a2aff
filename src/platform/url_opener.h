// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a web or mail address in the user's browser or mail program (the desktop's
// handler for it). The Qt implementation hands it to the desktop; tests record the calls.

#include <string>

namespace quelvard {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Asks the desktop to open address; false when the desktop refused it.
    virtual bool OpenUrl(const std::string& address) = 0;
};

}  // namespace quelvard
