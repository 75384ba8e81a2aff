// SPDX-License-Identifier: GPL-3.0-or-later
// The ADV page's events through clicks on its controls: each edit lands in the current
// profile in memory, a spin and its twin slider follow each other without a further event,
// and nothing reaches the profile files before Apply.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_clicks.h"
#include "main_window_fixture.h"

namespace quelvard::testing {
namespace {

// The ADV page with its spins and sliders wide enough to pick every value by a click.
class AdvPageTest : public MainWindowTest {
protected:
    // The other ADV controls keep the grid layout. The seven spins and sliders get their own wider
    // rectangles, so a click can pick each value they are tested with.
    AdvPageTest() {
        std::vector<std::string> grid;
        for (const std::string& name : AdvPageControls())
            if (!IsSpinOrSlider(name)) grid.push_back(name);
        WriteSurface(skins, "skin_adv_control.ini", "adv_", kFrameWidth, kPageHeight, grid,
                     {"Slider Pointer Speed,0,25,110,8", "Spin Pointer Speed,120,25,30,14",
                      "Slider Double Click Speed,0,40,110,8", "Spin Double Click Speed,120,40,30,14",
                      "Scroll speed,0,55,100,8", "Spin scroll speed,120,55,30,14",
                      "Slider Pointer Visibility,0,70,60,8"});
    }

    // This list must name the same seven controls as the rectangles in the constructor, or a
    // control would be placed twice or not at all.
    static bool IsSpinOrSlider(const std::string& name) {
        for (const char* n : {"Spin Pointer Speed", "Slider Pointer Speed", "Spin Double Click Speed",
                              "Slider Double Click Speed", "Spin scroll speed", "Scroll speed",
                              "Slider Pointer Visibility"})
            if (name == n) return true;
        return false;
    }

    TSkin& Page() { return Surface(kAdvPage); }

    // Records the names of the page's control events, then hands them on to the window.
    void RecordEvents() {
        // This wraps the handler the window has installed, so it must run after `Build`. Only
        // events the page really raises are recorded, which is how a twin that moves without an
        // event of its own shows.
        TSkin::ControlEvent inner = Page().OnControlEvent;
        Page().OnControlEvent = [this, inner](TSkin& s, TSkinButton& c) {
            events.push_back(c.Name);
            inner(s, c);
        };
    }

    // A profile with every ADV value away from what the cases pick.
    static void Baseline(TProfile& p) {
        // Every value here differs from what the cases expect. 4 is the rate the 500Hz radio sets,
        // so clicking 500Hz needs an initial value of 1 to show a change.
        p.ReportRate = 4;
        p.EnhancePointerPrecision = 0;
        p.PointerSpeed = 10;
        p.DoubleClickTime = 200;
        p.ScrollLines = 3;
        p.ScrollOnePage = 0;
        p.PointerTrails = 6;
        p.PointerTrailsOn = 0;
    }

    std::vector<std::string> events;
};

enum class Act { Click, Slider, Spin };

struct EventCase {
    const char* control;
    Act act;
    // For a spin, the sign picks the arrow and the size gives the number of clicks.
    int value;                    // the slider's value, or the spin's arrow steps (+ up, - down)
    void (*initial)(TProfile&);   // on top of the baseline
    void (*expected)(TProfile&);  // the change the event makes
    const char* twin;             // the twin control, or null
    int twinValue;
};

void Nothing(TProfile&) {}

// Slider positions map to speeds as 2 × position + 10, so -4 gives 2. A spin starting from speed 3
// (position -3) goes one step down to -4, which is speed 2, not 3 - 1. Three spin steps up on the
// double click from 200 ms give 200 + 3 × 70 = 410. Clicking a checked box or an already chosen
// setting changes it back.
const EventCase kEventCases[] = {
    {"Slider Pointer Speed", Act::Slider, -4, Nothing, [](TProfile& p) { p.PointerSpeed = 2; }, "Spin Pointer Speed",
     -4},
    {"Slider Pointer Speed", Act::Slider, -5, Nothing, [](TProfile& p) { p.PointerSpeed = 1; }, "Spin Pointer Speed",
     -5},
    {"Slider Pointer Speed", Act::Slider, 5, Nothing, [](TProfile& p) { p.PointerSpeed = 20; }, "Spin Pointer Speed",
     5},
    {"Spin Pointer Speed", Act::Spin, 4, Nothing, [](TProfile& p) { p.PointerSpeed = 18; }, "Slider Pointer Speed",
     4},
    {"Spin Pointer Speed", Act::Spin, -1, [](TProfile& p) { p.PointerSpeed = 3; },  // shown as -3
     [](TProfile& p) { p.PointerSpeed = 2; }, "Slider Pointer Speed", -4},
    {"Slider Double Click Speed", Act::Slider, 5, Nothing, [](TProfile& p) { p.DoubleClickTime = 550; },
     "Spin Double Click Speed", 5},
    {"Slider Double Click Speed", Act::Slider, 10, Nothing, [](TProfile& p) { p.DoubleClickTime = 900; },
     "Spin Double Click Speed", 10},
    {"Spin Double Click Speed", Act::Spin, 3, Nothing, [](TProfile& p) { p.DoubleClickTime = 410; },
     "Slider Double Click Speed", 3},
    {"Scroll speed", Act::Slider, 7, Nothing, [](TProfile& p) { p.ScrollLines = 7; }, "Spin scroll speed", 7},
    {"Spin scroll speed", Act::Spin, -2, Nothing, [](TProfile& p) { p.ScrollLines = 1; }, "Scroll speed", 1},
    {"Slider Pointer Visibility", Act::Slider, 2, Nothing, [](TProfile& p) { p.PointerTrails = 2; }, nullptr, 0},
    {"Display Pointer Trails", Act::Click, 0, Nothing, [](TProfile& p) { p.PointerTrailsOn = 1; }, nullptr, 0},
    {"Display Pointer Trails", Act::Click, 0, [](TProfile& p) { p.PointerTrailsOn = 1; },
     [](TProfile& p) { p.PointerTrailsOn = 0; }, nullptr, 0},
    {"Enhance pointer precision", Act::Click, 0, Nothing, [](TProfile& p) { p.EnhancePointerPrecision = 1; }, nullptr,
     0},
    {"Enhance pointer precision", Act::Click, 0, [](TProfile& p) { p.EnhancePointerPrecision = 1; },
     [](TProfile& p) { p.EnhancePointerPrecision = 0; }, nullptr, 0},
    {"Radio one page", Act::Click, 0, Nothing, [](TProfile& p) { p.ScrollOnePage = 1; }, nullptr, 0},
    {"Radio scrollspeed_ON_OFF", Act::Click, 0, [](TProfile& p) { p.ScrollOnePage = 1; },
     [](TProfile& p) { p.ScrollOnePage = 0; }, nullptr, 0},
    {"125Hz", Act::Click, 0, Nothing, [](TProfile& p) { p.ReportRate = 1; }, nullptr, 0},
    {"250Hz", Act::Click, 0, Nothing, [](TProfile& p) { p.ReportRate = 2; }, nullptr, 0},
    {"1000Hz", Act::Click, 0, Nothing, [](TProfile& p) { p.ReportRate = 8; }, nullptr, 0},
    {"500Hz", Act::Click, 0, [](TProfile& p) { p.ReportRate = 1; }, [](TProfile& p) { p.ReportRate = 4; }, nullptr,
     0},
};

// A spin keeps its value in `SpinValue` and a slider in `SliderValue`.
int Position(const TSkinButton& c) { return c.Kind == TControlKind::SpinBox ? c.SpinValue : c.SliderValue; }

TEST_F(AdvPageTest, EachControlEditsTheCurrentProfileOnlyAndMovesItsTwinWithoutAFurtherEvent) {
    Build();
    RecordEvents();
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.value));
        // Nothing is saved during the cases, so reloading from the files drops the previous case's
        // edit before the baseline is laid on profile 2.
        ASSERT_TRUE(store.LoadProfiles(-1).Ok());
        store.CurrentProfileIndex = 2;
        Baseline(store.Current());
        c.initial(store.Current());
        window->RefreshPages();
        // Copies of all profiles and all profile files are taken after the refresh and before the
        // act, so that any later change can be found.
        const auto before = store.Profiles;
        std::vector<std::string> files;
        for (int i = 0; i < kProfileCount; ++i) files.push_back(ProfileFile(i));
        events.clear();

        switch (c.act) {
        case Act::Click: Click(kAdvPage, c.control); break;
        case Act::Slider: ClickSliderValue(Page(), c.control, c.value); break;
        case Act::Spin:
            // One arrow click is made per step, |value| in all, in the direction of the value's
            // sign.
            for (int step = 0; step < (c.value < 0 ? -c.value : c.value); ++step)
                ClickSpinArrow(Page(), c.control, c.value);
            break;
        }

        TProfile expected = before[2];
        c.expected(expected);
        // Comparing the whole record as bytes shows that only the expected field changed.
        EXPECT_EQ(Bytes(store.Current()), Bytes(expected));
        for (int i = 0; i < kProfileCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (i != 2) {
                EXPECT_EQ(Bytes(store.Profiles[k]), Bytes(before[k])) << i;
            }
            // Profile 2's file also stays as it was: edits stay in memory only.
            EXPECT_EQ(ProfileFile(i), files[k]) << "profile file " << i << " written";
        }
        // A spin raises one event per arrow click and any other act raises one event. The twin's
        // name must never appear in the events.
        const std::size_t clicks = c.act == Act::Spin ? static_cast<std::size_t>(c.value < 0 ? -c.value : c.value) : 1;
        EXPECT_EQ(events, std::vector<std::string>(clicks, c.control));
        if (c.twin != nullptr) {
            EXPECT_EQ(Position(*Page().FindControl(c.twin)), c.twinValue);
        }
    }
    // Over all the cases no sync happened, since Apply was never clicked.
    EXPECT_EQ(syncs, 0);
}

TEST_F(AdvPageTest, ThePageShowsStoredValuesAtTheirPositions) {
    Build();
    struct Shown {
        int speed, doubleClick, speedPosition, doubleClickPosition;
    };
    // Stored values outside the mapped ranges are clamped: speed 0 shows at -5 and 40 at 5. A time
    // of 100 ms shows at 0, 5000 ms at 10, and 269 ms still at 0 because the first step begins at
    // 270.
    const Shown cases[] = {{9, 260, 0, 0}, {11, 269, 0, 0}, {3, 550, -3, 5}, {1, 200, -5, 0}, {20, 900, 5, 10},
                           {0, 100, -5, 0}, {40, 5000, 5, 10}};
    for (const Shown& s : cases) {
        SCOPED_TRACE(std::to_string(s.speed) + " " + std::to_string(s.doubleClick));
        store.Current().PointerSpeed = s.speed;
        store.Current().DoubleClickTime = s.doubleClick;
        window->RefreshPages();
        EXPECT_EQ(Page().FindControl("Spin Pointer Speed")->SpinValue, s.speedPosition);
        EXPECT_EQ(Page().FindControl("Slider Pointer Speed")->SliderValue, s.speedPosition);
        EXPECT_EQ(Page().FindControl("Spin Double Click Speed")->SpinValue, s.doubleClickPosition);
        EXPECT_EQ(Page().FindControl("Slider Double Click Speed")->SliderValue, s.doubleClickPosition);
        // What was shown is not written back: the stored values stay as they were (copied
        // out of the packed record before comparing).
        EXPECT_EQ(int{store.Current().PointerSpeed}, s.speed);
        EXPECT_EQ(int{store.Current().DoubleClickTime}, s.doubleClick);
    }
}

TEST_F(AdvPageTest, AReportRateOutsideTheRadiosReadFromAFileShows500Hz) {
    Build();
    // Any stored rate other than 1, 2 or 8 shows the 500Hz radio.
    const std::pair<int, const char*> cases[] = {{3, "500Hz"}, {0, "500Hz"}, {255, "500Hz"}, {1, "125Hz"},
                                                 {2, "250Hz"}, {8, "1000Hz"}};
    for (const auto& [rate, radio] : cases) {
        SCOPED_TRACE(rate);
        store.Current().ReportRate = static_cast<std::uint8_t>(rate);
        ASSERT_TRUE(store.SaveProfiles(-1).Ok());
        // Setting a different value in memory makes the radios reflect the value loaded from the
        // file, not one left over in memory.
        store.Current().ReportRate = rate == 8 ? 1 : 8;  // something else in memory
        ASSERT_TRUE(store.LoadProfiles(-1).Ok());
        // The byte at this offset of the saved file must hold exactly the rate just saved, so the
        // save and load have not changed an odd rate.
        ASSERT_EQ(static_cast<unsigned char>(ProfileFile(store.CurrentProfileIndex)[2228]), rate);
        window->RefreshPages();
        for (const char* r : {"125Hz", "250Hz", "500Hz", "1000Hz"})
            EXPECT_EQ(Page().GetControlChecked(r), std::string(r) == radio) << r;
    }
}

// Edits stay in memory until Apply, which makes one sync and writes the file. Slider position 3
// gives speed 16 (10 + 2 × 3), and one step up from 3 scroll lines gives 4. Precision goes from 0
// to 1, 1000Hz gives rate 8, and the untouched double click time stays at 200.
TEST_F(AdvPageTest, EditsReachTheProfileFileAtApply) {
    Build();
    store.CurrentProfileIndex = 1;
    Baseline(store.Current());
    window->RefreshPages();
    ASSERT_TRUE(store.SaveProfiles(-1).Ok());
    const std::string saved = ProfileFile(1);

    ClickSliderValue(Page(), "Slider Pointer Speed", 3);
    ClickSpinArrow(Page(), "Spin scroll speed", +1);
    Click(kAdvPage, "Enhance pointer precision");
    Click(kAdvPage, "1000Hz");
    EXPECT_EQ(ProfileFile(1), saved);

    Click(kAdvPage, "BUTTON_APPLY");
    EXPECT_EQ(syncs, 1);
    TProfile written{};
    ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(1), written));
    EXPECT_EQ(int{written.PointerSpeed}, 16);
    EXPECT_EQ(int{written.ScrollLines}, 4);
    EXPECT_EQ(int{written.EnhancePointerPrecision}, 1);
    EXPECT_EQ(int{written.ReportRate}, 8);
    EXPECT_EQ(int{written.DoubleClickTime}, 200);
}

}  // namespace
}  // namespace quelvard::testing
