// SPDX-License-Identifier: GPL-3.0-or-later
// Releasing a surface's pictures while it is hidden and restoring them: what comes back is
// what a surface that never let go would show, and a picture that no longer decodes leaves
// the surface released.
#include <gtest/gtest.h>

#include <cstring>

#include "skin/picture_error.h"
#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Builds, in SetUp, a 120 by 40 skin with a picture slot, a control set to group -1, a caption
// control, a radio, and a control with its own state pictures, and then shows slot.bmp in the
// slot. Change applies one fixed set of edits to any skin. Pixels flattens the back buffer row by
// row, so a skin that released and restored its pictures, or one built with Pictures::WhenShown,
// can be compared with a twin that never let go. Each twin repeats the setup calls in the same
// order so that both skins reach the same state before Change.
class SkinPictures : public SkinFixture {
protected:
    void SetUp() override {
        folder.WriteFlat("slot.bmp", 4, 4, 0xFF123456);
        folder.WriteFlat("slot2.bmp", 4, 4, 0xFF654321);
        folder.WriteFlat("own.bmp", 30, 30, 0xFF00AA00);
        folder.WriteFlat("own-over.bmp", 30, 30, 0xFF00BB00);
        // Own sits at (100,20) with size 8 by 8, and its own pictures are 30 by 30, so they are
        // cut to the rectangle given in SetOwnPictures.
        Make({"Slot,2,2,4,4", "Box,10,10,10,10", "Label,30,10,40,10", "Radio,80,10,10,10", "Own,100,20,8,8"}, 120, 40);
        SetOwnPictures(*skin, folder.Folder());
        skin->SetPictureSlot("Slot");
        skin->SetControlGroup("Box", -1);
        skin->ShowSlotPicture("Slot", folder.Folder(), "slot.bmp");
    }
    static void SetOwnPictures(TSkin& s, const std::string& folderName) {
        // Own's pictures go into the rectangle x 100 to 120, y 20 to 40. The Over and Down states
        // share one file.
        s.SetStatePictures("Own", folderName, "own.bmp", "own-over.bmp", "own-over.bmp", TRect{100, 20, 120, 40}, "");
    }
    // The same changes on any skin, released or not.
    static void Change(TSkin& s, const std::string& folderName) {
        s.SetControlChecked("Box", true);
        s.SetControlText("Label", u"caption", 0, 9, 0x00FF00, true, false, TRect{});
        s.SetControlEnabled("Radio", false);
        s.ShowSlotPicture("Slot", folderName, "slot2.bmp");
        s.RedrawAll();
    }
    // Row-major order, so two buffers of equal size compare position by position.
    std::vector<std::uint32_t> Pixels(const TSkin& s) const {
        const TBitmap* b = s.BackBuffer();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x) pixels.push_back(b->Pixel(x, y));
        return pixels;
    }
};

TEST_F(SkinPictures, ReleasedSurfaceKeepsItsStateAndComesBackAsIfItNeverLetGo) {
    // (15, 15) is inside Box, so the release happens while Box is hovered; the twin is never
    // hovered.
    skin->MouseUpdate(15, 15, false, true);  // hovered when it goes
    const int releases = host.releases;
    skin->ReleasePictures();
    EXPECT_TRUE(skin->PicturesReleased());
    EXPECT_EQ(skin->NormalImage(), nullptr);
    EXPECT_EQ(skin->BackBuffer(), nullptr);
    EXPECT_EQ(skin->FindControl("Own")->NormalPicture, nullptr);  // the controls' own pictures too
    // The host is counted as letting go of the buffer before the memory is freed, so the window
    // never shows freed pixels.
    EXPECT_EQ(host.releases, releases + 1);  // the window stops showing the memory first
    const int shows = host.shows;
    // While the pictures are released, state changes are kept but nothing is shown.
    Change(*skin, folder.Folder());  // every operation works while nothing is drawn
    EXPECT_EQ(host.shows, shows);
    EXPECT_TRUE(skin->GetControlChecked("Box"));

    skin->RestorePictures();
    EXPECT_FALSE(skin->PicturesReleased());
    EXPECT_GT(host.shows, shows);

    FakeHost otherHost;
    RecordingPainter otherPainter;
    // The twin gets its own host and painter, so its draws do not touch the counts checked above.
    TSkin twin(folder.Folder(), "s.ini", 0, 0, &otherHost, &otherPainter, {});
    twin.SetPictureSlot("Slot");
    twin.SetControlGroup("Box", -1);
    twin.ShowSlotPicture("Slot", folder.Folder(), "slot.bmp");
    SetOwnPictures(twin, folder.Folder());
    Change(twin, folder.Folder());
    // After the restore, the released skin must match the twin pixel for pixel, including the
    // later slot picture.
    EXPECT_EQ(Pixels(*skin), Pixels(twin));
    EXPECT_EQ(At(3, 3), 0xFF654321u);  // the latest slot picture
    EXPECT_NE(skin->FindControl("Own")->NormalPicture, nullptr);
    EXPECT_EQ(At(101, 21), 0xFF00AA00u);  // drawn from the control's own picture
}

TEST_F(SkinPictures, APictureThatNoLongerDecodesLeavesTheSurfaceReleasedUntilItIsMended) {
    skin->ReleasePictures();
    // Restoring reads the pictures from disk again, so damaging o.bmp after the release makes the
    // restore fail.
    folder.WriteText("o.bmp", "not a picture");
    // After a failed restore the surface stays released, with no back buffer.
    EXPECT_THROW(skin->RestorePictures(), PictureError);
    EXPECT_TRUE(skin->PicturesReleased());
    EXPECT_EQ(skin->BackBuffer(), nullptr);

    // The slot's latest picture is read again at restore, so damaging it also blocks the restore.
    folder.WriteText("slot2.bmp", "damaged");  // a slot picture counts too
    folder.WriteFlat("o.bmp", 120, 40, kOver);
    skin->ShowSlotPicture("Slot", folder.Folder(), "slot2.bmp");
    EXPECT_THROW(skin->RestorePictures(), PictureError);
    EXPECT_TRUE(skin->PicturesReleased());

    // Once both files decode, the restore succeeds and shows the latest slot picture.
    folder.WriteFlat("slot2.bmp", 4, 4, 0xFF654321);
    skin->RestorePictures();
    EXPECT_EQ(At(3, 3), 0xFF654321u);
    EXPECT_EQ(At(50, 30), kNormal);
}

TEST_F(SkinPictures, ASurfaceBuiltForItsFirstShowingReadsOnlyWhatItNeedsAndThenDrawsTheSame) {
    FakeHost laterHost;
    RecordingPainter laterPainter;
    // Built with WhenShown, the surface starts released and reads its remaining pictures at its
    // first RestorePictures.
    TSkin later(folder.Folder(), "s.ini", 0, 0, &laterHost, &laterPainter, {}, TSkin::Pictures::WhenShown);
    EXPECT_TRUE(later.PicturesReleased());
    EXPECT_EQ(later.NormalImage(), nullptr);
    EXPECT_EQ(later.BackBuffer(), nullptr);
    EXPECT_EQ(laterHost.shows, 0);
    // The host still gets the surface's position and size, taken from the Normal picture, even
    // though nothing is shown yet.
    EXPECT_EQ(laterHost.surface, (PixelRect{0, 0, 120, 40}));  // placed at its size
    EXPECT_EQ(later.SurfaceWidth(), 120);
    // Control colours are sampled at construction, so they match a skin that loaded everything at
    // once.
    for (const auto& c : skin->Controls()) {  // the colours come from the Normal picture
        EXPECT_EQ(later.FindControl(c->Name)->BackColor, c->BackColor) << c->Name;
        EXPECT_EQ(later.FindControl(c->Name)->TextColor, c->TextColor) << c->Name;
    }
    later.SetPictureSlot("Slot");
    later.SetControlGroup("Box", -1);
    later.ShowSlotPicture("Slot", folder.Folder(), "slot.bmp");
    SetOwnPictures(later, folder.Folder());
    Change(later, folder.Folder());
    Change(*skin, folder.Folder());
    later.RestorePictures();
    EXPECT_EQ(Pixels(later), Pixels(*skin));
}

TEST_F(SkinPictures, APictureDamagedBeforeTheFirstShowingIsFoundThere) {
    folder.WriteText("d.bmp", "not a picture");
    FakeHost laterHost;
    RecordingPainter laterPainter;
    TSkin later(folder.Folder(), "s.ini", 0, 0, &laterHost, &laterPainter, {}, TSkin::Pictures::WhenShown);
    // d.bmp is read only at the first restore, which is where its damage shows up.
    EXPECT_THROW(later.RestorePictures(), PictureError);
    EXPECT_TRUE(later.PicturesReleased());
    // The Normal picture is read during construction even with WhenShown, so damaging it makes the
    // constructor throw.
    folder.WriteText("n.bmp", "not a picture");  // the Normal picture is read at once
    EXPECT_THROW(TSkin(folder.Folder(), "s.ini", 0, 0, &laterHost, &laterPainter, {}, TSkin::Pictures::WhenShown),
                 PictureError);
}

}  // namespace
}  // namespace quelvard
