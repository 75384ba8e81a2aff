// SPDX-License-Identifier: GPL-3.0-or-later
// Building the frame and its pages, the control set-up, page and profile tabs, refresh.

#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "profiles/button_catalogue.h"
#include "unit/skin/jpeg_test_encoder.h"

namespace quelvard::testing {
namespace {

// Stands for the frame surface in the case tables and in Surface and Click, beside the page
// numbers 0 to 3 that the loops below run over.
constexpr int kFrame = -1;

// Takes bits 16 to 23 of a pixel, the byte these tests read as red; for example, a pixel of
// 0x001E0000 gives 30.
int Red(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }

// After a full build, the frame and all four page surfaces exist, and each page surface sits at x
// 0 and y kPageTop.
TEST_F(MainWindowTest, BuildsTheFrameAndFourPagesAtThePagePosition) {
    Build();
    ASSERT_NE(window->MainSkin(), nullptr);
    for (int page = 0; page < 4; ++page) {
        ASSERT_NE(window->PageSkin(page), nullptr) << page;
        EXPECT_EQ(window->PageSkin(page)->ImageLeft(), 0);
        EXPECT_EQ(window->PageSkin(page)->ImageTop(), kPageTop);
    }
    // "Page position" only tells the build where the pages go, so it is found on the frame but is
    // no longer live.
    EXPECT_FALSE(window->MainSkin()->FindControl("Page position")->Live);
    EXPECT_EQ(frameHost.regionCalls, 1);  // the window takes the frame's shape
}

// Without "Page position" on the frame (or without the frame's file) no page is built and
// the result is false; a complete set builds again afterwards.
TEST_F(MainWindowTest, BuildFailsWithoutThePagePosition) {
    // Each case first writes a complete skin set and then damages it. The first case rewrites the
    // frame's file with FrameControls() alone. The second case deletes the frame's file.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no page position",
         [&] { WriteSurface(skins, "skin_config.ini", "frame_", kFrameWidth, kFrameHeight, FrameControls()); }},
        {"no frame file", [&] { std::filesystem::remove(skins.Path() / "skin_config.ini"); }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        WriteSkinSet(skins);
        damage();
        // In both cases the frame surface is still there while every page surface stays null, so
        // the calls after this point meet null pages.
        EXPECT_FALSE(window->BuildMainWindow());
        ASSERT_NE(window->MainSkin(), nullptr);
        for (int page = 0; page < 4; ++page) EXPECT_EQ(window->PageSkin(page), nullptr);
        // Nothing to show: the page and profile operations do nothing.
        window->ShowPage(1);
        window->RefreshPages();
    }
    // The same window builds once the set is complete again, so a failed build does not stop a
    // later one.
    WriteSkinSet(skins);
    EXPECT_TRUE(window->BuildMainWindow());
}

TEST_F(MainWindowTest, ControlsGetTheirKindGroupAndTextStyle) {
    Build();
    // A group of -1 is the value expected for a control outside any radio group. On the DPI page,
    // the stage radios, the mode radios, the light levels and the breath speeds fall in groups 0
    // to 3.
    struct Case {
        int surface;
        const char* name;
        TControlKind kind;
        int group;
        int align, size;
        bool enabled;
    };
    using K = TControlKind;
    const Case cases[] = {
        {kFrame, "Profile1", K::Toggle, 0, 0, 8, true},
        {kFrame, "Home Page", K::Toggle, 1, 0, 10, true},
        {kFrame, "DPI Page", K::Toggle, 1, 0, 10, true},
        {kFrame, "Language", K::PlainButton, -1, -1, 8, true},
        {kFrame, "Version", K::PlainButton, -1, -1, 6, false},
        {kFrame, "Profile 3 name", K::PlainButton, -1, -1, 8, false},
        {kFrame, "BUTTON_OK", K::PlainButton, -1, 0, 8, true},
        {kFrame, "Battery", K::ProgressBar, -1, -1, 8, true},
        {kFrame, "BatteryImage", K::PictureSlot, -1, -1, 8, true},
        {kButtonPage, "Profile5", K::Toggle, 0, 0, 8, true},
        {kButtonPage, "Btn7", K::PlainButton, -1, -1, 8, true},
        {kButtonPage, "Macro Edit", K::PlainButton, -1, 0, 8, true},
        {kButtonPage, "BreathLightColor", K::Swatch, -1, -1, 8, true},
        {kAdvPage, "Profile2", K::Toggle, 0, 0, 8, true},
        {kAdvPage, "250Hz", K::Toggle, 1, -1, 8, true},
        {kAdvPage, "Radio one page", K::Toggle, 2, -1, 8, true},
        {kAdvPage, "Enhance pointer precision", K::Toggle, -1, -1, 8, true},
        {kAdvPage, "ReportRateCaption", K::PlainButton, -1, -1, 8, false},
        {kAdvPage, "ResetCaption1", K::PlainButton, -1, 1, 8, false},
        {kAdvPage, "Spin scroll speed", K::SpinBox, -1, -1, 8, true},
        {kAdvPage, "Slider Double Click Speed", K::Slider, -1, -1, 8, true},
        {kDpiPage, "Mode4", K::Toggle, 0, 0, 8, true},
        {kDpiPage, "DPICheck2", K::Toggle, -1, -1, 8, true},
        {kDpiPage, "Breath Mode", K::Toggle, 1, -1, 8, true},
        {kDpiPage, "LightLv3", K::Toggle, 2, -1, 8, true},
        {kDpiPage, "BreathSpeed0", K::Toggle, 3, -1, 8, true},
        {kDpiPage, "DPI3", K::SpinBox, -1, -1, 8, true},
        {kDpiPage, "DPIColor6", K::Swatch, -1, -1, 8, true},
        {kDpiPage, "BrightnessCaption", K::PlainButton, -1, 1, 8, false},
    };
    // The ASSERT ends a case whose control is missing before any of its fields are read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSkinButton* control = Surface(c.surface).FindControl(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Kind, c.kind);
        EXPECT_EQ(control->Group, c.group);
        EXPECT_EQ(control->TextAlign, c.align);
        EXPECT_EQ(control->FontSize, c.size);
        EXPECT_EQ(control->Enabled, c.enabled);
    }
}

TEST_F(MainWindowTest, RangesAndFixedTextsOfTheSetUp) {
    Build();
    const TSkinButton* battery = window->MainSkin()->FindControl("Battery");
    // The battery bar takes its range from the config given to the build, not from the skin files.
    EXPECT_EQ(battery->ProgressMin, config.BatteryMinLevel);
    EXPECT_EQ(battery->ProgressMax, config.BatteryMaxLevel);
    EXPECT_TRUE(battery->ProgressShowsText);
    TSkin& adv = Surface(kAdvPage);
    EXPECT_EQ(adv.FindControl("Spin Pointer Speed")->SpinMin, -5);
    EXPECT_EQ(adv.FindControl("Spin scroll speed")->SpinValue, 3);
    EXPECT_TRUE(adv.FindControl("Slider Double Click Speed")->SliderReversed);
    EXPECT_EQ(adv.FindControl("Slider Pointer Visibility")->SliderValue, 6);
    TSkin& dpi = Surface(kDpiPage);
    EXPECT_EQ(dpi.FindControl("Mode6")->Caption, u"7200");
    EXPECT_EQ(dpi.FindControl("DPI4")->SpinValue, 3);
    EXPECT_FALSE(dpi.FindControl("DPI4")->SpinShowsNumber);
    EXPECT_EQ(dpi.FindControl("DPI4")->BackColor, 0x1FFFFFFFu);
    // The button rows keep their text 22 pixels in, and their area control is taken out.
    TSkin& buttons = Surface(kButtonPage);
    const TSkinButton* btn = buttons.FindControl("Btn2");
    // Btn2's text starts 22 pixels right of its area's left edge.
    EXPECT_EQ(btn->TextRect.left, btn->Area.Rect.left + 22);
    EXPECT_FALSE(buttons.FindControl("BtnExt2")->Live);
    // The taken-out BtnExt2 control leaves its area behind as Btn2's picture rectangle.
    EXPECT_TRUE(buttons.FindControl("BtnExt2")->Area.Rect == btn->PictureRect);
}

// A MouseImage row is added to the button page, and thirteen pictures are written, each a solid
// red of 10 times its number. For example, picture 9 has red 90.
TEST_F(MainWindowTest, MouseImagePicturesMarkEachButton) {
    auto names = ButtonPageControls();
    auto lines = ButtonRows();
    lines.push_back("MouseImage,60,70,20,10");
    WriteSurface(skins, "skin_button_control.ini", "button_", kFrameWidth, kPageHeight, names, lines);
    // Picture j is filled with the level j, so the picture of each button shows whose it is.
    for (int j = 0; j <= 13; ++j)
        skins.WriteFile("MouseImage/MouseImage" + std::to_string(j) + ".jpg",
                        EncodeJpeg(TBitmap(20, 20, PixelFromRgb(j * 10, 0, 0))));
    Build();
    TSkin& page = Surface(kButtonPage);
    // The MouseImage control only supplies the pictures, so it is not live once the build is done.
    EXPECT_FALSE(page.FindControl("MouseImage")->Live);
    for (int j : {1, 9, 13}) {
        const TSkinButton* b = page.FindControl("Btn" + std::to_string(j));
        ASSERT_NE(b->OverPicture, nullptr) << j;
        // The tolerance of 3 allows for lossy JPEG encoding. Btn9's over and down pictures must
        // read red 90, while every normal picture reads picture 0, which is red 0.
        EXPECT_NEAR(Red(b->OverPicture->Pixel(5, 5)), j * 10, 3) << j;
        EXPECT_NEAR(Red(b->DownPicture->Pixel(5, 5)), j * 10, 3) << j;
        EXPECT_NEAR(Red(b->NormalPicture->Pixel(5, 5)), 0, 3) << j;
    }
    // Each file is decoded once: the thirteen buttons share the plain picture, a button's
    // over and down pictures are one, and the pictures of two buttons stay apart.
    const TSkinButton* b1 = page.FindControl("Btn1");
    const TSkinButton* b2 = page.FindControl("Btn2");
    EXPECT_EQ(b1->NormalPicture, b2->NormalPicture);
    EXPECT_EQ(b1->OverPicture, b1->DownPicture);
    EXPECT_NE(b1->OverPicture, b2->OverPicture);
}

// Raises are counted from the value before each call, so every ShowPage must raise its own page
// exactly once. It must also leave only that page's tab checked.
TEST_F(MainWindowTest, ShowPageChecksItsTabAndRaisesIt) {
    Build();
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        const int raised = pageHosts[page].raises;
        window->ShowPage(page);
        for (int tab = 0; tab < 4; ++tab)
            EXPECT_EQ(window->MainSkin()->GetControlChecked(kPageTabs[tab]), tab == page);
        EXPECT_EQ(pageHosts[page].raises, raised + 1);
    }
}

// ShowPage(2) checks "ADV Page". The values -1, 4 and 100 must keep that tab checked and raise
// nothing.
TEST_F(MainWindowTest, ShowPageOutsideTheRangeDoesNothing) {
    Build();
    window->ShowPage(2);
    for (int page : {-1, 4, 100}) {
        window->ShowPage(page);
        EXPECT_TRUE(window->MainSkin()->GetControlChecked("ADV Page")) << page;
    }
    int raises = 0;
    for (const FakeHost& h : pageHosts) raises += h.raises;
    // Only the single ShowPage(2) call raised a page, which also shows that Build raises none.
    EXPECT_EQ(raises, 1);
}

// A click on a page tab on the frame works like ShowPage: it checks that tab, unchecks the one
// before and raises the page.
TEST_F(MainWindowTest, PageTabsOnTheFrameShowTheirPage) {
    Build();
    Click(kFrame, "DPI Page");
    EXPECT_TRUE(window->MainSkin()->GetControlChecked("DPI Page"));
    EXPECT_EQ(pageHosts[kDpiPage].raises, 1);
    Click(kFrame, "Home Page");
    EXPECT_TRUE(window->MainSkin()->GetControlChecked("Home Page"));
    EXPECT_FALSE(window->MainSkin()->GetControlChecked("DPI Page"));
}

// SelectProfile only moves the current index and refreshes the surfaces. It sends nothing to the
// receiver, leaves the profile file unchanged and makes no sync.
TEST_F(MainWindowTest, SelectProfileChecksItsTabEverywhereAndWritesNothing) {
    Build();
    const std::size_t written = receiver->Written().size();
    const std::string file = ProfileFile(3);
    window->SelectProfile(3);
    EXPECT_EQ(store.CurrentProfileIndex, 3);
    // int{} gives every element of the braced list the same type, which range-for over a braced
    // list needs, since kFrame is an int.
    for (int s : {kFrame, int{kButtonPage}, int{kAdvPage}})
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Surface(s).GetControlChecked(kProfileTabs[i]), i == 3) << s << " " << i;
    // The Home page gets no set-up: its profile tabs are plain buttons and stay unchecked,
    // so that they keep answering clicks.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Surface(kHomePage).GetControlChecked(kProfileTabs[i])) << i;
    EXPECT_EQ(receiver->Written().size(), written);
    EXPECT_EQ(ProfileFile(3), file);
    EXPECT_EQ(syncs, 0);
}

// There are five profiles, numbered 0 to 4, so -1 and 5 must leave profile 1 current.
TEST_F(MainWindowTest, SelectProfileOutsideTheRangeDoesNothing) {
    Build();
    window->SelectProfile(1);
    for (int index : {-1, 5}) {
        window->SelectProfile(index);
        EXPECT_EQ(store.CurrentProfileIndex, 1);
    }
}

// The home page is listed twice. Each round resets to profile 0 first, so every click on
// "Profile4" must select index 3 and check the frame's fourth tab.
TEST_F(MainWindowTest, ProfileTabOnAnyPageSelectsTheProfile) {
    Build();
    for (int page : {kFrame, int{kHomePage}, int{kButtonPage}, int{kAdvPage}, int{kHomePage}}) {
        SCOPED_TRACE(page);
        window->SelectProfile(0);
        Click(page, "Profile4");
        EXPECT_EQ(store.CurrentProfileIndex, 3);
        EXPECT_TRUE(window->MainSkin()->GetControlChecked("Profile4"));
    }
    EXPECT_EQ(syncs, 0);
}

// Profile 2 is changed before it is selected, so every value below must reach the pages through
// the refresh that SelectProfile runs.
TEST_F(MainWindowTest, RefreshShowsTheCurrentProfile) {
    Build();
    TProfile& p = store.Profiles[2];
    p.ReportRate = 2;
    p.BreathMode = 1;
    p.LightLevel = 3;
    p.BreathSpeed = 1;
    AssignCatalogueFunction(p.Buttons[4], MenuItem::Copy);
    window->SelectProfile(2);
    EXPECT_TRUE(Surface(kAdvPage).GetControlChecked("250Hz"));
    EXPECT_TRUE(Surface(kDpiPage).GetControlChecked("Breath Mode"));
    EXPECT_FALSE(Surface(kDpiPage).GetControlChecked("Standard Mode"));
    EXPECT_EQ(Surface(kDpiPage).FindControl("Light")->SliderValue, 3);
    EXPECT_TRUE(Surface(kDpiPage).GetControlChecked("LightLv3"));
    EXPECT_TRUE(Surface(kDpiPage).GetControlChecked("BreathSpeed1"));
    // Buttons[4] shows on Btn5, because the slots are numbered from 0 and the controls from 1.
    EXPECT_EQ(Utf16ToUtf8(Surface(kButtonPage).FindControl("Btn5")->Caption), "Copy");
    // Another profile: the pages follow it.
    window->SelectProfile(0);
    // The expected radio depends on profile 0's stored rate: 8 shows "1000Hz", and any other rate
    // expects "500Hz".
    EXPECT_TRUE(Surface(kAdvPage).GetControlChecked(store.Profiles[0].ReportRate == 8 ? "1000Hz" : "500Hz"));
    EXPECT_EQ(Surface(kButtonPage).FindControl("Btn5")->Caption,
              texts.LocalText(store.Profiles[0].Buttons[4].Function.NameIndex));
}

// Rates 1, 2, 4 and 8 each have their own radio. Any other value, such as 0, 3 or 255, shows
// "500Hz".
TEST_F(MainWindowTest, ReportRateRadioFollowsTheValue) {
    Build();
    const std::pair<int, const char*> cases[] = {{1, "125Hz"}, {2, "250Hz"}, {4, "500Hz"}, {8, "1000Hz"},
                                                 {0, "500Hz"}, {3, "500Hz"}, {255, "500Hz"}};
    for (const auto& [rate, radio] : cases) {
        store.Current().ReportRate = static_cast<std::uint8_t>(rate);
        window->RefreshPages();
        EXPECT_TRUE(Surface(kAdvPage).GetControlChecked(radio)) << rate;
    }
}

TEST_F(MainWindowTest, BatteryDisplayFollowsTheMonitor) {
    // The range is set before Build, so the set-up copies it into the battery bar.
    config.BatteryMinLevel = 212;
    config.BatteryMaxLevel = 255;
    Build();
    // The bitmap is written after the build, so it can only appear through the monitor's report
    // handling.
    skins.WriteFlat("BatteryState3.bmp", 8, 8, PixelFromRgb(0, 200, 0));
    window->SetBatteryMonitor(&link->Battery);
    link->Battery.SetObserver(window.get());
    store.Current().BatteryLowLevel = 2;
    // Three readings go through the monitor, which has the window as its observer, so the bar and
    // the picture are updated by the reports alone.
    for (int reading : {230, 232, 234}) link->Battery.HandleBatteryReport(static_cast<std::uint8_t>(reading));
    const TSkinButton* bar = window->MainSkin()->FindControl("Battery");
    EXPECT_EQ(bar->ProgressMin, 212);
    EXPECT_EQ(bar->ProgressValue, link->Battery.BatteryLevel());
    EXPECT_EQ(bar->ProgressMark, 15);
    EXPECT_EQ(link->Battery.BatteryImageName(), "BatteryState3.bmp");
    const TRect r = window->MainSkin()->FindControl("BatteryImage")->Area.Rect;
    // The pixel one inside the BatteryImage rectangle must be the bitmap's green, which shows the
    // picture was drawn into the frame's back buffer.
    EXPECT_EQ(window->MainSkin()->BackBuffer()->Pixel(r.left + 1, r.top + 1), PixelFromRgb(0, 200, 0));
}

// After DestroySkins, every surface pointer is null and every host has lost its input owner.
TEST_F(MainWindowTest, DestroySkinsLetsEverySurfaceGo) {
    Build();
    window->DestroySkins();
    EXPECT_EQ(window->MainSkin(), nullptr);
    for (int page = 0; page < 4; ++page) EXPECT_EQ(window->PageSkin(page), nullptr);
    EXPECT_EQ(frameHost.inputOwner, nullptr);
    for (const FakeHost& h : pageHosts) EXPECT_EQ(h.inputOwner, nullptr);
    // Nothing is there to act on any more.
    window->ShowPage(1);
    window->SelectProfile(2);
    window->ResetAllMouseStates();
    // SelectProfile(2) left the index at 0, so with no surfaces left even the profile choice does
    // nothing.
    EXPECT_EQ(store.CurrentProfileIndex, 0);
}

}  // namespace
}  // namespace quelvard::testing
