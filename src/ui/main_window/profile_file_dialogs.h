// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open and save dialogs of profile files (".pro", filter "Gaming Mouse Profile|*.pro",
// starting in the config folder). The Qt implementation uses QFileDialog; tests answer
// with a fixed choice.

#include <filesystem>
#include <optional>
#include <string_view>

namespace quelvard {

inline constexpr std::string_view kProfileFileExtension = ".pro";

// The file a dialog's choice names: a file name without any dot gets ".pro", in both
// dialogs, whether or not a file of the bare name exists (the save dialog has always
// written "a" as "a.pro", so "a" in the open dialog reads "a.pro" too). A name that holds
// a dot anywhere keeps it as typed: "a.PRO", "a.txt", a hidden ".a", "a." and "..". Only
// the last component counts ("dir.x/a" becomes "dir.x/a.pro"); a path that ends in a
// separator names a folder and is left alone.
std::filesystem::path WithProfileExtension(const std::filesystem::path& chosen);

class ProfileFileDialogs {
public:
    virtual ~ProfileFileDialogs() = default;
    // The file to import (it exists), or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> ChooseImportFile() = 0;
    // The file to export to, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> ChooseExportFile() = 0;
};

}  // namespace quelvard
