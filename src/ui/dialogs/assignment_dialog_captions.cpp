// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/assignment_dialog_captions.h"

#include <string>

namespace quelvard {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kKeep = -1;             // SetControlText: the control keeps its colour
// The low byte holds red and the high byte blue, so the colour reads as 0xBBGGRR.
constexpr int kTitleBlue = 0xFF6400;  // red 0, green 100, blue 255
constexpr int kAlignLeft = -1, kAlignCentre = 0, kAlignRight = 1;

// The title of each mode.
int TitleOf(AssignmentMode mode) {
    // Maps each mode to the number of its title text, which LocalText turns into the caption.
    switch (mode) {
    case AssignmentMode::ComboKey:
        return 19;
    case AssignmentMode::MouseClickRepeat:
        return 18;
    case AssignmentMode::KeyboardRepeat:
        return 17;
    case AssignmentMode::MacroManager:
        return 54;
    case AssignmentMode::MacroChoice:
        return 55;
    }
    // Reached only for a value no case names; it gets the same title as ComboKey.
    return 19;
}

// One control's caption: the skin control's name, its text number, and how SetControlText aligns,
// sizes, colours, disables and wraps it.
struct CaptionRow {
    const char* Control;
    int Text;  // -1: the mode's title
    int Align;
    int FontSize;
    int Color;
    bool Disabled;
    bool WordWrap;
};
// Each button appears under two control names, both given the same text and look.
constexpr CaptionRow kCaptions[] = {
    {"Caption Title", -1, kAlignCentre, 14, kTitleBlue, true, false},
    {"Caption Single Key", 107, kAlignLeft, 8, kKeep, true, false},
    {"Caption Macro Select", 108, kAlignCentre, 8, kKeep, true, false},
    {"Caption Key Sequence", 109, kAlignCentre, 8, kKeep, true, false},
    {"Btn Caption", 137, kAlignRight, 8, kWhite, true, false},
    {"Repeat Caption", 138, kAlignRight, 8, kWhite, true, false},
    {"Repeat Hint Caption", 139, kAlignCentre, 8, kWhite, true, true},
    {"OK", 85, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_OK", 85, kAlignCentre, 10, kWhite, false, false},
    {"Cancel", 86, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_CANCEL", 86, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_New", 72, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_Delete", 73, kAlignCentre, 10, kWhite, false, false},
};

}  // namespace

void ShowAssignmentCaptions(TSkin& skin, const Localisation& texts, AssignmentMode mode,
                            std::u16string_view recordText) {
    for (const CaptionRow& row : kCaptions) {
        // A negative Text takes the mode's title, so only the title row varies with mode:
        // MacroChoice, for example, gives text 55.
        const std::u16string text = texts.LocalText(row.Text < 0 ? TitleOf(mode) : row.Text);
        skin.SetControlText(row.Control, text, row.Align, row.FontSize, row.Color, row.Disabled, row.WordWrap, TRect{});
    }
    // The record control comes last, with the caller's text rather than a text number.
    skin.SetControlText("BUTTON_Start_Record", recordText, kAlignCentre, 10, kWhite, false, false, TRect{});
}

}  // namespace quelvard
