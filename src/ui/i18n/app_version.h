// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's version as the build gives it ("0.1.0"), shown after the version
// caption of the main frame.

#include <string_view>

namespace quelvard {

std::u16string_view ApplicationVersion();

}  // namespace quelvard
