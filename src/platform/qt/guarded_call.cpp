// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/guarded_call.h"

#include <iostream>

namespace quelvard {
namespace {

// A function-local static, so the reporter exists at its first use from any caller. It stays empty
// until SetFailureReporter stores a function.
std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}

}  // namespace

void SetFailureReporter(std::function<void(const std::string& message)> reporter) {
    Reporter() = std::move(reporter);
}

void ReportFailure(const std::string& message) noexcept {
    try {
        if (Reporter()) {
            Reporter()(message);
            return;
        }
    } catch (...) {
        // the reporter itself failed: standard error still works
    }
    // Reached when no reporter is set or when the reporter threw. The message is then written to
    // standard error with the program's prefix.
    std::cerr << "quelvard-mouse: " << message << std::endl;
}

}  // namespace quelvard
