// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/button_catalogue.h"

#include <array>
#include <cstring>
#include <initializer_list>

namespace quelvard {

namespace {

// Key codes used by the catalogue's event lists.
constexpr std::uint8_t kA = 1, kC = 3, kD = 4, kF = 6, kN = 14, kO = 15, kP = 16, kR = 18,
                       kS = 19, kV = 22, kX = 24, kY = 25, kZ = 26, kF4 = 72, kSpace = 57,
                       kLCtrl = 127, kLShift = 129, kLAlt = 131, kLWin = 133, kMouseLeft = 135,
                       kMouseRight = 136, kMouseMiddle = 137, kMouseBack = 138, kMouseForward = 139;

// One step of a row's event list: a key code and whether it is pressed or released.
struct Event {
    std::uint8_t code;
    bool press;
};
// P and R keep the table rows short: P(kC) is a press of C, R(kC) its release.
constexpr Event P(std::uint8_t c) { return {c, true}; }
constexpr Event R(std::uint8_t c) { return {c, false}; }

// One menu item's catalogue line. It gives the localised text index with its English text, a key
// code for single-key functions and an event list for sequences. For example, Copy is Ctrl down, C
// down, C up, Ctrl up.
struct Row {
    MenuItem item;
    std::string_view name;
    std::string_view submenu;
    FunctionKind kind;
    std::uint8_t text;
    std::string_view english;
    std::uint8_t keyCode;
    std::initializer_list<Event> events;
};

// clang-format off
const Row kRows[] = {
    {MenuItem::MacroManagement, "MacroManagement", "", FunctionKind::Macro, 7, "Macro", 0, {}},
    {MenuItem::MouseBtnLeft, "MouseBtnLeft", "", FunctionKind::MouseButton, 13, "Click", kMouseLeft, {}},
    {MenuItem::MouseBtnRight, "MouseBtnRight", "", FunctionKind::MouseButton, 14, "Right Click", kMouseRight, {}},
    {MenuItem::MouseBtnMid, "MouseBtnMid", "", FunctionKind::MouseButton, 15, "Middle Button", kMouseMiddle, {}},
    {MenuItem::MouseBtn5F, "MouseBtn5F", "", FunctionKind::MouseButton, 21, "Forward", kMouseForward, {}},
    {MenuItem::MouseBtn4B, "MouseBtn4B", "", FunctionKind::MouseButton, 20, "Backward", kMouseBack, {}},
    {MenuItem::MouseBtnLDBClick, "MouseBtnLDBClick", "", FunctionKind::MouseButton, 16, "Double Click", 0,
     {P(kMouseLeft), R(kMouseLeft), P(kMouseLeft), R(kMouseLeft)}},
    {MenuItem::HotKey, "HotKey", "", FunctionKind::ComboKey, 19, "Combo Key", 0, {}},
    {MenuItem::KeyboardRepeat, "KeyboardRepeat", "", FunctionKind::KeyboardRepeat, 17, "Keyboard keys", 0, {}},
    {MenuItem::MouseBtnRepeat, "MouseBtnRepeat", "", FunctionKind::MouseClickRepeat, 18, "Mouse click", 0, {}},
    {MenuItem::Copy, "Copy", "Editor", FunctionKind::Editing, 36, "Copy", 0, {P(kLCtrl), P(kC), R(kC), R(kLCtrl)}},
    {MenuItem::Cut, "Cut", "Editor", FunctionKind::Editing, 37, "Cut", 0, {P(kLCtrl), P(kX), R(kX), R(kLCtrl)}},
    {MenuItem::New, "New", "Editor", FunctionKind::Editing, 38, "New", 0, {P(kLCtrl), P(kN), R(kN), R(kLCtrl)}},
    {MenuItem::Open, "Open", "Editor", FunctionKind::Editing, 39, "Open", 0, {P(kLCtrl), P(kO), R(kO), R(kLCtrl)}},
    {MenuItem::Paste, "Paste", "Editor", FunctionKind::Editing, 40, "Paste", 0, {P(kLCtrl), P(kV), R(kV), R(kLCtrl)}},
    {MenuItem::Print, "Print", "Editor", FunctionKind::Editing, 41, "Print", 0, {P(kLCtrl), P(kP), R(kP), R(kLCtrl)}},
    {MenuItem::Repeat, "Repeat", "Editor", FunctionKind::Editing, 42, "Redo", 0, {P(kLCtrl), P(kY), R(kY), R(kLCtrl)}},
    {MenuItem::Save, "Save", "Editor", FunctionKind::Editing, 43, "Save", 0, {P(kLCtrl), P(kS), R(kS), R(kLCtrl)}},
    {MenuItem::SelectAll, "SelectAll", "Editor", FunctionKind::Editing, 44, "Select All", 0, {P(kLCtrl), P(kA), R(kA), R(kLCtrl)}},
    {MenuItem::Cancel, "Cancel", "Editor", FunctionKind::Editing, 45, "Undo", 0, {P(kLCtrl), P(kZ), R(kZ), R(kLCtrl)}},
    {MenuItem::KeyCtrl, "KeyCtrl", "Editor", FunctionKind::Editing, 62, "CTRL", kLCtrl, {}},
    {MenuItem::KeyAlt, "KeyAlt", "Editor", FunctionKind::Editing, 63, "ALT", kLAlt, {}},
    {MenuItem::KeyShift, "KeyShift", "Editor", FunctionKind::Editing, 64, "SHIFT", kLShift, {}},
    {MenuItem::WindowGUI, "WindowGUI", "Editor", FunctionKind::Editing, 57, "WIN", kLWin, {}},
    {MenuItem::MediaCenter, "MediaCenter", "MultiMedia", FunctionKind::Multimedia, 22, "Media player", 124, {}},
    {MenuItem::PreviousTrack, "PreviousTrack", "MultiMedia", FunctionKind::Multimedia, 23, "Prev Track", 122, {}},
    {MenuItem::NextTrack, "NextTrack", "MultiMedia", FunctionKind::Multimedia, 24, "Next Track", 123, {}},
    {MenuItem::PlayPause, "PlayPause", "MultiMedia", FunctionKind::Multimedia, 25, "Play / Pause", 120, {}},
    {MenuItem::Stop, "Stop", "MultiMedia", FunctionKind::Multimedia, 26, "Stop", 121, {}},
    {MenuItem::Mute, "Mute", "MultiMedia", FunctionKind::Multimedia, 27, "Mute", 117, {}},
    {MenuItem::VolInc, "VolInc", "MultiMedia", FunctionKind::Multimedia, 28, "Volume +", 119, {}},
    {MenuItem::VolDec, "VolDec", "MultiMedia", FunctionKind::Multimedia, 29, "Volume -", 118, {}},
    {MenuItem::MyComputer, "MyComputer", "Window", FunctionKind::WindowsFunction, 46, "My computer", 125, {}},
    {MenuItem::WindowMail, "WindowMail", "Window", FunctionKind::WindowsFunction, 58, "Mail", 116, {}},
    {MenuItem::ACHome, "ACHome", "Window", FunctionKind::WindowsFunction, 47, "HOME", 115, {}},
    {MenuItem::WindowWebSearch, "WindowWebSearch", "Window", FunctionKind::WindowsFunction, 59, "WWW Search", 113, {}},
    {MenuItem::CloseWindow, "CloseWindow", "Window", FunctionKind::WindowsFunction, 48, "Close windows", 0,
     {P(kLAlt), P(kF4), R(kF4), R(kLAlt)}},
    {MenuItem::Search, "Search", "Window", FunctionKind::WindowsFunction, 49, "Search", 0, {P(kLCtrl), P(kF), R(kF), R(kLCtrl)}},
    {MenuItem::Max, "Max", "Window", FunctionKind::WindowsFunction, 50, "Maximized", 0,
     {P(kLAlt), P(kSpace), R(kSpace), R(kLAlt), P(kX), R(kX)}},
    {MenuItem::Min, "Min", "Window", FunctionKind::WindowsFunction, 51, "Minimized", 0,
     {P(kLAlt), P(kSpace), R(kSpace), R(kLAlt), P(kN), R(kN)}},
    {MenuItem::WindowFiles, "WindowFiles", "Window", FunctionKind::WindowsFunction, 60, "File", 0, {P(kLAlt), P(kF), R(kF), R(kLAlt)}},
    {MenuItem::Desktop, "Desktop", "Window", FunctionKind::WindowsFunction, 52, "Show Desktop", 0, {P(kLWin), P(kD), R(kD), R(kLWin)}},
    {MenuItem::Execute, "Execute", "Window", FunctionKind::WindowsFunction, 53, "Run", 0, {P(kLWin), P(kR), R(kR), R(kLWin)}},
    {MenuItem::MacroSelect, "MacroSelect", "Macro", FunctionKind::Macro, 7, "Macro", 0, {}},
    {MenuItem::DpiCycle, "DpiCycle", "", FunctionKind::DeviceFunction, 30, "DPI cycle", 0, {}},
    {MenuItem::DpiInc, "DpiInc", "", FunctionKind::DeviceFunction, 31, "DPI +", 0, {}},
    {MenuItem::DpiDec, "DpiDec", "", FunctionKind::DeviceFunction, 32, "DPI -", 0, {}},
    {MenuItem::FireKey, "FireKey", "", FunctionKind::DeviceFunction, 4, "Fire Key", 0, {}},
    {MenuItem::KeyDisable, "KeyDisable", "", FunctionKind::DeviceFunction, 56, "Disable", 0, {R(0)}},
};
// clang-format on
static_assert(std::size(kRows) == kMenuItemCount);

// Lays out one TButtonFunction. Events holds the codes in order, and for each press, bit n%8 of
// PressMask[n/8] is set. For example, Copy has presses at steps 0 and 1, so PressMask[0] is 3. Max
// presses at 0, 1 and 4 (binary 10011), giving 19. KeyDisable's single release of code 0 gives one
// event and no press bits.
TButtonFunction MakeRecord(const Row& row) {
    TButtonFunction f{};
    f.Kind = static_cast<std::uint8_t>(row.kind);
    f.NameIndex = row.text;
    f.KeyCode = row.keyCode;
    // Button is 0 in every catalogue record; AssignCatalogueFunction copies it unchanged.
    f.Button = 0;
    int n = 0;
    for (const Event& e : row.events) {
        f.Events[n] = e.code;
        if (e.press) f.PressMask[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
        ++n;
    }
    f.EventCount = static_cast<std::uint8_t>(n);
    f.EventCheck = EventCheckOf(f.EventCount);
    return f;
}

// Built once from kRows: 49 menu items and 48 records. MacroSelect gets no record of its own.
struct Catalogue {
    std::array<MenuItemInfo, kMenuItemCount> items{};
    std::array<TButtonFunction, kCatalogueRecordCount> records{};
    Catalogue() {
        int record = 0;
        int macroRecord = -1;
        // Row i becomes items[i], and MenuItemOf indexes by the enum value, so kRows must stay in
        // MenuItem order; the static_assert checks only the count. MacroManagement must come
        // before MacroSelect, or macroRecord is still -1.
        for (int i = 0; i < kMenuItemCount; ++i) {
            const Row& row = kRows[i];
            int index;
            if (row.item == MenuItem::MacroSelect) {
                index = macroRecord;
            } else {
                // Items before MacroSelect get record i, and items after it get i−1. For example,
                // DpiCycle (item 44) uses record 43 and KeyDisable (48) uses record 47.
                index = record++;
                records[static_cast<std::size_t>(index)] = MakeRecord(row);
                if (row.item == MenuItem::MacroManagement) macroRecord = index;
            }
            items[static_cast<std::size_t>(i)] = {row.item, row.name, row.submenu, index};
        }
    }
};

// A function-local static: built on first use, and its initialisation is thread-safe under C++11.
const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

}  // namespace

// The spans view the static catalogue and stay valid for the program's life.
std::span<const MenuItemInfo> MenuItems() { return TheCatalogue().items; }

const MenuItemInfo& MenuItemOf(MenuItem item) {
    return TheCatalogue().items[static_cast<std::size_t>(item)];
}

std::span<const TButtonFunction> CatalogueRecords() { return TheCatalogue().records; }

// For MacroSelect, this is MacroManagement's record.
const TButtonFunction& CatalogueRecord(MenuItem item) {
    return TheCatalogue().records[static_cast<std::size_t>(MenuItemOf(item).RecordIndex)];
}

// A linear search returning the first row with that text index. Index 7, shared by both macro
// rows, gives "Macro"; an unknown index gives an empty view.
std::string_view CatalogueEnglishText(int nameIndex) {
    for (const Row& row : kRows) {
        if (row.text == nameIndex) return row.english;
    }
    return {};
}

// DPI−, DPI+, fire-key and DPI-cycle show only on slots 3, 4, 9 and 12. MacroSelect never shows,
// and every other item shows on every slot.
bool IsMenuItemVisibleForSlot(MenuItem item, int slot) {
    switch (item) {
        case MenuItem::DpiDec: return slot == 3;
        case MenuItem::DpiInc: return slot == 4;
        case MenuItem::FireKey: return slot == 9;
        case MenuItem::DpiCycle: return slot == 12;
        case MenuItem::MacroSelect: return false;  // its submenu is hidden
        default: return true;
    }
}

// Left click is recognised only by text index 13, not by kind or key code.
bool HoldsLeftClick(const TButtonSlot& slot) { return slot.Function.NameIndex == kLeftClickNameIndex; }

// Counts every slot except slot itself; an out-of-range slot excludes none.
bool AnotherSlotHoldsLeftClick(const TProfile& profile, int slot) {
    for (int j = 0; j < kButtonCount; ++j) {
        if (j != slot && HoldsLeftClick(profile.Buttons[j])) return true;
    }
    return false;
}

// An out-of-range slot never opens. For example, if only slot 0 holds left click, slot 0's menu
// stays closed, while other slots' menus open.
bool CanOpenFunctionMenu(const TProfile& profile, int slot) {
    if (slot < 0 || slot >= kButtonCount) return false;
    return !HoldsLeftClick(profile.Buttons[slot]) || AnotherSlotHoldsLeftClick(profile, slot);
}

// Choosing left click is always allowed. Any other choice needs left click on another slot,
// whatever this slot holds now, so a profile with no left click anywhere accepts only left click.
bool CanAssignFunction(const TProfile& profile, int slot, const TButtonFunction& choice) {
    if (slot < 0 || slot >= kButtonCount) return false;
    return choice.NameIndex == kLeftClickNameIndex || AnotherSlotHoldsLeftClick(profile, slot);
}

// Overwrites the whole Function, including its event list and the Button byte of 0.
void AssignCatalogueFunction(TButtonSlot& slot, MenuItem item) {
    std::memcpy(&slot.Function, &CatalogueRecord(item), sizeof(TButtonFunction));
}

}  // namespace quelvard
