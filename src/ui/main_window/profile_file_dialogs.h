#pragma once
// The open and save dialogs of profile files (".pro", filter "Gaming Mouse Profile|*.pro",
// starting in the config folder). The Qt implementation uses QFileDialog; tests answer
// with a fixed choice.

#include <filesystem>
#include <optional>

namespace quelvard {

class ProfileFileDialogs {
public:
    virtual ~ProfileFileDialogs() = default;
    // The file to import (it exists), or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> ChooseImportFile() = 0;
    // The file to export to, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> ChooseExportFile() = 0;
};

}  // namespace quelvard
