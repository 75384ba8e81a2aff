// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file that must be a regular file. What is not one (a FIFO, a folder, a device,
// a socket) is refused without being waited on: a FIFO opened for reading would otherwise
// block until a writer comes, which may be never.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace quelvard {

struct FileRead {
    enum class Status {
        Read,        // Bytes holds the file's start (see Complete)
        Missing,     // no such file (or a folder on the way is missing)
        NotRegular,  // a FIFO, folder, device or socket: not read
        Failed,      // could not be opened or read (Reason says why)
    };
    Status State = Status::Missing;
    std::string Bytes;
    // True when Bytes is the whole file; false when the file is longer than the limit.
    bool Complete = false;
    // Why it was not read, in the user's words ("it is a FIFO, not a file", "Permission
    // denied"); empty when it was read.
    std::string Reason;

    bool Ok() const { return State == Status::Read; }
};

// Raised where a file that must be read could not be; the message names the file.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error("Unable to read " + file.string() + ": " + reason) {}
};

// Reads at most maxBytes from the start of path (symbolic links are followed).
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace quelvard
