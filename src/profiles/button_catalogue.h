// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed catalogue of ready-made button functions: the items of the Button page's
// function menu, each with its TButtonFunction record, the slot restrictions and the
// left-click rule.

#include <cstdint>
#include <span>
#include <string_view>

#include "profiles/profile_record.h"
#include "profiles/receiver_protocol.h"  // EventCheckOf: every record's check byte

namespace quelvard {

enum class FunctionKind : std::uint8_t {
    MouseButton = 0,
    ComboKey = 2,
    KeyboardRepeat = 3,
    Multimedia = 4,
    Editing = 5,
    WindowsFunction = 6,
    Macro = 7,
    DeviceFunction = 8,
    MouseClickRepeat = 9,
};
constexpr FunctionKind KindOf(const TButtonFunction& f) { return static_cast<FunctionKind>(f.Kind & 0x0F); }

// Menu items in menu order. MacroSelect shares the record of MacroManagement.
enum class MenuItem : int {
    MacroManagement, MouseBtnLeft, MouseBtnRight, MouseBtnMid, MouseBtn5F, MouseBtn4B,
    MouseBtnLDBClick, HotKey, KeyboardRepeat, MouseBtnRepeat,
    Copy, Cut, New, Open, Paste, Print, Repeat, Save, SelectAll, Cancel,
    KeyCtrl, KeyAlt, KeyShift, WindowGUI,
    MediaCenter, PreviousTrack, NextTrack, PlayPause, Stop, Mute, VolInc, VolDec,
    MyComputer, WindowMail, ACHome, WindowWebSearch, CloseWindow, Search, Max, Min,
    WindowFiles, Desktop, Execute,
    MacroSelect,
    DpiCycle, DpiInc, DpiDec, FireKey, KeyDisable,
};
inline constexpr int kMenuItemCount = 49;
inline constexpr int kCatalogueRecordCount = 48;

struct MenuItemInfo {
    MenuItem Item;
    std::string_view Name;     // the menu item's component name, e.g. "Copy"
    std::string_view Submenu;  // "Editor", "MultiMedia", "Window", "Macro" or empty
    int RecordIndex;           // index into the 48 catalogue records
};

std::span<const MenuItemInfo> MenuItems();
const MenuItemInfo& MenuItemOf(MenuItem item);
std::span<const TButtonFunction> CatalogueRecords();
const TButtonFunction& CatalogueRecord(MenuItem item);

// The English text of a localised text index used by the catalogue, or empty.
std::string_view CatalogueEnglishText(int nameIndex);

// Left-click function: localised text 13.
inline constexpr std::uint8_t kLeftClickNameIndex = 13;
inline constexpr std::uint8_t kLeftClickWarningText = 99;

// Whether a menu item is shown when the menu opens for slot (DPI and fire-key functions
// belong to one slot each; the Macro submenu is hidden).
bool IsMenuItemVisibleForSlot(MenuItem item, int slot);

// Left-click rule: a slot may lose the left-click function only if another slot holds it.
bool HoldsLeftClick(const TButtonSlot& slot);
bool AnotherSlotHoldsLeftClick(const TProfile& profile, int slot);
// The menu of a slot opens unless it is the only slot with left click.
bool CanOpenFunctionMenu(const TProfile& profile, int slot);
// A choice for slot is allowed when it is left click or another slot holds left click.
bool CanAssignFunction(const TProfile& profile, int slot, const TButtonFunction& choice);

// Copies a catalogue record into the slot's Function (DialogData and the stored Button
// byte as the catalogue has them). Not for the dialog items.
void AssignCatalogueFunction(TButtonSlot& slot, MenuItem item);

}  // namespace quelvard
