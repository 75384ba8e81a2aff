// SPDX-License-Identifier: GPL-3.0-or-later
// The control-access operations and their redraw rules.
#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Five controls on a 60 x 20 surface. Each entry reads name, left, top, width, height:
// "Lbl,0,10,30,10" is the rectangle (0,10)-(30,20). A, B and C sit side by side on the top row,
// ten pixels apart.
class SkinAccess : public SkinFixture {
protected:
    void SetUp() override {
        Make({"A,0,0,10,10", "B,10,0,10,10", "C,20,0,10,10", "Spin,30,0,30,10", "Lbl,0,10,30,10"}, 60, 20);
    }
};

TEST_F(SkinAccess, CaptionRedrawsOnlyWhenItChanges) {
    // The first caption draws its text once through the painter and shows the buffer once.
    skin->SetControlCaption("Lbl", u"Hello");
    EXPECT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(host.shows, 1);
    // Setting the same caption again draws nothing and shows nothing, so both counts stay at 1.
    skin->SetControlCaption("Lbl", u"Hello");
    EXPECT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(host.shows, 1);
}

TEST_F(SkinAccess, SetControlTextKeepsColourRectAndEnabledWhenAsked) {
    TSkinButton* lbl = skin->FindControl("Lbl");
    // The colour the label already has, before any SetControlText call.
    const TColor sampled = lbl->TextColor;
    // A colour of -1 and an empty rectangle keep the current colour and the control's own
    // rectangle, (0,10)-(30,20). The sixth argument is the disabled flag and the seventh sets
    // WordWrap.
    skin->SetControlText("Lbl", u"x", 0, 12, -1, false, true, TRect{});
    EXPECT_EQ(lbl->TextColor, sampled);
    EXPECT_EQ(lbl->TextRect, (TRect{0, 10, 30, 20}));
    EXPECT_EQ(lbl->FontSize, 12);
    EXPECT_TRUE(lbl->WordWrap);
    // An explicit colour and a non-empty rectangle replace both. Disabled true clears Enabled.
    skin->SetControlText("Lbl", u"x", 0, 12, 0x123456, true, false, TRect{1, 1, 5, 2});
    EXPECT_EQ(lbl->TextColor, 0x123456u);
    EXPECT_EQ(lbl->TextRect, (TRect{1, 1, 5, 2}));
    EXPECT_FALSE(lbl->Enabled);
    skin->SetControlText("Lbl", u"x", 0, 12, -1, false, false, TRect{3, 3, 3, 9});  // zero width: kept
    EXPECT_FALSE(lbl->Enabled);  // disabled = false leaves it disabled
    EXPECT_EQ(lbl->TextRect, (TRect{1, 1, 5, 2}));
    skin->SetControlText(nullptr, u"x", 0, 8, -1, false, false, TRect{});  // ignored
    // The painter's list is empty after every SetControlText call in this test, not only after the
    // null one.
    EXPECT_TRUE(painter.draws.empty());  // no redraw
}

TEST_F(SkinAccess, TextThatNeverReactsIsALabelUnlessTheOwnerSaidOtherwise) {
    // Lbl is disabled through its text call and so reads as a Label. A was given the MenuButton
    // role first, so the same call leaves it a MenuButton. B stays enabled and stays a Button.
    skin->SetControlText("Lbl", u"Repeat", 0, 8, -1, true, false, TRect{});
    skin->SetControlRole("A", SkinControlRole::MenuButton);
    skin->SetControlText("A", u"Menu", 0, 8, -1, true, false, TRect{});
    skin->SetControlText("B", u"OK", 0, 8, -1, false, false, TRect{});
    EXPECT_EQ(skin->DescribeControl("Lbl")->Role, SkinControlRole::Label);
    EXPECT_EQ(skin->DescribeControl("A")->Role, SkinControlRole::MenuButton);
    EXPECT_EQ(skin->DescribeControl("B")->Role, SkinControlRole::Button);
}

TEST_F(SkinAccess, RadioGroupKeepsOneChecked) {
    const char* group[] = {"A", "B", "C"};
    // Group 1 makes all three controls radios in one group.
    skin->SetControlsGroup(group, 3, 1);
    // Checking each in turn leaves only the last one, C, checked.
    skin->SetControlsChecked(group, 3, true);
    EXPECT_FALSE(skin->GetControlChecked("A"));
    EXPECT_FALSE(skin->GetControlChecked("B"));
    EXPECT_TRUE(skin->GetControlChecked("C"));
    skin->SetControlChecked("C", false);  // a radio is unchecked only by checking another
    EXPECT_TRUE(skin->GetControlChecked("C"));
    // C lies at x 20..30 and is drawn Down; A is drawn Normal.
    EXPECT_EQ(At(25, 5), kDown);
    EXPECT_EQ(At(5, 5), kNormal);
}

TEST_F(SkinAccess, CheckBoxFollowsAndShows) {
    // Group -1 makes a check box, the Toggle kind.
    skin->SetControlGroup("A", -1);
    skin->SetControlChecked("A", true);
    // Checked is mirrored into Area.Down, so the box draws Down with no cursor over it.
    EXPECT_TRUE(skin->FindControl("A")->Area.Down);
    EXPECT_EQ(At(5, 5), kDown);
    const int shows = host.shows;
    skin->SetControlChecked("A", true);  // unchanged: no redraw
    EXPECT_EQ(host.shows, shows);
    skin->SetControlChecked("A", false);
    EXPECT_EQ(At(5, 5), kNormal);
}

TEST_F(SkinAccess, SpinValueClampsAndShows) {
    // Range 0..10, starting at 5. With the flag true and empty text, the caption follows the
    // number; with false, the given text becomes the caption.
    skin->SetSpin("Spin", 0, 10, 5, true, u"");
    // 99 clamps to the maximum of 10, and the caption and the last text drawn become "10".
    skin->SetSpinValue("Spin", 99, u"");
    EXPECT_EQ(skin->FindControl("Spin")->SpinValue, 10);
    EXPECT_EQ(skin->FindControl("Spin")->Caption, u"10");
    ASSERT_FALSE(painter.draws.empty());
    EXPECT_EQ(painter.draws.back().text, u"10");
    // -4 clamps to the minimum of 0.
    skin->SetSpinValue("Spin", -4, u"");
    EXPECT_EQ(skin->FindControl("Spin")->SpinValue, 0);
    skin->SetSpin("Spin", 0, 10, 5, false, u"five");
    EXPECT_EQ(skin->FindControl("Spin")->Caption, u"five");
}

TEST_F(SkinAccess, OperationsForAnotherKindChangeNothing) {
    skin->SetSpin("Spin", 0, 10, 5, true, u"");
    // Slider and progress setters on a spin box leave their values at -1.
    skin->SetSliderValue("Spin", 7);
    skin->SetProgressValue("Spin", 7);
    EXPECT_EQ(skin->FindControl("Spin")->SliderValue, -1);
    EXPECT_EQ(skin->FindControl("Spin")->ProgressValue, -1);
    // A spin setter on a plain button changes nothing either, and no call in this test shows the
    // buffer.
    skin->SetSpinValue("A", 3, u"t");
    EXPECT_EQ(skin->FindControl("A")->SpinValue, -1);
    EXPECT_EQ(host.shows, 0);
}

TEST_F(SkinAccess, UnknownNamesDoNothing) {
    skin->SetControlCaption("Nope", u"x");
    skin->SetControlEnabled("Nope", false);
    skin->SetSwatchColor("Nope", 1);
    skin->SetStatePictures("Nope", folder.Folder(), "n.bmp", "o.bmp", "d.bmp", TRect{0, 0, 2, 2}, "");
    EXPECT_EQ(host.shows, 0);
    EXPECT_FALSE(skin->GetControlChecked("Nope"));
    const char* names[] = {"A", "B", "C"};
    // IndexOfName compares case-sensitively, so "b" is not found and gives -1.
    EXPECT_EQ(TSkin::IndexOfName("B", names, 3), 1);
    EXPECT_EQ(TSkin::IndexOfName("b", names, 3), -1);
}

TEST_F(SkinAccess, NullEntriesInNameListsAreSkipped) {
    // The null entry sits at index 1. It is skipped by every list operation, but positions still
    // count, so B is at index 2.
    const char* names[] = {"A", nullptr, "B"};
    skin->SetControlsGroup(names, 3, -1);
    EXPECT_EQ(skin->FindControl("B")->Kind, TControlKind::Toggle);
    skin->SetControlsChecked(names, 3, true);
    EXPECT_TRUE(skin->GetControlChecked("A"));
    EXPECT_TRUE(skin->GetControlChecked("B"));
    skin->SetControlsEnabled(names, 3, false);
    EXPECT_FALSE(skin->FindControl("A")->Enabled);
    EXPECT_FALSE(skin->FindControl("B")->Enabled);
    EXPECT_EQ(TSkin::IndexOfName("B", names, 3), 2);
}

TEST_F(SkinAccess, PictureSlotIsNeitherDrawnNorHit) {
    // A hover over a picture slot sets no Over flag, and a full redraw leaves its pixels at the
    // Normal picture.
    skin->SetPictureSlot("A");
    skin->MouseUpdate(5, 5, false, true);
    EXPECT_FALSE(skin->FindControl("A")->Area.Over);
    skin->RedrawAll();
    EXPECT_EQ(At(5, 5), kNormal);
}

TEST_F(SkinAccess, RedrawAllShowsWithForce) {
    skin->RedrawAll();
    EXPECT_EQ(host.shows, 1);
    // ShowBuffer(false) shows only when something was drawn since the last showing. Nothing was,
    // so the count stays at 1.
    skin->ShowBuffer(false);  // nothing drawn since
    EXPECT_EQ(host.shows, 1);
}

}  // namespace
}  // namespace quelvard
