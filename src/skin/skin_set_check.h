// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checking a skin set for authors: every description file of the inventory loads, defines
// the control names the program looks up, its pictures exist, decode and have the size of
// its Normal picture, its controls lie inside the surface, and no two members of a radio
// group overlap; the pictures of fixed name exist and decode.

#include <string>
#include <vector>

namespace quelvard {

// One line per problem ("skin_config.ini: control \"Battery\" is missing"); empty when the
// set is sound. folder is the skins folder (a trailing separator is added when missing).
std::vector<std::string> CheckSkinSet(std::string folder);

}  // namespace quelvard
