// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the main window's controls that the set-up and the commands address.

#include <array>
#include <string>
#include <string_view>

namespace quelvard {

inline constexpr int kPageCount = 4;
enum PageNumber : int { kHomePage = 0, kButtonPage = 1, kAdvPage = 2, kDpiPage = 3 };

// By page number: the tab on the frame and the page's skin file.
inline constexpr std::array<const char*, kPageCount> kPageTabs = {"Home Page", "Button Page", "ADV Page",
                                                                  "DPI Page"};
inline constexpr std::array<const char*, kPageCount> kPageSkinFiles = {
    "skin_home_control.ini", "skin_button_control.ini", "skin_adv_control.ini", "skin_dpi_control.ini"};
inline constexpr const char* kFrameSkinFile = "skin_config.ini";

// The ADV page's button that opens the rules window of a profile per application.
inline constexpr const char* kAppRulesControl = "App Rules";

// By profile index 0..4.
inline constexpr std::array<const char*, 5> kProfileTabs = {"Profile1", "Profile2", "Profile3", "Profile4",
                                                            "Profile5"};
inline constexpr std::array<const char*, 5> kProfileNameLabels = {"Profile 1 name", "Profile 2 name",
                                                                  "Profile 3 name", "Profile 4 name",
                                                                  "Profile 5 name"};

// The index of name in names, or -1.
template <std::size_t N>
int IndexIn(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// "Btn1" ... "Btn13" and friends: prefix followed by the number.
inline std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// The number n in first..last (not negative) for which name is Numbered(prefix, n), or -1.
inline int NumberOf(std::string_view name, std::string_view prefix, int first, int last) {
    for (int n = first; n <= last; ++n)
        if (name == Numbered(prefix, n)) return n;
    return -1;
}

}  // namespace quelvard
