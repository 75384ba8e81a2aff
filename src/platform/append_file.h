// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A log file that lines are appended to: each line is handed to the system whole, at once,
// so that a reader following the file sees it as it happens and a crash loses none of it.

#include <memory>
#include <string>
#include <string_view>

namespace quelvard {

class AppendFile {
public:
    virtual ~AppendFile() = default;
    // Appends line and a line feed; an error text naming the file when they could not be
    // written in full, otherwise empty.
    virtual std::string AppendLine(std::string_view line) = 0;
};

struct AppendFileResult {
    std::unique_ptr<AppendFile> File;
    std::string Error;  // set when File is empty; names the file
};

// Opens path for appending, creating it (mode 0666 less the umask) when it does not exist.
// A folder or a FIFO is refused, without waiting for a reader of the FIFO.
AppendFileResult OpenAppendFile(const std::string& path);

}  // namespace quelvard
