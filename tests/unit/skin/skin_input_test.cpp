// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse input through TSkin::MouseUpdate: clicks, capture, window drag, toggles, spin boxes,
// sliders and the hover timer, on a fixture surface of 60 x 30 pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Mouse tests run on a 60 x 30 surface that always has a 4 x 4 thumb picture in its folder.
class SkinInput : public SkinFixture {
protected:
    void Make(const std::vector<std::string>& lines) {
        TBitmap thumb(4, 4, PixelFromRgb(255, 0, 255));  // transparent: its pixel at (0, 2)
        thumb.SetPixel(1, 1, 0xFF00FF00);
        // The picture is written before SkinFixture::Make builds the skin, so sliders find their 4
        // x 4 thumb, as the ThumbArea rectangles below show.
        folder.WriteBitmap("scroll_arrow_down.bmp", thumb);
        SkinFixture::Make(lines, 60, 30);
    }
    // Runs "m x y" (move), "d x y" (down), "u x y" (up) steps in the foreground.
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::string op;
        int x, y;
        // Reading stops at the first incomplete or malformed triple. The button state from "d" and
        // "u" carries over into "m" steps, so a move between them is a drag with the button held.
        while (in >> op >> x >> y) {
            if (op == "d") button = true;
            if (op == "u") button = false;
            skin->MouseUpdate(x, y, button, true);
        }
    }

    // This is kept between Run calls, so a "d" in one call and a "u" in a later one form one
    // press.
    bool button = false;
};

struct ClickCase {
    const char* what;
    const char* script;
    int clicks;
};

class ButtonClicks : public SkinInput, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, FireAsExpected) {
    // A single 10 x 10 button at (10,10)-(20,20).
    Make({"Btn,10,10,10,10"});
    Run(GetParam().script);
    EXPECT_EQ(static_cast<int>(events.size()), GetParam().clicks) << GetParam().what;
}

// A click fires on release only when the press and the release both land on the control. Leaving
// and returning while held still fires. A press that starts outside never fires. (20,20) hits, so
// the right and bottom edges count as inside.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonClicks,
    ::testing::Values(ClickCase{"click", "m 15 15 d 15 15 u 15 15", 1},
                      ClickCase{"out and back in", "d 15 15 m 40 5 m 15 15 u 15 15", 1},
                      ClickCase{"release outside", "d 15 15 m 40 5 u 40 5", 0},
                      ClickCase{"press outside, release inside", "d 40 5 m 15 15 u 15 15", 0},
                      ClickCase{"two clicks", "d 15 15 u 15 15 d 15 15 u 15 15", 2},
                      ClickCase{"edge pixels count", "d 20 20 u 20 20", 1}));

// Down shows only while the held cursor is over the control. Away from it the control draws
// Normal, not Over, and on return it draws Down again.
TEST_F(SkinInput, PressShowsDownOnlyWhileTheCursorIsOver) {
    Make({"Btn,10,10,10,10"});
    Run("m 15 15");
    EXPECT_EQ(At(15, 15), kOver);
    Run("d 15 15");
    EXPECT_EQ(At(15, 15), kDown);
    Run("m 40 5");
    EXPECT_EQ(At(15, 15), kNormal);
    Run("m 15 15");
    EXPECT_EQ(At(15, 15), kDown);
}

TEST_F(SkinInput, BackgroundPressDragsTheWindowAndControlsNever) {
    Make({"Btn,10,10,10,10"});
    // The window moves by the host's screen cursor delta, not by surface coordinates: (100,100) to
    // (107,95) gives (7,-5).
    host.cursor = {100, 100};
    Run("d 40 5");
    EXPECT_TRUE(skin->Dragging());
    host.cursor = {107, 95};
    Run("m 47 0");
    EXPECT_EQ(host.moveX, 7);
    EXPECT_EQ(host.moveY, -5);
    Run("u 47 0");
    EXPECT_FALSE(skin->Dragging());
    host.cursor = {0, 0};
    // A press that starts on a control never starts a drag, so moveX stays at 7.
    Run("d 15 15 m 30 25");
    EXPECT_FALSE(skin->Dragging());
    EXPECT_EQ(host.moveX, 7);
}

TEST_F(SkinInput, AWindowSystemThatMovesWindowsGetsTheBackgroundPress) {
    Make({"Btn,10,10,10,10"});
    // When the host takes moves, a background press calls StartSystemMove once. A press on a
    // control never calls it, and the skin's own drag does not start.
    host.systemMove = true;
    host.cursor = {100, 100};
    Run("d 15 15 u 15 15");  // a control: no move
    EXPECT_EQ(host.systemMoves, 0);
    Run("d 40 5");
    EXPECT_EQ(host.systemMoves, 1);
    EXPECT_FALSE(skin->Dragging());  // the system follows the pointer, not the skin
    host.cursor = {107, 95};
    Run("m 47 0 u 47 0");
    EXPECT_EQ(host.moveX, 0);
    EXPECT_EQ(host.moveY, 0);
}

TEST_F(SkinInput, NothingHappensInTheBackground) {
    Make({"Btn,10,10,10,10"});
    // With the surface in the background, neither the press nor the release shows Down or fires.
    skin->MouseUpdate(15, 15, true, false);
    skin->MouseUpdate(15, 15, false, false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(At(15, 15), kNormal);
}

TEST_F(SkinInput, LosingTheForegroundDropsAPress) {
    Make({"Btn,10,10,10,10"});
    Run("d 15 15");
    // Losing the foreground mid-press drops the press, so the later release in the foreground
    // fires nothing.
    skin->MouseUpdate(15, 15, true, false);
    Run("u 15 15");
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinInput, DisabledControlShowsStatesButNeverFires) {
    Make({"Btn,10,10,10,10"});
    // A disabled control still tracks Area.Down but draws its Disable picture, and its release
    // fires nothing.
    skin->SetControlEnabled("Btn", false);
    Run("m 15 15 d 15 15");
    EXPECT_TRUE(skin->FindControl("Btn")->Area.Down);
    EXPECT_EQ(At(15, 15), kDisable);
    Run("u 15 15");
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinInput, CheckBoxTogglesAndRadioFiresOnlyWhenItChanges) {
    Make({"Box,0,0,10,10", "R1,20,0,10,10", "R2,40,0,10,10"});
    skin->SetControlGroup("Box", -1);
    const char* radios[] = {"R1", "R2"};
    skin->SetControlsGroup(radios, 2, 0);
    skin->SetControlChecked("R1", true);
    // Each click first moves the cursor to an empty spot at (55,25). The check box toggles and
    // fires on both clicks.
    Run("m 55 25 d 5 5 u 5 5");
    EXPECT_TRUE(skin->GetControlChecked("Box"));
    Run("m 55 25 d 5 5 u 5 5");
    EXPECT_FALSE(skin->GetControlChecked("Box"));
    Run("m 55 25 d 25 5 u 25 5");  // R1 is already checked
    // R2 fires and takes the check from R1. The click on R1, already checked, fired nothing.
    Run("m 55 25 d 45 5 u 45 5");
    EXPECT_EQ(events, (std::vector<std::string>{"Box", "Box", "R2"}));
    EXPECT_TRUE(skin->GetControlChecked("R2"));
    EXPECT_FALSE(skin->GetControlChecked("R1"));
    EXPECT_EQ(At(45, 5), kDown);   // checked shows Down with the cursor elsewhere
    EXPECT_EQ(At(25, 5), kNormal);
}

TEST_F(SkinInput, SpinStepsStopAtTheLimits) {
    // Rectangle (10,10)-(40,20): up arrow (25,10)-(40,15), down arrow (25,16)-(40,20).
    Make({"Spin,10,10,30,10"});
    // Range 1..3, starting at 2. The up arrow at (30,12) raises it to 3 and the caption follows.
    skin->SetSpin("Spin", 1, 3, 2, true, u"");
    const TSkinButton* spin = skin->FindControl("Spin");
    EXPECT_EQ(spin->SpinUpArea.Rect, (TRect{25, 10, 40, 15}));
    EXPECT_EQ(spin->SpinDownArea.Rect, (TRect{25, 16, 40, 20}));
    EXPECT_EQ(spin->SpinTextArea.Rect, (TRect{10, 10, 24, 20}));
    Run("d 30 12 u 30 12");
    EXPECT_EQ(spin->SpinValue, 3);
    EXPECT_EQ(spin->Caption, u"3");
    Run("d 30 12 u 30 12");  // at the maximum: nothing, no event
    EXPECT_EQ(spin->SpinValue, 3);
    // Three clicks on the down arrow go 3, 2, 1, and the third does nothing at the minimum. The
    // events are therefore one up and two downs.
    Run("d 30 18 u 30 18 d 30 18 u 30 18 d 30 18 u 30 18");
    EXPECT_EQ(spin->SpinValue, 1);
    Run("d 15 15 u 15 15");  // the number field does nothing
    EXPECT_EQ(events, (std::vector<std::string>{"Spin", "Spin", "Spin"}));
}

// Pressing the up arrow draws only that arrow Down; the number field at (12,18) stays Normal.
TEST_F(SkinInput, SpinNumberFieldStaysNormalWhileAnArrowIsPressed) {
    Make({"Spin,10,10,30,10"});
    skin->SetSpin("Spin", 0, 9, 5, true, u"");
    Run("d 30 12");
    EXPECT_EQ(At(30, 12), kDown);
    EXPECT_EQ(At(12, 18), kNormal);
}

// Slider track (0,20)-(50,28), thumb 4 x 4, range 0..9: ten bins of 5 pixels.
class SliderInput : public SkinInput {
protected:
    // Range 0..9, not reversed, value 0. The thumb starts at the left end, (0,20)-(4,24).
    void SetUp() override {
        Make({"S,0,20,50,8"});
        skin->SetSlider("S", 0, 9, 0, false);
        s = skin->FindControl("S");
    }
    TSkinButton* s = nullptr;
};

TEST_F(SliderInput, TrackClickJumpsOnRelease) {
    // A press on the track leaves the value alone until release. The release at x 27 lands in bin
    // 27 / 5 = 5.
    Run("d 27 24");
    EXPECT_EQ(s->SliderValue, 0);
    Run("u 27 24");
    EXPECT_EQ(s->SliderValue, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"S"}));
    // The thumb: travel 46 over 9 steps, value 5 -> offset trunc(5 * 5.111 + 0.5) = 26.
    EXPECT_EQ(s->ThumbArea.Rect, (TRect{26, 20, 30, 24}));
}

TEST_F(SliderInput, ThumbDragFiresOncePerValueChangeAndReplacesOnRelease) {
    Run("d 2 22");  // on the thumb at (0,20)-(4,24)
    Run("m 6 22");  // bin 1
    Run("m 7 22");  // still bin 1
    Run("m 12 22"); // bin 2
    // The move within bin 1 fires nothing; only bins 1 and 2 fire.
    EXPECT_EQ(events, (std::vector<std::string>{"S", "S"}));
    EXPECT_EQ(s->SliderValue, 2);
    EXPECT_EQ(s->ThumbArea.Rect.left, 10);  // follows the cursor while dragged
    // The release fires no further event, replaces the thumb and ends the capture.
    Run("u 12 22");
    EXPECT_EQ(events.size(), 2u);
    // Placed by the value: trunc(2 * 5.111 + 0.5) = 10.
    EXPECT_EQ(s->ThumbArea.Rect, (TRect{10, 20, 14, 24}));
    EXPECT_EQ(skin->CapturedControl(), nullptr);
}

TEST_F(SliderInput, DragPastTheEndKeepsTheThumbInsideAndStopsAtMax) {
    // The value stops at 9, the thumb's right edge stops at the track's right edge 50, and the one
    // jump from 0 to 9 fires once.
    Run("d 2 22 m 200 22");
    EXPECT_EQ(s->SliderValue, 9);
    EXPECT_EQ(s->ThumbArea.Rect.right, 50);
    Run("u 200 22");
    EXPECT_EQ(events.size(), 1u);
}

struct SliderPoint {
    int x;
    bool reversed;
    int value;
};

class SliderValues : public SkinInput, public ::testing::WithParamInterface<SliderPoint> {};

// y 26 lies on the track below the thumb's rows 20..24. The value is bin x / 5, clamped to 9: x 4
// gives 0 and x 5 gives 1. Reversed, it is 9 less the bin, so x 0 gives 9 and x 49 gives 0.
TEST_P(SliderValues, FromThePoint) {
    Make({"S,0,20,50,8"});
    skin->SetSlider("S", 0, 9, GetParam().reversed ? 0 : 9, GetParam().reversed);
    const int x = GetParam().x;
    Run("d " + std::to_string(x) + " 26 u " + std::to_string(x) + " 26");
    EXPECT_EQ(skin->FindControl("S")->SliderValue, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Points, SliderValues,
                         ::testing::Values(SliderPoint{0, false, 0}, SliderPoint{4, false, 0},
                                           SliderPoint{5, false, 1}, SliderPoint{49, false, 9},
                                           SliderPoint{50, false, 9},  // right edge: bin 10, clamped
                                           SliderPoint{0, true, 9}, SliderPoint{49, true, 0}));

TEST_F(SkinInput, SliderWithoutRangeHasNoThumbAndNeverChanges) {
    Make({"S,0,20,50,8"});
    // A range of 4..4 has no steps, so there is no thumb, a click changes nothing and nothing
    // fires.
    skin->SetSlider("S", 4, 4, 4, false);
    const TSkinButton* s = skin->FindControl("S");
    EXPECT_TRUE(s->ThumbArea.Rect.IsEmpty());
    Run("d 30 24 u 30 24");
    EXPECT_EQ(s->SliderValue, 4);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinInput, RoundSliderTakesTheValueFromTheAngle) {
    // Ring 10..20 around (30,15) in the upper half: sector from the left (180) to the right.
    Make({"K,10,0,41,30,30,15,20,10,10,15,50,15"});
    skin->SetSlider("K", 0, 10, 0, false);
    TSkinButton* k = skin->FindControl("K");
    // Value 0: the thumb angle is 0.5 degrees, centred on the mid circle (radius 15).
    EXPECT_EQ(k->ThumbArea.Rect, (TRect{13, 12, 17, 16}));  // at 180.5 degrees: (15, 14)
    Run("d 30 0 u 30 0");  // straight up: 90 degrees of 180 -> 5
    EXPECT_EQ(k->SliderValue, 5);
    Run("d 30 28 u 30 28");  // below: outside the sector, no hit
    EXPECT_EQ(k->SliderValue, 5);
    // Only the click in the upper half changed the value and fired.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SkinInput, HoverTimerRunsWhileHoveringAndItsTickClearsAStaleHover) {
    Make({"Btn,10,10,10,10"});
    // Hovering a control starts the host's hover timer.
    Run("m 15 15");
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(At(15, 15), kOver);
    host.overSurface = true;
    // A tick while the cursor is still over the surface keeps the hover.
    skin->HoverTimerTick();
    EXPECT_EQ(At(15, 15), kOver);
    host.overSurface = false;
    // A tick with the cursor off the surface clears the stale Over and stops the timer. A later
    // move to empty space does not restart it.
    skin->HoverTimerTick();
    EXPECT_EQ(At(15, 15), kNormal);
    EXPECT_FALSE(host.timerRunning);
    Run("m 40 5");
    EXPECT_FALSE(host.timerRunning);
}

TEST_F(SkinInput, DestroyingTheSkinStopsTheTimerAndReleasesTheShownBuffer) {
    Make({"Btn,10,10,10,10"});
    Run("m 15 15");
    ASSERT_TRUE(host.timerRunning);
    // Destruction stops the timer and releases the shown buffer exactly once.
    skin.reset();
    EXPECT_FALSE(host.timerRunning);
    EXPECT_EQ(host.releases, 1);
}

TEST_F(SkinInput, TheSkinTakesTheHostsInputAndGivesItBackWhenDestroyed) {
    Make({"Btn,10,10,10,10"});
    // Building attaches the skin's own callbacks to the host, keyed by the skin's address.
    ASSERT_EQ(host.inputOwner, skin.get());
    ASSERT_TRUE(host.input.mouseEvent && host.input.hoverTick);
    // mouseEvent carries only the point. The button state comes from host.button, so a press and
    // release are made by toggling it between calls.
    host.input.mouseEvent(15, 15);
    EXPECT_EQ(At(15, 15), kOver);
    host.overSurface = false;
    host.input.hoverTick();
    EXPECT_EQ(At(15, 15), kNormal);
    host.button = true;
    host.input.mouseEvent(15, 15);
    host.button = false;
    host.input.mouseEvent(15, 15);
    EXPECT_EQ(events, std::vector<std::string>{"Btn"});

    skin.reset();  // as the window's DestroySkins does
    // Destruction detaches the input, leaving both callbacks empty.
    EXPECT_EQ(host.inputOwner, nullptr);
    EXPECT_FALSE(host.input.mouseEvent);
    EXPECT_FALSE(host.input.hoverTick);
}

TEST_F(SkinInput, ASkinBuiltBeforeTheOldOneGoesKeepsTheSurface) {
    Make({"Btn,10,10,10,10"});
    // FakeHost refuses the old skin's detach because the new skin now owns the input, and no
    // buffer release is counted.
    Rebuild();  // the new skin is built, then the old one is destroyed
    EXPECT_EQ(host.releases, 0);  // the buffer shown is the new skin's
    ASSERT_EQ(host.inputOwner, skin.get());
    ASSERT_TRUE(host.input.mouseEvent);
    host.input.mouseEvent(15, 15);
    EXPECT_TRUE(skin->FindControl("Btn")->Area.Over);
}

TEST_F(SkinInput, ASkinThatFailsToLoadNeverTakesTheInput) {
    Make({"Btn,10,10,10,10"});
    folder.WriteText("bad.bmp", "not a picture");
    folder.WriteText("bad.ini", "[SCREEN]\nNormal=bad.bmp\n");
    // A picture that cannot be read makes the constructor throw before the new skin takes the
    // host's input, so the fixture's skin keeps it.
    EXPECT_ANY_THROW(TSkin(folder.Folder(), "bad.ini", 0, 0, &host, &painter, nullptr));
    EXPECT_EQ(host.inputOwner, skin.get());
    ASSERT_TRUE(host.input.mouseEvent);
    host.input.mouseEvent(15, 15);
    EXPECT_TRUE(skin->FindControl("Btn")->Area.Over);
}

TEST_F(SkinInput, ResetAfterACallbackWithTheButtonUp) {
    Make({"Btn,10,10,10,10"});
    Run("m 15 15 d 15 15 u 15 15");
    ASSERT_EQ(events.size(), 1u);
    // The reset that follows the callback leaves no hover behind (a dialog may have opened).
    EXPECT_FALSE(skin->FindControl("Btn")->Area.Over);
    EXPECT_EQ(At(15, 15), kNormal);
}

TEST_F(SkinInput, CallbackMayChangeTheSurface) {
    folder.WriteSkin("s.ini", 60, 30, {"Btn,10,10,10,10", "Box,30,10,10,10"});
    // The callback passed to the constructor runs on the click and may change other controls. The
    // change is drawn: Box shows its Disable picture.
    skin = std::make_unique<TSkin>(folder.Folder(), "s.ini", 0, 0, &host, &painter,
                                   [](TSkin& s, TSkinButton&) { s.SetControlEnabled("Box", false); });
    Run("d 15 15 u 15 15");
    EXPECT_FALSE(skin->FindControl("Box")->Enabled);
    EXPECT_EQ(At(35, 15), kDisable);
}

}  // namespace
}  // namespace quelvard
