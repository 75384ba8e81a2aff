// SPDX-License-Identifier: GPL-3.0-or-later
// State pictures cut down to the parts the live controls read: they draw exactly as the
// whole pictures, and hold less.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/picture_parts.h"
#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// A picture whose every pixel tells its place and its picture apart.
TBitmap Pattern(int w, int h, std::uint32_t salt) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, 0xFF000000u | ((salt + static_cast<std::uint32_t>(x * 131 + y * 7919)) & 0xFFFFFFu));
    return b;
}

TEST(PictureParts, KeptRectanglesReadAsTheWholePictureAndNothingElseIsHeld) {
    const TBitmap whole = Pattern(40, 30, 5);
    TPictureParts parts{TBitmap(whole)};
    ASSERT_TRUE(parts.IsWhole());
    // Two overlapping (kept as one), one reaching out of the picture, one empty.
    parts.KeepOnly({TRect{2, 2, 10, 8}, TRect{8, 6, 14, 12}, TRect{35, 25, 50, 40}, TRect{20, 20, 20, 25}});
    EXPECT_FALSE(parts.IsWhole());
    EXPECT_EQ(parts.Whole(), nullptr);
    ASSERT_EQ(parts.Pieces().size(), 2u);
    int held = 0;
    for (const auto& p : parts.Pieces()) held += p.Pixels.Width() * p.Pixels.Height();
    EXPECT_EQ(held, 12 * 10 + 5 * 5);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool kept = (x >= 2 && x < 14 && y >= 2 && y < 12) || (x >= 35 && y >= 25);
            ASSERT_EQ(parts.Pixel(x, y), kept ? whole.Pixel(x, y) : 0xFF000000u) << x << "," << y;
        }
    // A paste across kept and dropped pixels copies the kept ones and leaves the rest.
    TBitmap dst(40, 30, 0xFFABCDEFu);
    PasteArea(dst, &parts, TRect{0, 0, 40, 30});
    EXPECT_EQ(dst.Pixel(3, 3), whole.Pixel(3, 3));
    EXPECT_EQ(dst.Pixel(20, 20), 0xFFABCDEFu);
    EXPECT_EQ(dst.Pixel(39, 29), whole.Pixel(39, 29));
    // Writes land only where something is kept, at the right place.
    parts.CopyFromOrigin(TBitmap(20, 20, 0xFF00FF00u), TRect{10, 10, 30, 30});
    EXPECT_EQ(parts.Pixel(12, 11), 0xFF00FF00u);
    EXPECT_EQ(parts.Pixel(9, 11), whole.Pixel(9, 11));
    EXPECT_EQ(parts.Pixel(20, 20), 0xFF000000u);
    const TBitmap cut = parts.Cut(TRect{11, 9, 16, 13});
    EXPECT_EQ(cut.Pixel(0, 0), whole.Pixel(11, 9));
    EXPECT_EQ(cut.Pixel(1, 2), 0xFF00FF00u);
    EXPECT_EQ(cut.Pixel(4, 0), 0xFF000000u);
}

TEST(PictureParts, MergingReachesRectanglesThatOnlyTheMergedHullOverlaps) {
    // a and b overlap; their hull reaches c, which neither touches.
    const std::vector<TRect> merged =
        MergedRects({TRect{0, 0, 10, 2}, TRect{8, 0, 12, 20}, TRect{0, 15, 3, 18}, TRect{30, 30, 31, 31}});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_TRUE((merged[0] == TRect{0, 0, 12, 20} && merged[1] == TRect{30, 30, 31, 31}) ||
                (merged[1] == TRect{0, 0, 12, 20} && merged[0] == TRect{30, 30, 31, 31}));
}

class CutSkin : public SkinFixture {
protected:
    static constexpr int kW = 160, kH = 60;
    void SetUp() override {
        Make({"Button,4,4,20,12", "Toggle,30,4,20,12", "Spin,60,4,30,24", "Slider,4,30,60,10",
              "Progress,70,34,40,8", "Linked,120,4,16,16", "Area,120,30,30,20", "Hidden,100,4,10,10",
              "Over1,4,46,20,10", "Over2,20,48,20,10", "Own,140,4,10,10"},
             kW, kH);
        folder.WriteBitmap("n.bmp", Pattern(kW, kH, 1));
        folder.WriteBitmap("o.bmp", Pattern(kW, kH, 2));
        folder.WriteBitmap("d.bmp", Pattern(kW, kH, 3));
        folder.WriteBitmap("x.bmp", Pattern(kW, kH, 4));
        folder.WriteBitmap("own.bmp", Pattern(10, 20, 5));
        folder.WriteBitmap("own-over.bmp", Pattern(10, 20, 6));
        Rebuild();
        s_folder = folder.Folder();
        SetUp(*skin);
        twin = std::make_unique<TSkin>(folder.Folder(), "s.ini", 0, 0, &twinHost, &twinPainter,
                                      [](TSkin&, TSkinButton&) {});  // as the fixture's skin
        SetUp(*twin);
        skin->KeepControlPartsOnly();
    }
    static void SetUp(TSkin& s) {
        s.SetControlGroup("Toggle", -1);
        s.SetSpin("Spin", 0, 10, 5, true, u"5");
        s.SetSlider("Slider", 0, 100, 30, false);
        s.SetProgress("Progress", 0, 100, 40, 20, false, false);
        s.LinkControlArea("Linked", "Area");
        s.FindControl("Hidden")->Live = false;
        s.SetStatePictures("Own", s_folder, "own.bmp", "own-over.bmp", "own-over.bmp", TRect{150, 4, 160, 24}, "");
    }
    void Both(const std::function<void(TSkin&)>& step) {
        step(*skin);
        step(*twin);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(skin->BackBuffer()->Pixel(x, y), twin->BackBuffer()->Pixel(x, y)) << x << "," << y;
    }
    static inline std::string s_folder;
    FakeHost twinHost;
    RecordingPainter twinPainter;
    std::unique_ptr<TSkin> twin;
};

TEST_F(CutSkin, DrawsEveryStateExactlyAsTheWholePictures) {
    int held = 0;
    for (const TPictureParts* p : {skin->NormalImage(), skin->OverImage(), skin->DownImage(), skin->DisableImage()}) {
        ASSERT_NE(p, nullptr);
        for (const auto& piece : p->Pieces()) held += piece.Pixels.Width() * piece.Pixels.Height();
    }
    EXPECT_LT(held, 4 * kW * kH / 2);  // well under half of the whole pictures
    // Where a control shows its own pictures, nothing of the surface's is kept.
    EXPECT_EQ(skin->OverImage()->Pixel(155, 10), 0xFF000000u);
    const std::vector<std::function<void(TSkin&)>> steps = {
        [](TSkin& s) { s.RedrawAll(); },
        [](TSkin& s) { s.MouseUpdate(10, 8, false, true); },   // hover the button
        [](TSkin& s) { s.MouseUpdate(10, 8, true, true); },    // press it
        [](TSkin& s) { s.MouseUpdate(125, 8, false, true); },  // hover the linked control
        [](TSkin& s) { s.MouseUpdate(125, 8, true, true); },
        [](TSkin& s) { s.MouseUpdate(125, 8, false, true); },
        [](TSkin& s) { s.MouseUpdate(65, 8, true, true); },    // spin up
        [](TSkin& s) { s.MouseUpdate(65, 8, false, true); },
        [](TSkin& s) { s.SetSliderValue("Slider", 80); },
        [](TSkin& s) { s.SetProgressValue("Progress", 90); },
        [](TSkin& s) { s.SetControlChecked("Toggle", true); },
        [](TSkin& s) { s.SetControlEnabled("Button", false); },
        [](TSkin& s) { s.MouseUpdate(144, 8, false, true); },  // a control with its own pictures
        [](TSkin& s) { s.MouseUpdate(144, 8, true, true); },
        [](TSkin& s) { s.MouseUpdate(10, 50, false, true); },  // overlapping controls
        [](TSkin& s) { s.MouseUpdate(30, 52, false, true); },
        [](TSkin& s) { s.SetControlsEnabled(std::vector<const char*>{"Over1", "Over2", "Spin", "Slider"}.data(), 4, false); },
        [](TSkin& s) { s.RedrawAll(); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Both(steps[i]);
    }
}

TEST_F(CutSkin, ARestoredSurfaceIsCutAgainAndStillDrawsAsTheWholePictures) {
    skin->ReleasePictures();
    skin->RestorePictures();
    ASSERT_FALSE(skin->OverImage()->IsWhole());
    twin->RedrawAll();  // as the restore did
    Both([](TSkin& s) { s.SetControlChecked("Toggle", true); });
    Both([](TSkin& s) { s.MouseUpdate(10, 8, true, true); });
}

}  // namespace
}  // namespace quelvard
