// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file's whole content so that a crash or a full disk never leaves a torn
// file: the old content or the new one, nothing in between.
//
// A write keeps what the user set up around the file:
//  - a target that is a symbolic link is written through: the file it finally points to
//    is replaced (the temporary file is made in that file's folder) and the link stays;
//  - a target that is not a regular file (a FIFO, a folder, a device) is refused, never
//    replaced or waited on;
//  - a target whose mode bits grant no write permission is read-only and refused, for
//    root too (a chmod 444 means "do not change this file");
//  - when no temporary file can be made in the folder (a folder the user may not write)
//    an existing writable file is written in place and synced instead.
//
// Temporary files are named "." + the target's name + "." + six mkstemp characters. An
// interrupted write leaves one behind; such leftovers are removed once they are older
// than kStaleTemporaryAge (a writer that is still running owns its file for far less).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelvard {

// Raised when a file cannot be written; the message names the file and the reason.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::filesystem::path& file, const std::string& reason);
    const std::filesystem::path& File() const { return file_; }
    const std::string& Reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

inline constexpr std::chrono::seconds kStaleTemporaryAge{5 * 60};

// Writes a temporary file in the target's folder, flushes and syncs it, renames it over
// the target and syncs the folder (or writes in place, see above). Throws FileWriteError
// on any failure; the target is then untouched and the temporary file removed. Leftover
// temporary files of the same target are removed first.
void ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void ReplaceFileContents(const std::filesystem::path& target, const std::string& bytes);

// Creates target with bytes, as atomically as ReplaceFileContents, only when nothing of
// that name exists; a file that appears meanwhile is never replaced. Returns false (and
// leaves no trace) when target exists. Throws FileWriteError on any other failure.
bool CreateFileIfAbsent(const std::filesystem::path& target, const std::string& bytes);

// Makes folder (one level) when it is missing. Returns why it is not a folder afterwards,
// in the user's words, or an empty text when it is one.
std::string MakeFolder(const std::filesystem::path& folder);

// Removes leftover temporary files in folder: regular files named "." + NAME + "." + six
// mkstemp characters, older than kStaleTemporaryAge, where NAME is one of names or, with
// alsoExistingNames, the name of a file that exists in folder. A leftover that cannot be
// removed stays for the next time. Returns how many were removed.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                                      const std::vector<std::string>& names, bool alsoExistingNames);

}  // namespace quelvard
