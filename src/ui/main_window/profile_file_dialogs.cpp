// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/profile_file_dialogs.h"

namespace quelvard {

std::filesystem::path WithProfileExtension(const std::filesystem::path& chosen) {
    // filename() rather than extension(): std::filesystem reads ".a" as a stem without an
    // extension, and the dialogs treat every dot as one.
    const std::string name = chosen.filename().string();
    if (name.empty() || name.find('.') != std::string::npos) return chosen;
    std::filesystem::path result = chosen;
    result += kProfileFileExtension;
    return result;
}

}  // namespace quelvard
