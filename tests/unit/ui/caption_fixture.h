// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skinned windows for the caption tests: a TSkin with one small control per name (no
// pictures), a text painter that records what is drawn, and a recorder of menu captions.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/utf_text.h"
#include "platform/text_painter.h"
#include "skin/skin.h"
#include "support/temp_dir.h"
#include "ui/i18n/caption_targets.h"

namespace quelvard::testing {

class DrawnTexts : public TextPainter {
public:
    std::vector<std::u16string> drawn;

    void DrawText(const PixelBufferView&, std::u16string_view text, const PixelRect&, const TextFormat&,
                  const TextStyle&) override {
        drawn.emplace_back(text);
    }
    PixelRect MeasureText(std::u16string_view, const PixelRect& rect, const TextFormat&,
                          const TextStyle&) override {
        return rect;
    }
};

class RecordedMenus : public MenuCaptions {
public:
    std::map<std::string, std::string> captions;  // item -> UTF-8 caption
    int calls = 0;

    void SetMenuItemCaption(std::string_view item, std::u16string_view caption) override {
        captions[std::string(item)] = Utf16ToUtf8(caption);
        ++calls;
    }
};

// A skin whose controls are the given names, each a 10 x 10 square in one row.
inline std::unique_ptr<TSkin> SkinWithControls(const test::TempDir& folder,
                                               const std::vector<std::string>& names, TextPainter* painter) {
    std::string text = "[BUTTONPOS]\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += "c" + std::to_string(i) + "=" + names[i] + "," + std::to_string(i * 10) + ",0,10,10\n";
    return std::make_unique<TSkin>(folder.path().string() + "/", IniFile::FromText(text), 0, 0, nullptr,
                                   painter, nullptr);
}

// The caption of a control as UTF-8, or "<none>" when the skin has no such control.
inline std::string CaptionOf(const TSkin& skin, std::string_view name) {
    const TSkinButton* control = skin.FindControl(name);
    return control == nullptr ? "<none>" : Utf16ToUtf8(control->Caption);
}

// The control names of the default skin set that carry localised captions.
inline const std::vector<std::string> kCommonNames = {
    "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save",     "Load",     "Reset",
    "Reset All", "Profile1",      "Profile2",     "Profile3", "Profile4", "Profile5"};

inline std::vector<std::string> WithCommon(std::vector<std::string> names) {
    names.insert(names.end(), kCommonNames.begin(), kCommonNames.end());
    return names;
}

inline const std::vector<std::string> kFrameNames =
    WithCommon({"Language", "Home Page", "Button Page", "ADV Page", "DPI Page", "Version", "BUTTON_MIN"});
inline const std::vector<std::string> kButtonPageNames = WithCommon({"Macro Edit", "Btn1"});
inline const std::vector<std::string> kAdvPageNames =
    WithCommon({"ReportRateCaption", "ScrollSpeedCaption", "RadioOnePageCaption", "DoubleClickSpeedCaption",
                "EnhancePointCaption", "PointSpeedCaption", "Lower Power", "Moderate Power", "High Power",
                "ResetCaption", "ResetCaption1", "PointVisibilityCaption", "DisplayPointTrailsCaption"});
inline const std::vector<std::string> kDpiPageNames = WithCommon(
    {"DPIModeCaption", "BrightnessCaption", "BreathingCaption", "BreathLighFuncCaption", "DPIColorCaption",
     "DPIColorMode1", "DPIColorMode2", "DPIColorMode3", "DPIColorMode4", "DPIColorMode5", "Mode1"});

// The frame and the three captioned pages of a main window, each with its own painter.
struct MainWindowSkins {
    test::TempDir folder;
    DrawnTexts framePainter, buttonPainter, advPainter, dpiPainter;
    std::unique_ptr<TSkin> frame = SkinWithControls(folder, kFrameNames, &framePainter);
    std::unique_ptr<TSkin> button = SkinWithControls(folder, kButtonPageNames, &buttonPainter);
    std::unique_ptr<TSkin> adv = SkinWithControls(folder, kAdvPageNames, &advPainter);
    std::unique_ptr<TSkin> dpi = SkinWithControls(folder, kDpiPageNames, &dpiPainter);
    RecordedMenus menus;

    CaptionTargets Targets() {
        return CaptionTargets{frame.get(), button.get(), adv.get(), dpi.get(), &menus};
    }
};

}  // namespace quelvard::testing
