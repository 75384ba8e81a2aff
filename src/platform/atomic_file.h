#pragma once
// Replacing a file's whole content so that a crash or a full disk never leaves a torn
// file: the old content or the new one, nothing in between.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace quelvard {

// Raised when a file cannot be written; the message names the file.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::filesystem::path& file, const std::string& reason);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

// Writes a temporary file in the target's folder, flushes and syncs it, renames it over
// the target and syncs the folder. Throws FileWriteError on any failure; the target is
// then untouched and the temporary file removed.
void ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void ReplaceFileContents(const std::filesystem::path& target, const std::string& bytes);

}  // namespace quelvard
