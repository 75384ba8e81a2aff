// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which control or menu item shows which text (an index of the text tables). The captions
// composed from a number (profile tabs, DPI colour modes) and the version caption are made
// in captions.cpp.

#include <span>
#include <string_view>

namespace quelvard {

struct CaptionEntry {
    std::string_view name;  // control or menu item name, exact and case-sensitive
    int text;               // index of the text tables
};

// Items of the tray menu and of the button-function menu.
std::span<const CaptionEntry> MenuItemCaptions();
// The language menu's items; each shows entry 77 of its own table (English, Simplified,
// Traditional), whatever the current language.
inline constexpr std::string_view kLanguageMenuItems[3] = {"LanguageEng", "LanguageChS", "LanguageChT"};

// The buttons every page shares; "Profile1" ... "Profile5" show kProfileText, a blank and
// the number.
std::span<const CaptionEntry> CommonCaptions();
inline constexpr int kProfileText = 80;

// The own captions of each skinned window.
std::span<const CaptionEntry> FrameCaptions();
std::span<const CaptionEntry> ButtonPageCaptions();
std::span<const CaptionEntry> AdvPageCaptions();
std::span<const CaptionEntry> DpiPageCaptions();
inline constexpr int kVersionText = 117;  // the frame's "Version": this text, then the version

// The DPI page's colour-mode captions: with the DPI indicator on, "DPIColorCaption" shows
// kDpiColorText and "DPIColorMode1" ... "DPIColorMode5" kDpiText and the number; otherwise
// kProfileColorText and kProfileText with the number (no blank in both cases).
inline constexpr int kDpiText = 93;
inline constexpr int kProfileColorText = 94;
inline constexpr int kDpiColorText = 95;

}  // namespace quelvard
