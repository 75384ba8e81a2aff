// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The vocabulary every skin set must provide: for each skin description file, the control
// names that the windows using it look up, the radio groups those windows form from them,
// and the pictures of fixed name that the program reads from the skins folder.
// The skin tool's check and the artwork generator's self-check use this one table.

#include <span>
#include <string_view>

namespace quelvard {

struct SkinRadioGroup {
    std::span<const std::string_view> members;
};

struct SkinFileInventory {
    std::string_view file;                        // description file name, e.g. "skin_config.ini"
    std::span<const std::string_view> required;   // names a complete skin set defines in this file
    std::span<const std::string_view> optional;   // also looked up by the program, may be absent
    std::span<const SkinRadioGroup> radioGroups;  // radio groups formed from these names
};

// Every description file of a skin set, in the order the program creates their skins.
std::span<const SkinFileInventory> SkinInventory();

// The entry of one description file (exact, case-sensitive file name), or null.
const SkinFileInventory* FindSkinInventory(std::string_view file);

// Pictures of fixed name, relative to the skins folder, that the program reads besides
// those named in the description files: the slider thumb, the eight battery pictures and
// the fourteen mouse pictures of the Button page. Relative names use backslashes.
std::span<const std::string_view> FixedSkinPictures();

// Files beside the executable (not in the skins folder): the two tray icons.
std::span<const std::string_view> ApplicationIcons();

}  // namespace quelvard
