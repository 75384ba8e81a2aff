// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/app_version.h"

#ifndef QUELVARD_VERSION
#error "QUELVARD_VERSION must be defined by the build (the project's version)"
#endif

namespace quelvard {

// The empty u"" literal joined to the macro makes the build's narrow string a UTF-16 literal, so
// QUELVARD_VERSION must be a string literal.
std::u16string_view ApplicationVersion() {
    static constexpr std::u16string_view kVersion = u"" QUELVARD_VERSION;
    return kVersion;
}

}  // namespace quelvard
