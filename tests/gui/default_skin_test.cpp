// SPDX-License-Identifier: GPL-3.0-or-later
// The generated default skin set, read by the skin engine (`quelvard-skin check` covers the
// inventory, the pictures and the control bounds): the sizes that tie surfaces and pictures
// together, the window shape, and the artwork properties the engine relies on (near-white
// swatch areas, a thumb that fits every slider, the mouse pictures lighting the right
// button, captions legible on their sampled background, states that differ).

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "core/ini_file.h"
#include "skin/picture_loader.h"
#include "skin/skin.h"

namespace quelvard {
namespace {

// The directory string already ends with a separator, so file names are appended directly, as in
// kSkins + "BatteryState0.bmp".
const std::string kSkins = QUELVARD_SKIN_DIR;  // ends with a separator

class RegionHost : public SkinHost {
public:
    std::vector<PixelRect> region;
    // Starts true, so a later check that it is false shows the skin really passed a
    // non-rectangular shape.
    bool rectangular = true;
    PixelPoint CursorPosition() override { return {}; }
    bool IsForeground() override { return true; }
    bool PrimaryButtonDown() override { return false; }
    bool CursorOverSurface() override { return true; }
    void MoveWindowBy(int, int) override {}
    void SetWindowRegion(const std::vector<PixelRect>& r, bool rect) override { region = r, rectangular = rect; }
    void PlaceSurface(int, int, int, int) override {}
    void ShowBuffer(const PixelBufferView&, const PixelRect&) override {}
    void StartHoverTimer(int) override {}
    void StopHoverTimer() override {}
    // A point is inside if any recorded rectangle holds it, with left and top inclusive and right
    // and bottom exclusive. For example, {0,0,10,10} contains (9,9) but not (10,0). With an empty
    // region nothing is inside.
    bool Contains(int x, int y) const {
        for (const PixelRect& r : region)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    }
};

// Builds the skin at origin 0,0. The host is null by default for tests that only read controls and
// pictures.
std::unique_ptr<TSkin> Load(std::string_view file, SkinHost* host = nullptr) {
    return std::make_unique<TSkin>(kSkins, file, 0, 0, host, nullptr, nullptr);
}

std::unique_ptr<TBitmap> Picture(const std::string& name) { return LoadPicture(kSkins + name); }

// Weights red 3, green 6 and blue 1 in tenths on a 0xRRGGBB pixel. White gives (765+1530+255)/10 =
// 255 and black gives 0.
int Luminance(std::uint32_t p) { return (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10; }

// Mean absolute difference of two pictures inside r (each read at r's coordinates).
double Difference(const TBitmap& a, const TBitmap& b, const TRect& r) {
    // Adds the absolute difference of each of the three low bytes at every pixel of r, then
    // divides by three times the area. The result is the mean per-channel difference, from 0 to
    // 255. r must not be empty.
    double sum = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            for (int shift : {0, 8, 16})
                sum += std::abs(int((a.Pixel(x, y) >> shift) & 0xFF) - int((b.Pixel(x, y) >> shift) & 0xFF));
    return sum / (3.0 * r.Width() * r.Height());
}

// The frame's size is pinned first, so a changed frame fails here on its own. Then each page skin
// must match the frame's "Page position" control exactly.
TEST(DefaultSkinTest, PagesFillThePagePositionOfTheFrame) {
    const auto frame = Load("skin_config.ini");
    ASSERT_EQ(frame->NormalImage()->Width(), 739);
    ASSERT_EQ(frame->NormalImage()->Height(), 484);
    const TRect page = frame->FindControl("Page position")->Area.Rect;
    for (const char* file : {"skin_home_control.ini", "skin_button_control.ini", "skin_adv_control.ini",
                             "skin_dpi_control.ini"}) {
        const auto skin = Load(file);
        EXPECT_EQ(skin->NormalImage()->Width(), page.Width()) << file;
        EXPECT_EQ(skin->NormalImage()->Height(), page.Height()) << file;
    }
}

TEST(DefaultSkinTest, WindowsHaveRoundedCorners) {
    for (const char* file : {"skin_config.ini", "skin_message.ini", "skin_macro_manager.ini"}) {
        SCOPED_TRACE(file);
        RegionHost host;
        const auto skin = Load(file, &host);
        ASSERT_TRUE(skin->SetWindowRegion(0xFFFFFF));
        ASSERT_FALSE(host.rectangular);
        const int w = skin->NormalImage()->Width(), h = skin->NormalImage()->Height();
        // The four corner pixels must lie outside the shape while the four edge midpoints lie
        // inside, which is what rounded rather than square corners give.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_FALSE(host.Contains(x, y));
        for (auto [x, y] : {std::pair{w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}, {0, h / 2}}) EXPECT_TRUE(host.Contains(x, y));
    }
}

TEST(DefaultSkinTest, FixedPicturesMatchTheAreasTheyAreShownIn) {
    const auto frame = Load("skin_config.ini");
    // Each battery picture must have exactly the size of the BatteryImage control it is drawn
    // into.
    const TRect slot = frame->FindControl("BatteryImage")->Area.Rect;
    for (const char* name : {"BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState3.bmp", "BatteryState6.bmp"}) {
        const auto picture = Picture(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->Width(), slot.Width()) << name;
        EXPECT_EQ(picture->Height(), slot.Height()) << name;
    }
    const auto page = Load("skin_button_control.ini");
    const TRect area = page->FindControl("MouseImage")->Area.Rect;
    // Mouse pictures 0 through 13, fourteen in all, must each match the MouseImage area.
    for (int j = 0; j <= 13; ++j) {
        const auto picture = Picture("MouseImage\\MouseImage" + std::to_string(j) + ".jpg");
        ASSERT_NE(picture, nullptr) << j;
        EXPECT_EQ(picture->Width(), area.Width());
        EXPECT_EQ(picture->Height(), area.Height());
    }
}

TEST(DefaultSkinTest, MousePictureJLightsButtonJWhereItsAreaIs) {
    const auto page = Load("skin_button_control.ini");
    const TRect area = page->FindControl("MouseImage")->Area.Rect;
    const auto plain = Picture("MouseImage\\MouseImage0.jpg");
    for (int j = 1; j <= 13; ++j) {
        SCOPED_TRACE(j);
        const auto lit = Picture("MouseImage\\MouseImage" + std::to_string(j) + ".jpg");
        // The BtnExt rectangle is in page coordinates. Shifting it by the MouseImage area's origin
        // reads it in the picture's own coordinates. For example, a left of 300 with an area left
        // of 250 gives picture x 50.
        TRect ext = page->FindControl("BtnExt" + std::to_string(j))->Area.Rect;
        ext = {ext.left - area.left, ext.top - area.top, ext.right - area.left, ext.bottom - area.top};
        // Picture j must differ from the plain picture by a mean of over 20 inside button j's
        // area.
        EXPECT_GT(Difference(*plain, *lit, ext), 20.0);
        // Far from the button (the palm), the pictures agree up to the JPEG noise.
        const TRect palm{area.Width() / 2 - 8, area.Height() * 3 / 4 - 8, area.Width() / 2 + 8, area.Height() * 3 / 4 + 8};
        // Pictures 8 and 9 are left out of the palm comparison. Every other lit picture must stay
        // within a mean difference of 4 there.
        if (j != 8 && j != 9) {
            EXPECT_LT(Difference(*plain, *lit, palm), 4.0);
        }
    }
}

TEST(DefaultSkinTest, TheThumbFitsEverySliderTrack) {
    const auto thumb = Picture("scroll_arrow_down.bmp");
    ASSERT_NE(thumb, nullptr);
    const std::map<std::string, std::vector<std::string>> sliders = {
        {"skin_adv_control.ini", {"Slider Pointer Speed", "Slider Double Click Speed", "Scroll speed",
                                  "Slider Pointer Visibility"}},
        {"skin_dpi_control.ini", {"Light", "Breath Speed"}}};
    for (const auto& [file, names] : sliders) {
        const auto skin = Load(file);
        for (const std::string& name : names) {
            const TRect r = skin->FindControl(name)->Area.Rect;
            // Half the thumb's width must be less than the track's width, and its whole height
            // must fit the track's height.
            EXPECT_LT(thumb->Width() / 2, r.Width()) << name;
            EXPECT_LE(thumb->Height(), r.Height()) << name;
        }
    }
    // Both dials must be round sector hit areas with a sweep of 270 degrees, give or take one.
    const auto dpi = Load("skin_dpi_control.ini");
    for (const char* dial : {"Light", "Breath Speed"}) {
        const THitArea& a = dpi->FindControl(dial)->Area;
        EXPECT_TRUE(a.Round && a.Sector) << dial;
        EXPECT_NEAR(a.Sweep, 270.0, 1.0) << dial;
    }
}

TEST(DefaultSkinTest, SwatchAreasAreNearWhiteSoTheyTakeTheColour) {
    const std::map<std::string, std::vector<std::string>> swatches = {
        {"skin_button_control.ini", {"BreathLightColor"}},
        {"skin_dpi_control.ini", {"BreathLightColor", "DPIColor1", "DPIColor6"}}};
    for (const auto& [file, names] : swatches) {
        const auto skin = Load(file);
        for (const std::string& name : names) {
            const TRect r = skin->FindControl(name)->Area.Rect;
            // Counts pixels whose red, green and blue are each above 224.
            int white = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const std::uint32_t p = skin->NormalImage()->Pixel(x, y);
                    white += ((p >> 16) & 0xFF) > 224 && ((p >> 8) & 0xFF) > 224 && (p & 0xFF) > 224;
                }
            // Doubling the count against the area requires strictly more than half of the swatch
            // to be near white.
            EXPECT_GT(white * 2, r.Width() * r.Height()) << name;
        }
    }
}

TEST(DefaultSkinTest, SampledTextColoursAreLegible) {
    // Controls whose caption colour is the complement of the artwork under their centre.
    const std::map<std::string, std::vector<std::string>> controls = {
        {"skin_adv_control.ini", {"Spin Pointer Speed", "Spin Double Click Speed", "Spin scroll speed"}},
        {"skin_macro_manager.ini", {"Caption Macro Select", "Caption Key Sequence"}},
        {"skin_combo.ini", {"Caption Single Key"}},
        {"skin_fire_button.ini", {"btn"}},
        {"skin_select_macro.ini", {"Macro", "Caption Macro Select"}}};
    for (const auto& [file, names] : controls) {
        const auto skin = Load(file);
        for (const std::string& name : names) {
            const TSkinButton* c = skin->FindControl(name);
            // The difference is signed: the caption must be brighter than its background by more
            // than 150. White on black gives 255 - 0 = 255 and passes, while black on white gives
            // -255 and fails.
            const int contrast = Luminance(PixelFromColor(c->TextColor)) - Luminance(PixelFromColor(c->BackColor));
            EXPECT_GT(contrast, 150) << file << " " << name;
        }
    }
}

TEST(DefaultSkinTest, StatesOfActiveControlsLookDifferent) {
    const std::map<std::string, std::vector<std::string>> controls = {
        {"skin_config.ini", {"Button Page", "Profile1", "BUTTON_OK", "BUTTON_EXIT", "Language"}},
        {"skin_button_control.ini", {"Btn1", "Btn13", "Macro Edit"}},
        {"skin_adv_control.ini", {"125Hz", "Enhance pointer precision", "Radio one page", "Reset All"}},
        {"skin_dpi_control.ini", {"Mode1", "DPICheck1", "Breath Mode", "LightLv3"}},
        {"skin_message.ini", {"BUTTON_OK", "BUTTON_CANCEL"}},
        {"skin_macro_manager.ini", {"BUTTON_Start_Record", "BUTTON_Delay_ON_OFF"}}};
    for (const auto& [file, names] : controls) {
        const IniFile ini(kSkins + file);
        std::map<std::string, std::unique_ptr<TBitmap>> states;
        // Each state's picture name comes from the SCREEN section of the skin's ini. A missing key
        // reads as an empty name.
        for (const char* key : {"Normal", "Over", "Down", "Disable"}) states[key] = Picture(ini.ReadString("SCREEN", key, ""));
        const auto skin = Load(file);
        for (const std::string& name : names) {
            const TRect r = skin->FindControl(name)->Area.Rect;
            // For each control, four pairs of state pictures are compared inside its rectangle,
            // and each pair must differ by a mean above 6.
            for (auto [a, b] : {std::pair{"Normal", "Over"}, {"Over", "Down"}, {"Normal", "Down"}, {"Normal", "Disable"}}) {
                EXPECT_GT(Difference(*states[a], *states[b], r), 6.0) << file << " " << name << " " << a << "/" << b;
            }
        }
    }
}

}  // namespace
}  // namespace quelvard
