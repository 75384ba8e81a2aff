// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A focus route that a test drives: it reports what the test tells it, as a desktop would.

#include <functional>
#include <string>

#include "platform/focus_route.h"

namespace quelvard::test {

class ScriptedFocusRoute : public FocusRoute {
public:
    bool startFails = false;
    bool stopped = false;
    std::function<void(const FocusedApp&)> onFocus;
    std::function<void(const std::string&)> onLost;

    std::string Name() const override { return "scripted"; }
    bool Start(std::function<void(const FocusedApp&)> focus, std::function<void(const std::string&)> lost,
               std::string& error) override {
        if (startFails) {
            error = "the desktop said no";
            return false;
        }
        onFocus = std::move(focus);
        onLost = std::move(lost);
        return true;
    }
    void Stop() override { stopped = true; }
};

}  // namespace quelvard::test
