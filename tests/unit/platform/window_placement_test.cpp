// SPDX-License-Identifier: GPL-3.0-or-later
// Where a top-level window goes: a window that fits stays where its owner wants it, moved
// into the available area as little as needed; one larger than the area keeps its title
// area (its top edge) and its close control on the screen.

#include <gtest/gtest.h>

#include <vector>

#include "platform/window_placement.h"

namespace quelvard {
namespace {

PixelRect At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

TEST(PlaceWindow, KeepsTheTitleAreaAndTheCloseControlOnTheScreen) {
    // The main window (739 x 484, its close control at 700..728 x 13..41) and a dialog
    // (380 x 250, close at 344..372 x 8..36), centred on screens at several scales.
    const PixelRect mainClose = At(700, 13, 28, 28);
    const PixelRect dialogClose = At(344, 8, 28, 28);
    struct Case {
        const char* what;
        PixelRect available;
        PixelRect wanted;
        PixelRect close;
        PixelPoint expected;
    };
    const std::vector<Case> cases{
        {"fits: stays centred", At(0, 0, 1280, 1024), At(270, 270, 739, 484), mainClose, {270, 270}},
        {"fits exactly", At(0, 0, 739, 484), At(0, 0, 739, 484), mainClose, {0, 0}},
        {"fits, wanted off the left and top: moved in", At(0, 0, 1280, 1024), At(-50, -20, 739, 484), mainClose,
         {0, 0}},
        {"fits, wanted off the right and bottom", At(0, 0, 1280, 1024), At(900, 800, 739, 484), mainClose,
         {1280 - 739, 1024 - 484}},
        {"fits below a top panel and beside a left dock", At(64, 32, 1216, 992), At(0, 0, 739, 484), mainClose,
         {64, 32}},
        {"second screen to the right", At(1280, 0, 1920, 1080), At(1200, 100, 739, 484), mainClose, {1280, 100}},
        // 1280 x 1024 at a ratio of 2: 640 x 512 logical, centred x = -50.
        {"ratio 2: too wide, close control kept", At(0, 0, 640, 512), At(-50, 14, 739, 484), mainClose,
         {640 - 728, 14}},
        // 1280 x 800 at 2: 640 x 400, too wide and too tall.
        {"ratio 2: too wide and too tall", At(0, 0, 640, 400), At(-50, -42, 739, 484), mainClose, {-88, 0}},
        {"too tall only: top edge at the area's top", At(0, 0, 1024, 400), At(142, -42, 739, 484), mainClose,
         {142, 0}},
        {"too tall, wanted lower: still at the top", At(0, 30, 1024, 400), At(142, 200, 739, 484), mainClose,
         {142, 30}},
        // Wanted further right than needed: the window still covers the area's width.
        {"too wide, wanted right of the area's left", At(0, 0, 640, 512), At(100, 0, 739, 484), mainClose,
         {-88, 0}},
        // Wanted further left: as near as the screen's right edge allows.
        {"too wide, wanted far left", At(0, 0, 640, 512), At(-500, 0, 739, 484), mainClose, {-99, 0}},
        {"too wide, close control near the left", At(0, 0, 640, 512), At(-50, 0, 739, 484), At(10, 10, 20, 20),
         {-10, 0}},
        {"too wide, close control in the middle: as wanted", At(0, 0, 640, 512), At(-50, 0, 739, 484),
         At(300, 10, 20, 20), {-50, 0}},
        {"too wide, without a close control: right edge kept", At(0, 0, 640, 512), At(-50, 0, 739, 484),
         PixelRect{}, {-99, 0}},
        {"dialog at 3 on 1024 x 600: 341 x 200", At(0, 0, 341, 200), At(-20, -25, 380, 250), dialogClose,
         {341 - 372, 0}},
        {"dialog fits at 1.25", At(0, 0, 1024, 819), At(322, 284, 380, 250), dialogClose, {322, 284}},
        {"area on a screen left of the primary", At(-1280, 0, 640, 400), At(-1330, 0, 739, 484), mainClose,
         {-1280 + 640 - 728, 0}},
        {"empty area: close control at its place", At(0, 0, 0, 0), At(10, 10, 739, 484), mainClose, {-728, 0}},
    };
    for (const Case& c : cases) {
        const PixelPoint p = PlaceWindow(c.available, c.wanted, c.close);
        EXPECT_EQ(p, c.expected) << c.what << ": got " << p.x << "," << p.y;
        // Whatever the case, the close control lies inside the area when the area can hold it.
        if (!c.close.IsEmpty() && c.available.Width() >= c.close.Width()) {
            EXPECT_GE(p.x + c.close.left, c.available.left) << c.what;
            EXPECT_LE(p.x + c.close.right, c.available.right) << c.what;
            EXPECT_GE(p.y + c.close.top, c.available.top) << c.what;
        }
    }
}

}  // namespace
}  // namespace quelvard
