// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray application itself, as the program builds it, in a portable folder with a copy
// of the default skin set: the virtual receiver (nothing plugged in until a test plugs
// it), pointer settings that record, and a desktop tray that the test sets. Failures that
// the application reports (its error box) are collected in `failures`.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/configuration.h"
#include "fake_tray_presence.h"
#include "platform/fake/fake_pointer_settings.h"
#include "platform/qt/guarded_call.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "shell_fixture.h"
#include "support/scripted_focus_route.h"
#include "support/temp_dir.h"
#include "ui/shell/tray_application.h"

namespace quelvard {

class TrayApplicationTest : public ::testing::Test {
protected:
    // Built (English, started as `mode`), not yet started.
    explicit TrayApplicationTest(StartMode mode = StartMode::Normal) : skinCopy(CopySkins(dir.path())) {
        SetFailureReporter([this](const std::string& message) { failures.push_back(message); });
        Build(mode);
    }
    ~TrayApplicationTest() override {
        app.reset();
        SetFailureReporter({});
    }

    void Build(StartMode mode) {
        Configuration config;
        config.Language = 0;
        TrayApplicationPlatform platform;
        platform.OpenBackend = [this](EventPump& pump, const Configuration&) {
            auto made = std::make_unique<VirtualHidBackend>(pump);
            backend = made.get();
            return made;
        };
        platform.MakePointerSettings = [this] {
            auto made = std::make_unique<FakePointerSettings>();
            pointer = made.get();
            return made;
        };
        platform.MakeTrayPresence = [this] {
            auto made = std::make_unique<FakeTrayPresence>();
            trays = made.get();
            return made;
        };
        platform.ChooseFocusRoute = [] { return FocusRouteChoice{FocusRouteKind::X11, "a test's session"}; };
        platform.MakeFocusRoute = [this](FocusRouteKind, EventPump&) -> std::unique_ptr<FocusRoute> {
            auto made = std::make_unique<test::ScriptedFocusRoute>();
            route = made.get();
            return made;
        };
        app = std::make_unique<TrayApplication>(AppPaths::Portable(dir.path()), config, mode, nullptr,
                                                std::move(platform));
    }

    static std::string CopySkins(const std::filesystem::path& into) {
        std::filesystem::copy(kSkins, into / "skins", std::filesystem::copy_options::recursive);
        return (into / "skins").string() + "/";
    }

    test::TempDir dir;
    std::string skinCopy;
    std::vector<std::string> failures;
    std::unique_ptr<TrayApplication> app;
    VirtualHidBackend* backend = nullptr;
    FakePointerSettings* pointer = nullptr;
    FakeTrayPresence* trays = nullptr;
    test::ScriptedFocusRoute* route = nullptr;  // the session's focus, as the test reports it
};

}  // namespace quelvard
