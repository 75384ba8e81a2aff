// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens http, https and mailto addresses with the desktop's handler (QDesktopServices);
// any other scheme is refused here too, whatever the caller checked.

#include "platform/url_opener.h"

namespace quelvard {

class QtUrlOpener : public UrlOpener {
public:
    bool OpenUrl(const std::string& address) override;
};

}  // namespace quelvard
