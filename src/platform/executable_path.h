// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

namespace quelvard {

// The folder that holds the running executable.
std::filesystem::path ExecutableDirectory();

}  // namespace quelvard
