// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a write of the application's own files could not do. The profile files and the
// macro library are saved by operations that the application's rules keep quiet; they
// return a SaveResult instead of throwing, and the caller decides: the command line
// reports it, the tray application may drop it where its behaviour says "no message".

#include <filesystem>
#include <string>
#include <vector>

namespace quelvard {

class FileWriteError;

struct FileFailure {
    std::filesystem::path File;
    std::string Reason;
};

struct [[nodiscard]] SaveResult {
    std::vector<FileFailure> Failed;

    bool Ok() const { return Failed.empty(); }
    void Add(std::filesystem::path file, std::string reason);
    void Add(const FileWriteError& error);
    void Append(const SaveResult& other);
    // One line naming the first file that failed and why, and how many more did.
    std::string Message() const;
};

}  // namespace quelvard
