// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our code that Qt calls (input of a skinned surface, timers, watched descriptors, menu
// actions, the tray icon, later starts) runs through GuardedCall. An exception must not
// unwind through Qt's own frames: the Qt libraries are built without exception support, so
// their clean-up on the way (state guards, copied events, recursion flags) would be
// skipped. The failure is handed to the reporter instead, which the application sets to
// its error box (standard error until then), and the event ends there.

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace quelvard {

// Replaces the reporter; an empty function restores the default (standard error).
void SetFailureReporter(std::function<void(const std::string& message)> reporter);
void ReportFailure(const std::string& message) noexcept;

template <class F>
void GuardedCall(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    } catch (...) {
        ReportFailure("unknown error");
    }
}

}  // namespace quelvard
