// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's logic over a small skin set of its own (flat pictures, one 8 x 8
// control per name on a grid) with recording fakes for the toolkit window, the message
// box, the file dialogs, the popup menus and the web links, and the device link against a
// virtual receiver on the fake clock.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "integration/device_link_fixture.h"
#include "support/skin_fixture.h"
#include "unit/skin/skin_fixture.h"
#include "ui/main_window/main_window.h"

namespace quelvard::testing {

// Surfaces: the frame is 200 x 160 with "Page position" at (0, 80) sized 200 x 80; each
// page is 200 x 80. Controls sit on a grid of 10-pixel cells, eight pixels each.
inline constexpr int kFrameWidth = 200, kFrameHeight = 160, kPageTop = 80, kPageHeight = 80;

inline std::vector<std::string> CommonControls() {
    std::vector<std::string> names = {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset",
                                      "Reset All"};
    for (int i = 1; i <= 5; ++i) {
        names.push_back("Profile" + std::to_string(i));
        names.push_back("Profile " + std::to_string(i) + " name");
    }
    return names;
}

inline std::vector<std::string> FrameControls() {
    auto names = CommonControls();
    for (const char* n : {"Home Page", "Button Page", "ADV Page", "DPI Page", "Language", "Version", "Battery",
                          "BatteryImage", "BUTTON_MIN", "BUTTON_EXIT", "WWW", "Help", "Create", "Edit"})
        names.push_back(n);
    return names;
}

inline std::vector<std::string> ButtonPageControls() {
    auto names = CommonControls();
    for (int j = 1; j <= 13; ++j) names.push_back("BtnExt" + std::to_string(j));
    for (const char* n : {"Macro Edit", "BreathLightColor"}) names.push_back(n);
    return names;
}

inline std::vector<std::string> AdvPageControls() {
    auto names = CommonControls();
    for (const char* n : {"125Hz", "250Hz", "500Hz", "1000Hz", "ReportRateCaption", "Enhance pointer precision",
                          "Spin Pointer Speed", "Slider Pointer Speed", "Spin Double Click Speed",
                          "Slider Double Click Speed", "Spin scroll speed", "Scroll speed", "Radio scrollspeed_ON_OFF",
                          "Radio one page", "Slider Pointer Visibility", "Display Pointer Trails", "ResetCaption1"})
        names.push_back(n);
    return names;
}

inline std::vector<std::string> DpiPageControls() {
    std::vector<std::string> names;
    for (int j = 1; j <= 6; ++j)
        for (const char* p : {"DPICheck", "Mode", "DPIColor"}) names.push_back(p + std::to_string(j));
    for (const char* n : {"DPIModeCaption", "BreathLightFunc", "BreathLightColor", "Standard Mode", "Breath Mode",
                          "LightLv0", "LightLv1", "LightLv2", "LightLv3", "BreathSpeed0", "BreathSpeed1",
                          "BreathSpeed2", "BreathSpeed3", "BrightnessCaption"})
        names.push_back(n);
    return names;
}

// The DPI page's spin boxes and sliders, wider than the grid's cells so that the arrows and
// the parts of the track lie apart: the spins 30 x 10 in a row at y 40, the sliders 40 x 8
// at y 60 (each value of 0..3 owns 10 pixels of the track).
inline std::vector<std::string> DpiSpinsAndSliders() {
    std::vector<std::string> lines;
    for (int j = 1; j <= 6; ++j)
        lines.push_back("DPI" + std::to_string(j) + "," + std::to_string((j - 1) * 32) + ",40,30,10");
    lines.push_back("Light,0,60,40,8");
    lines.push_back("Breath Speed,50,60,40,8");
    return lines;
}

// Writes a surface's pictures (prefix + n/o/d/x.bmp) and its description with the controls
// on the grid, starting at row `firstRow`; `extra` lines are written as they are.
inline void WriteSurface(const SkinFolder& folder, const std::string& ini, const std::string& prefix, int w, int h,
                         const std::vector<std::string>& names, const std::vector<std::string>& extra = {}) {
    folder.WriteFlat(prefix + "n.bmp", w, h, kNormal);
    folder.WriteFlat(prefix + "o.bmp", w, h, kOver);
    folder.WriteFlat(prefix + "d.bmp", w, h, kDown);
    folder.WriteFlat(prefix + "x.bmp", w, h, kDisable);
    std::string text = "[SCREEN]\nNormal=" + prefix + "n.bmp\nOver=" + prefix + "o.bmp\nDown=" + prefix +
                       "d.bmp\nDisable=" + prefix + "x.bmp\n[BUTTONPOS]\n";
    const int perRow = w / 10;
    int k = 0;
    for (const std::string& name : names) {
        const int x = (k % perRow) * 10, y = (k / perRow) * 10;
        text += "c" + std::to_string(k) + "=" + name + "," + std::to_string(x) + "," + std::to_string(y) + ",8,8\n";
        ++k;
    }
    for (const std::string& line : extra) text += "c" + std::to_string(k++) + "=" + line + "\n";
    folder.WriteText(ini, text);
}

// The frame's description lines beyond the grid: the page placeholder.
inline std::string PagePositionLine() {
    return "Page position,0," + std::to_string(kPageTop) + "," + std::to_string(kFrameWidth) + "," +
           std::to_string(kPageHeight);
}

// The button rows, wider than the grid's cells: at the page's bottom, 40 x 8 each.
inline std::vector<std::string> ButtonRows() {
    std::vector<std::string> lines;
    for (int j = 1; j <= 13; ++j)
        lines.push_back("Btn" + std::to_string(j) + "," + std::to_string(((j - 1) % 4) * 50) + "," +
                        std::to_string(40 + ((j - 1) / 4) * 10) + ",40,8");
    return lines;
}

inline void WriteSkinSet(const SkinFolder& folder) {
    WriteSurface(folder, "skin_config.ini", "frame_", kFrameWidth, kFrameHeight, FrameControls(), {PagePositionLine()});
    WriteSurface(folder, "skin_home_control.ini", "home_", kFrameWidth, kPageHeight, CommonControls());
    WriteSurface(folder, "skin_button_control.ini", "button_", kFrameWidth, kPageHeight, ButtonPageControls(), ButtonRows());
    WriteSurface(folder, "skin_adv_control.ini", "adv_", kFrameWidth, kPageHeight, AdvPageControls());
    WriteSurface(folder, "skin_dpi_control.ini", "dpi_", kFrameWidth, kPageHeight, DpiPageControls(),
                 DpiSpinsAndSliders());
}

// The next of a fake dialog's scripted answers; none left answers as a cancelled dialog.
template <class T>
std::optional<T> NextAnswer(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
}

class FakeShell : public MainWindowShell {
public:
    bool visible = false;
    std::vector<std::string> calls;
    PixelRect rect{100, 50, 100 + kFrameWidth, 50 + kFrameHeight};
    bool IsVisible() const override { return visible; }
    void SetVisible(bool v) override {
        visible = v;
        calls.push_back(v ? "visible" : "invisible");
    }
    void RestoreAndActivate() override { calls.push_back("activate"); }
    void CloseMainWindow() override {
        visible = false;  // closing only hides: the application is not exiting
        calls.push_back("close");
    }
    void MinimiseApplication() override { calls.push_back("minimise"); }
    PixelRect WindowRect() const override { return rect; }
};

class FakeMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        std::string skinFile, message, title, secondLine;
    };
    std::vector<Shown> shown;
    MessageBoxAnswer answer = MessageBoxAnswer::Cancel;
    // Runs as if events arrived during the box's modal loop.
    std::function<void()> whileOpen;
    MessageBoxAnswer ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                    std::u16string_view title, std::u16string_view secondLine) override {
        shown.push_back({std::string(skinFile), Utf16ToUtf8(message), Utf16ToUtf8(title), Utf16ToUtf8(secondLine)});
        if (whileOpen) whileOpen();
        return answer;
    }
};

class FakeFileDialogs : public ProfileFileDialogs {
public:
    std::optional<std::filesystem::path> importChoice, exportChoice;
    int imports = 0, exports = 0;
    std::optional<std::filesystem::path> ChooseImportFile() override {
        ++imports;
        return importChoice;
    }
    std::optional<std::filesystem::path> ChooseExportFile() override {
        ++exports;
        return exportChoice;
    }
};

class FakeMenus : public ControlMenus {
public:
    std::vector<std::string> shown;  // "<menu id> <control name>"
    void ShowControlMenu(PopupMenuId menu, TSkin&, TSkinButton& control) override {
        shown.push_back(std::to_string(static_cast<int>(menu)) + " " + control.Name);
    }
    // The function menu: each opening is recorded as "<control name> <slot>" and answered
    // with the next of `choices` (nothing = closed without a choice).
    std::vector<std::string> functionMenus;
    std::deque<std::optional<MenuItem>> choices;
    // Whether the control under each function menu was drawn lit while it was open.
    std::vector<bool> pressedUnder;
    std::optional<MenuItem> ShowFunctionMenu(TSkin&, TSkinButton& control, int slot) override {
        functionMenus.push_back(control.Name + " " + std::to_string(slot));
        pressedUnder.push_back(control.Area.Over);
        return NextAnswer(choices);
    }
};

class FakeUrls : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

// Answers the colour dialog from `answers` (nothing = cancelled); records the presets.
class FakeColors : public ColorChooser {
public:
    std::vector<TColor> presets;
    std::deque<std::optional<TColor>> answers;
    std::optional<TColor> ChooseColor(TColor preset) override {
        presets.push_back(preset);
        return NextAnswer(answers);
    }
};

// The assignment dialog: records each opening (mode and the slot it was given), runs
// `whileOpen` as if events arrived during its modal loop, then confirms with `answer`
// (the slot edited by `edit`) or cancels when there is none.
class FakeAssignmentDialogs : public AssignmentDialogs {
public:
    struct Opening {
        std::string skinFile;
        int mode;
        TButtonSlot slot;
    };
    std::vector<Opening> openings;
    std::function<void()> whileOpen;
    std::function<void(TButtonSlot&)> edit;
    bool EditSlot(std::string_view skinFile, int mode, TButtonSlot& slot) override {
        openings.push_back({std::string(skinFile), mode, slot});
        if (whileOpen) whileOpen();
        if (!edit) return false;
        edit(slot);
        return true;
    }
};

class EnglishLocale : public SystemLocale {
public:
    int UserDefaultLangId() const override { return 0x0409; }
};

// Holds a receiver, so OK, Apply and Reset write into it; `syncs` counts the profile writes.
class MainWindowTest : public test::DeviceLinkTest {
protected:
    MainWindowTest() : texts(0, locale, paths) {
        WriteSkinSet(skins);
        receiver = Hold();
        EXPECT_TRUE(store.LoadProfiles(-1).Ok());
        window = std::make_unique<MainWindow>(
            MainWindowContext{skins.Folder(), config, store, texts, shell, messages, dialogs, menus, urls, colors,
                              [this](bool save) {
                                  ++syncs;
                                  return link->Sync.SyncProfileToDevice(save);
                              },
                              [this] { return link->Connection.IsMouseConnected(); }, &assignments,
                              [this](std::function<void()> work) { pump.Post(std::move(work)); }},
            MainWindowSurfaces{&frameHost, {&pageHosts[0], &pageHosts[1], &pageHosts[2], &pageHosts[3]}, nullptr});
        shell.visible = true;  // the user clicks a shown window
    }
    ~MainWindowTest() override { window.reset(); }

    void Build() { ASSERT_TRUE(window->BuildMainWindow()); }

    TSkin& Surface(int page) { return page < 0 ? *window->MainSkin() : *window->PageSkin(page); }
    // A click with the mouse on the control's centre, as the user makes it; then the event
    // loop runs what the click posted (the menus and dialogs it opens).
    void Click(int page, const std::string& name) {
        Press(page, name);
        pump.RunFor(0);
    }
    // The click alone: what it posted waits for the event loop.
    void Press(int page, const std::string& name) {
        TSkin& skin = Surface(page);
        TSkinButton* c = skin.FindControl(name);
        ASSERT_NE(c, nullptr) << name;
        const int x = (c->Area.Rect.left + c->Area.Rect.right) / 2, y = (c->Area.Rect.top + c->Area.Rect.bottom) / 2;
        skin.MouseUpdate(x, y, false, true);
        skin.MouseUpdate(x, y, true, true);
        skin.MouseUpdate(x, y, false, true);
    }
    std::string ProfileFile(int index) const { return test::ReadFile(store.ProfileFileName(index)); }
    static std::string Bytes(const TProfile& p) { return std::string(reinterpret_cast<const char*>(&p), sizeof p); }

    SkinFolder skins;
    EnglishLocale locale;
    Localisation texts;
    FakeShell shell;
    FakeMessageBoxes messages;
    FakeFileDialogs dialogs;
    FakeMenus menus;
    FakeUrls urls;
    FakeColors colors;
    FakeAssignmentDialogs assignments;
    FakeHost frameHost;
    std::array<FakeHost, 4> pageHosts;
    std::shared_ptr<VirtualReceiver> receiver;
    int syncs = 0;
    std::unique_ptr<MainWindow> window;
};

}  // namespace quelvard::testing
