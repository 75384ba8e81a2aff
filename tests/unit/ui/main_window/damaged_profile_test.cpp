// SPDX-License-Identifier: GPL-3.0-or-later
// A profile whose every field is out of range, as a damaged or hand-edited file gives it:
// the pages show it with every control inside its range, every control of the three
// editing pages can be clicked, and Apply sends only what the mouse accepts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main_window_fixture.h"

namespace quelvard::testing {
namespace {

void ExpectControlsInRange(TSkin& page) {
    for (const auto& control : page.Controls()) {
        const TSkinButton* c = control.get();
        const std::string& name = c->Name;
        if (c->SpinMin <= c->SpinMax && c->SpinMax >= 0) {
            EXPECT_GE(c->SpinValue, c->SpinMin) << name;
            EXPECT_LE(c->SpinValue, c->SpinMax) << name;
        }
        if (c->SliderMin <= c->SliderMax && c->SliderMax >= 0) {
            EXPECT_GE(c->SliderValue, c->SliderMin) << name;
            EXPECT_LE(c->SliderValue, c->SliderMax) << name;
        }
    }
}

TEST_F(MainWindowTest, AProfileWithEveryFieldOutOfRangeIsShownInRangeAndEveryClickIsSafe) {
    for (const int fill : {0xFF, 0x80, 0x7F, 0x0A}) {
        SCOPED_TRACE(fill);
        Build();
        std::memset(&store.Current(), fill, sizeof(TProfile));
        window->RefreshPages();
        for (const int page : {kButtonPage, kAdvPage, kDpiPage}) ExpectControlsInRange(Surface(page));

        // Every control of the editing pages, with every dialog and menu cancelled.
        for (const int page : {kButtonPage, kAdvPage, kDpiPage}) {
            std::vector<std::string> names;
            for (const auto& c : Surface(page).Controls()) names.push_back(c->Name);
            for (const std::string& name : names) {
                if (name == "BUTTON_OK" || name == "BUTTON_CANCEL" || name == "BUTTON_APPLY") continue;
                Click(page, name);
            }
            ExpectControlsInRange(Surface(page));
        }

        // What reaches the mouse is what its firmware takes.
        const std::size_t before = receiver->Written().size();
        Click(kAdvPage, "BUTTON_APPLY");
        EXPECT_GT(receiver->Written().size(), before);
        for (const auto& rejected : receiver->Firmware().Log())
            ADD_FAILURE() << "the mouse refused a command: " << ReceiverFirmware::RuleName(rejected.Broken);
        store.ResetProfiles(-1);
    }
}

}  // namespace
}  // namespace quelvard::testing
