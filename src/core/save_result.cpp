// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/save_result.h"

#include "platform/atomic_file.h"

namespace quelvard {

// Failures keep the order in which they were added.
void SaveResult::Add(std::filesystem::path file, std::string reason) {
    Failed.push_back({std::move(file), std::move(reason)});
}

void SaveResult::Add(const FileWriteError& error) { Add(error.File(), error.Reason()); }

void SaveResult::Append(const SaveResult& other) {
    Failed.insert(Failed.end(), other.Failed.begin(), other.Failed.end());
}

std::string SaveResult::Message() const {
    if (Failed.empty()) return {};
    const FileFailure& first = Failed.front();
    // The line is the first failure's text as a FileWriteError would word it.
    std::string text = FileWriteError(first.File, first.Reason).what();
    if (Failed.size() > 1) {
        const std::size_t more = Failed.size() - 1;
        // Three failures add " (and 2 more files)" after it, two add " (and 1 more file)", and one
        // adds nothing.
        text += " (and " + std::to_string(more) + (more == 1 ? " more file)" : " more files)");
    }
    return text;
}

}  // namespace quelvard
