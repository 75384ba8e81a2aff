// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on a skinned surface: focus stops in reading order, the focus mark, keys that
// do what the equivalent click does, the descriptions assistive technology reads, and the
// actions it asks for. On a fixture surface of 100 x 60 pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "skin/focus_mark.h"
#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Top line: a button, a check box, two radios; second line: a spin box, a slider, a label,
// a progress bar; a disabled button, a picture slot and a dead control at the bottom.
const std::vector<std::string> kControls = {
    "Spin,10,30,30,10",  "Btn,10,5,10,10",    "Check,25,5,10,10", "RadioA,40,5,10,10",
    "RadioB,55,5,10,10", "Slider,45,30,20,8", "Caption,70,30,10,10", "Bar,85,30,10,10",
    "Off,10,45,10,10",   "Slot,25,45,10,10",  "Dead,40,45,10,10",
};

// Keyboard tests start with every control of kControls set up as its kind: a check box, radios in
// group 0, a spin box 0..3 at 1, a slider 0..4 at 2, a label, a bar, a disabled button, a picture
// slot and a dead control.
class SkinKeyboard : public SkinFixture {
protected:
    void SetUp() override { MakeSurface(); }
    void MakeSurface() {
        // Written before the skin is built so that the slider has a thumb.
        folder.WriteBitmap("scroll_arrow_down.bmp", TBitmap(4, 4, 0xFF00FF00));  // the slider's thumb
        SkinFixture::Make(kControls, 100, 60);
        skin->SetControlGroup("Check", -1);
        skin->SetControlGroup("RadioA", 0);
        skin->SetControlGroup("RadioB", 0);
        skin->SetSpin("Spin", 0, 3, 1, true, u"");
        skin->SetSlider("Slider", 0, 4, 2, false);
        skin->SetControlText("Caption", u"Speed", -1, 8, 0xFFFFFF, true, false, TRect{});
        skin->SetControlRole("Caption", SkinControlRole::Label);
        skin->SetProgress("Bar", 0, 200, 50, 0, true, false);
        skin->SetControlEnabled("Off", false);
        skin->SetPictureSlot("Slot");
        // Live is set directly on the control; none of the skin's setters is used.
        skin->FindControl("Dead")->Live = false;
        skin->SetControlCaption("Btn", u"Go");
    }
    // "-" when no control holds the focus.
    std::string Focused() const { return skin->FocusedControl() ? skin->FocusedControl()->Name : "-"; }
    // Presses the keys of a script ("Tab", "BackTab", ...) and lists where the mark went
    // and what each key answered ("Btn+", "Btn-" for a key not taken).
    std::string Keys(const std::string& script) {
        std::istringstream in(script);
        std::string word, out;
        while (in >> word) {
            const bool taken = skin->KeyPress(KeyNamed(word));
            // Each key adds the focused name and "+" or "-". "--" therefore means no focus and the
            // key not taken.
            out += (out.empty() ? "" : " ") + Focused() + (taken ? "+" : "-");
        }
        return out;
    }
    static SkinKey KeyNamed(const std::string& name) {
        static const std::pair<const char*, SkinKey> keys[] = {
            {"Tab", SkinKey::Tab},     {"BackTab", SkinKey::BackTab}, {"Space", SkinKey::Space},
            {"Enter", SkinKey::Enter}, {"Left", SkinKey::Left},       {"Right", SkinKey::Right},
            {"Up", SkinKey::Up},       {"Down", SkinKey::Down},       {"Escape", SkinKey::Escape},
            {"Menu", SkinKey::Menu},   {"NextPage", SkinKey::NextPage}};
        for (const auto& [n, k] : keys)
            if (name == n) return k;
        // An unknown name fails the test, and Tab is returned so the script still runs.
        ADD_FAILURE() << "no key " << name;
        return SkinKey::Tab;
    }
};

struct FocusCase {
    const char* what;
    SkinFocusEntry entry;
    const char* keys;
    const char* marks;
};

class FocusMovement : public SkinKeyboard, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusMovement, FollowsTheReadingOrderOfTheEnabledControls) {
    skin->FocusIn(GetParam().entry);
    EXPECT_EQ(Keys(GetParam().keys), GetParam().marks) << GetParam().what;
    // Moving the focus must never press a control.
    EXPECT_TRUE(events.empty()) << "moving the focus pressed something";
}

// kControls lists Spin first, yet the order runs Btn, Check, RadioA, RadioB, then Spin and Slider
// on the second line. First puts the mark on Btn, so the first Tab reaches Check; Last puts it on
// Slider.
INSTANTIATE_TEST_SUITE_P(
    Tables, FocusMovement,
    ::testing::Values(
        // Labels, bars, disabled, picture slots and dead controls are no stops; past the
        // last stop the key is not taken (the host moves on) and the mark stays.
        FocusCase{"forward", SkinFocusEntry::Keep, "Tab Tab Tab Tab Tab Tab Tab",
                  "Btn+ Check+ RadioA+ RadioB+ Spin+ Slider+ Slider-"},
        FocusCase{"backward from the end", SkinFocusEntry::Last, "BackTab BackTab BackTab BackTab BackTab BackTab",
                  "Spin+ RadioB+ RadioA+ Check+ Btn+ Btn-"},
        FocusCase{"entering at the start", SkinFocusEntry::First, "Tab BackTab BackTab", "Check+ Btn+ Btn-"},
        // Keys that act on the focused control do nothing without one.
        FocusCase{"nothing focused", SkinFocusEntry::Keep, "Space Enter Left Menu Escape NextPage",
                  "-- -- -- -- -- --"}));

TEST_F(SkinKeyboard, WithEveryControlDisabledTheMarkWaitsAndNothingIsPressed) {
    skin->FocusIn(SkinFocusEntry::First);
    ASSERT_EQ(Focused(), "Btn");
    // All six focus stops are disabled.
    for (const char* name : {"Btn", "Check", "RadioA", "RadioB", "Spin", "Slider"}) skin->SetControlEnabled(name, false);
    // Tab and BackTab are still taken, but the mark stays on Btn. Keys that would act on it are
    // not taken.
    EXPECT_EQ(Keys("Tab BackTab Space Enter Right Up"), "Btn+ Btn+ Btn- Btn- Btn- Btn-");
    EXPECT_TRUE(events.empty());
    skin->SetControlEnabled("Spin", true);  // the write is over
    EXPECT_EQ(Keys("Tab"), "Spin+");
}

TEST_F(SkinKeyboard, TheMarkIsDrawnInTheAccentOnlyWhileTheSurfaceHasTheFocus) {
    // Flat pictures: the accent is the Over colour (what the hover paints).
    const std::uint32_t mark = PixelFromColor(FocusMarkColour(ColorFromPixel(kOver), ColorFromPixel(kNormal)));
    ASSERT_EQ(mark, kOver);
    skin->FocusIn(SkinFocusEntry::First);  // Btn at (10, 5) - (20, 15)
    // The mark lies on the control's outer pixels: the top-left corner, the bottom row at y 14 and
    // the right column at x 19.
    EXPECT_EQ(At(10, 5), mark);
    EXPECT_EQ(At(11, 14), mark);
    EXPECT_EQ(At(19, 10), mark);
    EXPECT_EQ(At(15, 10), kNormal) << "the mark is a frame";
    const int shows = host.shows;
    skin->KeyPress(SkinKey::Tab);  // to Check
    EXPECT_EQ(At(10, 5), kNormal) << "the old mark is gone";
    EXPECT_EQ(At(25, 5), mark);
    EXPECT_GT(host.shows, shows) << "the change is shown";
    // Losing the focus erases the mark but keeps the focused control, and FocusIn with Keep draws
    // the mark again.
    skin->FocusOut();
    EXPECT_EQ(At(25, 5), kNormal);
    EXPECT_EQ(Focused(), "Check") << "remembered while the focus is elsewhere";
    skin->FocusIn(SkinFocusEntry::Keep);
    EXPECT_EQ(At(25, 5), mark);
    // Redrawn after a hover, it keeps the mark.
    skin->MouseUpdate(30, 10, false, true);
    skin->MouseUpdate(90, 55, false, true);
    EXPECT_EQ(At(30, 10), kNormal);
    EXPECT_EQ(At(25, 5), mark);
}

// The accent is kept when it shows against the background. 0x202020 on 0x222222 is too close, so
// white is used; 0xF0F0F0 on white gives black.
TEST(FocusMarkColour, FallsBackToBlackOrWhiteWhereTheAccentWouldNotShow) {
    EXPECT_EQ(FocusMarkColour(0x0000FF, 0x202020), 0x0000FFu);
    EXPECT_EQ(FocusMarkColour(0x202020, 0x222222), 0xFFFFFFu);
    EXPECT_EQ(FocusMarkColour(0xF0F0F0, 0xFFFFFF), 0x000000u);
}

// What a key does against what the equivalent click does, on two fresh surfaces each.
struct KeyClickCase {
    const char* what;
    const char* control;
    const char* keys;      // after Tab-ing to the control
    std::vector<PixelPoint> clicks;  // left clicks at these points
};

// Each case clicks on one surface, then rebuilds a fresh surface and repeats the case with keys.
class KeysLikeClicks : public SkinKeyboard, public ::testing::WithParamInterface<KeyClickCase> {
protected:
    // The state a handler can read after the event.
    std::string State() const {
        std::string s;
        for (const auto& c : skin->Controls()) {
            s += c->Name + ":" + std::to_string(c->Checked) + "," + std::to_string(c->SpinValue) + "," +
                 std::to_string(c->SliderValue) + " ";
        }
        return s;
    }
    // A move before the press, so the cursor hovers first as a real click would.
    void Click(PixelPoint p) {
        skin->MouseUpdate(p.x, p.y, false, true);
        skin->MouseUpdate(p.x, p.y, true, true);
        skin->MouseUpdate(p.x, p.y, false, true);
    }
};

TEST_P(KeysLikeClicks, FireTheSameEventsAndLeaveTheSameState) {
    const KeyClickCase& c = GetParam();
    for (const PixelPoint& p : c.clicks) Click(p);
    const std::vector<std::string> clickEvents = events;
    const std::string clickState = State();
    ASSERT_FALSE(clickEvents.empty()) << "the click did nothing: a bad case";

    events.clear();
    skin.reset();
    MakeSurface();
    skin->FocusIn(SkinFocusEntry::First);
    while (Focused() != c.control) ASSERT_TRUE(skin->KeyPress(SkinKey::Tab)) << "no stop " << c.control;
    events.clear();
    Keys(c.keys);
    EXPECT_EQ(events, clickEvents) << c.what;
    EXPECT_EQ(State(), clickState) << c.what;
    EXPECT_FALSE(skin->CapturedControl()) << "no press is left held";
}

// Down and Left both lower the spin box from 1 to 0; the second key does nothing at the minimum,
// so one click on the down arrow matches. The slider starts at 2 and runs from x 45: (58 - 45) / 4
// = 3 matches Right. For Left Down, x 49 gives 1 and x 45 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, KeysLikeClicks,
    ::testing::Values(KeyClickCase{"space on a button", "Btn", "Space", {{15, 10}}},
                      KeyClickCase{"enter on a button, twice", "Btn", "Enter Enter", {{15, 10}, {15, 10}}},
                      KeyClickCase{"space on a check box", "Check", "Space", {{30, 10}}},
                      KeyClickCase{"space twice on a check box", "Check", "Space Space", {{30, 10}, {30, 10}}},
                      KeyClickCase{"arrow to the next radio", "RadioA", "Right", {{60, 10}}},
                      KeyClickCase{"down wraps round the group", "RadioA", "Down Down", {{60, 10}, {45, 10}}},
                      // The up arrow of the spin box is its upper right 15 pixels.
                      KeyClickCase{"up on a spin box", "Spin", "Up", {{35, 32}}},
                      KeyClickCase{"down twice on a spin box", "Spin", "Down Left", {{35, 38}}},
                      // The slider runs 0..4 over 20 pixels: 4 pixels a step.
                      KeyClickCase{"right on a slider", "Slider", "Right", {{58, 34}}},
                      KeyClickCase{"left twice on a slider", "Slider", "Left Down", {{49, 34}, {45, 34}}}));

TEST_F(SkinKeyboard, ArrowsOnAReversedSliderMoveTheThumbTheWayTheyPoint) {
    // Reversed, with the value still 2.
    skin->SetSlider("Slider", 0, 4, 2, true);
    skin->FocusIn(SkinFocusEntry::Last);
    ASSERT_EQ(Focused(), "Slider");
    const int left = skin->FindControl("Slider")->ThumbArea.Rect.left;
    // Right moves the thumb right, which on a reversed slider lowers the value from 2 to 1.
    skin->KeyPress(SkinKey::Right);
    EXPECT_EQ(skin->FindControl("Slider")->SliderValue, 1);
    EXPECT_GT(skin->FindControl("Slider")->ThumbArea.Rect.left, left);
    // Assistive technology's increase is the value's.
    EXPECT_TRUE(skin->Act("Slider", SkinAction::Increase));
    EXPECT_EQ(skin->FindControl("Slider")->SliderValue, 2);
}

TEST_F(SkinKeyboard, EscapePressesCancelElseExitAndMenuOnlyAMenuButton) {
    // The two fixed names BUTTON_EXIT and BUTTON_CANCEL are what Escape looks for.
    SkinFixture::Make({"BUTTON_EXIT,0,0,10,10", "BUTTON_CANCEL,20,0,10,10", "Pick,40,0,10,10", "Plain,60,0,10,10"},
                       100, 60);
    // Escape presses BUTTON_CANCEL while it is enabled, then BUTTON_EXIT. With both disabled it is
    // not taken.
    EXPECT_TRUE(skin->KeyPress(SkinKey::Escape));
    skin->SetControlEnabled("BUTTON_CANCEL", false);
    EXPECT_TRUE(skin->KeyPress(SkinKey::Escape));
    skin->SetControlEnabled("BUTTON_EXIT", false);
    EXPECT_FALSE(skin->KeyPress(SkinKey::Escape));
    EXPECT_EQ(events, (std::vector<std::string>{"BUTTON_CANCEL", "BUTTON_EXIT"}));

    events.clear();
    skin->SetControlRole("Pick", SkinControlRole::MenuButton);
    skin->FocusIn(SkinFocusEntry::Last);  // Plain
    // The Menu key acts only when the focused control has the MenuButton role, and Act with
    // ShowMenu likewise. Each press fires the control's event.
    EXPECT_FALSE(skin->KeyPress(SkinKey::Menu));
    skin->KeyPress(SkinKey::BackTab);  // Pick
    EXPECT_TRUE(skin->KeyPress(SkinKey::Menu));
    EXPECT_TRUE(skin->Act("Pick", SkinAction::ShowMenu));
    EXPECT_FALSE(skin->Act("Plain", SkinAction::ShowMenu));
    EXPECT_EQ(events, (std::vector<std::string>{"Pick", "Pick"}));
}

TEST_F(SkinKeyboard, TheOwnersKeyHookHasTheFirstSay) {
    std::vector<SkinKey> seen;
    // The hook sees every key first, and returning true takes the key without the skin's own
    // handling. Enter is not taken by the hook, so it presses Btn.
    skin->OnKey = [&](TSkin&, SkinKey key) {
        seen.push_back(key);
        return key == SkinKey::NextPage || key == SkinKey::Space;
    };
    skin->FocusIn(SkinFocusEntry::First);
    EXPECT_TRUE(skin->KeyPress(SkinKey::NextPage));
    EXPECT_TRUE(skin->KeyPress(SkinKey::Space));
    EXPECT_TRUE(events.empty()) << "the hook took the space";
    EXPECT_TRUE(skin->KeyPress(SkinKey::Enter));
    EXPECT_EQ(events, std::vector<std::string>{"Btn"});
    EXPECT_EQ(seen.size(), 3u);
}

// Short role names used only in the test's description lines.
std::string RoleName(SkinControlRole role) {
    switch (role) {
        case SkinControlRole::Button: return "button";
        case SkinControlRole::MenuButton: return "menu button";
        case SkinControlRole::CheckBox: return "check box";
        case SkinControlRole::RadioButton: return "radio";
        case SkinControlRole::Slider: return "slider";
        case SkinControlRole::SpinBox: return "spin";
        case SkinControlRole::ProgressBar: return "progress";
        case SkinControlRole::PageTab: return "page tab";
        case SkinControlRole::Label: return "label";
    }
    return "?";
}

// One line per control: key, role, name, value, states.
std::string Line(const SkinControlInfo& i) {
    std::string s = i.Key + " " + RoleName(i.Role) + " '" + std::string(i.Name.begin(), i.Name.end()) + "'";
    if (i.HasValue) s += " " + std::to_string(i.Value) + " in " + std::to_string(i.Min) + ".." + std::to_string(i.Max);
    if (i.Checked) s += " checked";
    if (!i.Enabled) s += " disabled";
    if (i.Focused) s += " focused";
    return s;
}

// The description lists the live controls in reading order. Btn's name is its caption "Go", and
// OnDescribe can replace a name after the skin fills it. Off is listed as disabled. Caption is
// disabled because its text call set the disabled flag.
TEST_F(SkinKeyboard, DescribesTheLiveControlsInReadingOrder) {
    skin->SetControlChecked("RadioB", true);
    skin->SetControlRole("Btn", SkinControlRole::MenuButton);
    skin->OnDescribe = [](const TSkinButton& c, SkinControlInfo& info) {
        if (c.Name == "Spin") info.Name = u"Lines";
    };
    skin->FocusIn(SkinFocusEntry::First);
    std::vector<std::string> lines;
    for (const SkinControlInfo& info : skin->DescribeControls()) lines.push_back(Line(info));
    // The bar's value is its caption's percentage (50 of 0..200); the slot and the dead
    // control are not there.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Btn menu button 'Go' focused", "Check check box ''", "RadioA radio ''",
                         "RadioB radio '' checked", "Spin spin 'Lines' 1 in 0..3", "Slider slider '' 2 in 0..4",
                         "Caption label 'Speed' disabled", "Bar progress '' 25 in 0..100", "Off button '' disabled"}));
    ASSERT_TRUE(skin->DescribeControl("Bar"));
    EXPECT_EQ(skin->DescribeControl("Bar")->Text, u"25%");
    EXPECT_FALSE(skin->DescribeControl("Slot"));
    EXPECT_FALSE(skin->DescribeControl("Dead"));
    EXPECT_FALSE(skin->DescribeControl("Nothing"));
    // A level of -1 gives the bar no value in its description.
    skin->SetProgressValue("Bar", -1);
    EXPECT_FALSE(skin->DescribeControl("Bar")->HasValue) << "an unknown level has no value";
}

TEST_F(SkinKeyboard, ActionsOfAssistiveTechnologyAreRefusedWhereNoClickWouldAct) {
    // Act refuses a disabled control, a dead one, a picture slot, an unknown name, an action the
    // kind has none of, and a press on a progress bar. None of these fires.
    EXPECT_FALSE(skin->Act("Off", SkinAction::Press));
    EXPECT_FALSE(skin->Act("Dead", SkinAction::Press));
    EXPECT_FALSE(skin->Act("Slot", SkinAction::Press));
    EXPECT_FALSE(skin->Act("Nothing", SkinAction::Press));
    EXPECT_FALSE(skin->Act("Btn", SkinAction::Increase));
    EXPECT_FALSE(skin->Act("Bar", SkinAction::Press));
    EXPECT_TRUE(events.empty());
    // Accepted actions fire like clicks: the spin box goes from 1 to 2 and the check box becomes
    // checked.
    EXPECT_TRUE(skin->Act("Spin", SkinAction::Increase));
    EXPECT_TRUE(skin->Act("Check", SkinAction::Press));
    EXPECT_EQ(events, (std::vector<std::string>{"Spin", "Check"}));
    EXPECT_EQ(skin->FindControl("Spin")->SpinValue, 2);
    EXPECT_TRUE(skin->FindControl("Check")->Checked);
}

TEST_F(SkinKeyboard, TheHostLearnsWhereTheMarkWentAndGetsTheCallbacks) {
    // A host that records each key passed to ControlFocused.
    struct Recording : FakeHost {
        std::vector<std::string> focused;
        void ControlFocused(std::string_view key) override { focused.emplace_back(key); }
    } recording;
    skin.reset();
    // The fixture's skin is reset before a skin is built on the local host, so that skin attaches
    // to it.
    Build(&recording, &painter);
    ASSERT_TRUE(recording.input.keyPress && recording.input.describeControls && recording.input.act);
    recording.input.focusIn(SkinFocusEntry::First);
    EXPECT_TRUE(recording.input.keyPress(SkinKey::Tab));
    // FocusIn reports Btn, and the Tab reports Check.
    EXPECT_EQ(recording.focused, (std::vector<std::string>{"Btn", "Check"}));
    EXPECT_EQ(recording.input.describeControl("Check")->Focused, true);
    recording.input.focusOut();
    // After focusOut, the description no longer reads Focused, though the control is kept.
    EXPECT_EQ(recording.input.describeControl("Check")->Focused, false);
    // The local host dies at the end of the test body, before the fixture's destructor would reset
    // the skin, so the skin goes first here.
    skin.reset();
}

}  // namespace
}  // namespace quelvard
