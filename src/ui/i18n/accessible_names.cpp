// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' spoken names. "{n}" stands for the control's number.
#include "ui/i18n/accessible_names.h"

namespace quelvard {

namespace {

// One table row, matched against a control's name by AccessibleNameOf. For a numbered row the
// names are the prefix followed by a number from first to last; for a single control last < first,
// and the name must equal control exactly.
struct NameEntry {
    std::string_view control;  // the name, or the prefix of numbered controls
    int first, last;           // numbers of numbered controls; 0, -1 for one control
    int shownOffset;           // added to the number where it is put in the text
    std::u16string_view english, simplified, traditional;
};

// AccessibleNameOf takes the first row that matches, in this order. Prefixes that share a start,
// such as "DPI", "DPICheck" and "DPIColor", do not collide: NumberAfter wants only digits after
// the prefix, so "DPIColor3" fails the "DPI" row and matches "DPIColor". The "LightLv" and
// "BreathSpeed" rows take 0 to 3 and show 1 to 4.
constexpr NameEntry kNames[] = {
    // The main window's frame.
    {"BUTTON_MIN", 0, -1, 0, u"Minimise", u"最小化", u"最小化"},
    {"BUTTON_EXIT", 0, -1, 0, u"Close", u"关闭", u"關閉"},
    {"WWW", 0, -1, 0, u"Website", u"官方网站", u"官方網站"},
    {"Help", 0, -1, 0, u"Help", u"帮助", u"說明"},
    {"Language", 0, -1, 0, u"Language", u"语言", u"語言"},
    {"Battery", 0, -1, 0, u"Battery", u"电池电量", u"電池電量"},
    // The Button page: the rows are read with the function they hold.
    {"Btn", 1, 13, 0, u"Button {n}", u"按键 {n}", u"按鍵 {n}"},
    {"BreathLightColor", 0, -1, 0, u"Light colour", u"灯光颜色", u"燈光顏色"},
    // The ADV page.
    {"125Hz", 0, -1, 0, u"125 Hz", u"125 Hz", u"125 Hz"},
    {"250Hz", 0, -1, 0, u"250 Hz", u"250 Hz", u"250 Hz"},
    {"500Hz", 0, -1, 0, u"500 Hz", u"500 Hz", u"500 Hz"},
    {"1000Hz", 0, -1, 0, u"1000 Hz", u"1000 Hz", u"1000 Hz"},
    {"Slider Pointer Speed", 0, -1, 0, u"Pointer speed", u"指针速度", u"指標速度"},
    {"Spin Pointer Speed", 0, -1, 0, u"Pointer speed", u"指针速度", u"指標速度"},
    {"Enhance pointer precision", 0, -1, 0, u"Enhance pointer precision", u"提高指针精确度", u"增強指標準確性"},
    {"Slider Double Click Speed", 0, -1, 0, u"Double-click speed", u"双击速度", u"按兩下速度"},
    {"Spin Double Click Speed", 0, -1, 0, u"Double-click speed", u"双击速度", u"按兩下速度"},
    {"Radio scrollspeed_ON_OFF", 0, -1, 0, u"Scroll a number of lines at a time", u"一次滚动多行",
     u"一次捲動多行"},
    {"Scroll speed", 0, -1, 0, u"Lines per scroll", u"每次滚动行数", u"每次捲動行數"},
    {"Spin scroll speed", 0, -1, 0, u"Lines per scroll", u"每次滚动行数", u"每次捲動行數"},
    {"Radio one page", 0, -1, 0, u"Scroll one page at a time", u"一次滚动一页", u"一次捲動一頁"},
    {"Slider Pointer Visibility", 0, -1, 0, u"Pointer trail length", u"指针轨迹长度", u"指標軌跡長度"},
    {"Display Pointer Trails", 0, -1, 0, u"Display pointer trails", u"显示指针轨迹", u"顯示指標軌跡"},
    // The DPI page.
    {"DPICheck", 1, 6, 0, u"Use DPI stage {n}", u"启用 DPI 档位 {n}", u"啟用 DPI 檔位 {n}"},
    {"Mode", 1, 6, 0, u"DPI stage {n}", u"DPI 档位 {n}", u"DPI 檔位 {n}"},
    {"DPI", 1, 6, 0, u"DPI of stage {n}", u"档位 {n} 的 DPI", u"檔位 {n} 的 DPI"},
    {"DPIColor", 1, 6, 0, u"Colour of stage {n}", u"档位 {n} 的颜色", u"檔位 {n} 的顏色"},
    {"BreathLightFunc", 0, -1, 0, u"DPI indicator", u"DPI 指示灯", u"DPI 指示燈"},
    {"Standard Mode", 0, -1, 0, u"Steady light", u"常亮", u"恆亮"},
    {"Breath Mode", 0, -1, 0, u"Breathing light", u"呼吸灯", u"呼吸燈"},
    {"Light", 0, -1, 0, u"Brightness", u"亮度", u"亮度"},
    {"LightLv", 0, 3, 1, u"Brightness {n}", u"亮度 {n}", u"亮度 {n}"},
    {"Breath Speed", 0, -1, 0, u"Breathing speed", u"呼吸速度", u"呼吸速度"},
    {"BreathSpeed", 0, 3, 1, u"Breathing speed {n}", u"呼吸速度 {n}", u"呼吸速度 {n}"},
};

// The English text is returned both for English and for any value outside the three named
// languages.
std::u16string_view In(TextLanguage language, const NameEntry& e) {
    switch (language) {
        case TextLanguage::SimplifiedChinese:
            return e.simplified;
        case TextLanguage::TraditionalChinese:
            return e.traditional;
        case TextLanguage::English:
            break;
    }
    return e.english;
}

// The number after prefix in control when it lies in first..last, else -1.
int NumberAfter(std::string_view control, std::string_view prefix, int first, int last) {
    // A control no longer than the prefix has no digits and gets -1. The n > 1000 test stops the
    // number before it can overflow int; every row's last lies far below that bound.
    if (control.size() <= prefix.size() || control.substr(0, prefix.size()) != prefix) return -1;
    int n = 0;
    for (const char c : control.substr(prefix.size())) {
        if (c < '0' || c > '9' || n > 1000) return -1;
        n = n * 10 + (c - '0');
    }
    // This runs after the loop, so control[prefix.size()] is known to be a digit. "Btn07" gives
    // -1, while "LightLv0" stays 0.
    if (control[prefix.size()] == '0' && control.size() > prefix.size() + 1) return -1;  // no leading zeros
    return n >= first && n <= last ? n : -1;
}

}  // namespace

// An unknown control gives an empty string. For a numbered row, n + shownOffset replaces the first
// "{n}" only. For example, "LightLv2" gives n 2, shows 3 and reads "Brightness 3". The digits are
// ASCII, so copying each char into a char16_t is exact.
std::u16string AccessibleNameOf(TextLanguage language, std::string_view control) {
    for (const NameEntry& e : kNames) {
        if (e.last < e.first) {
            if (control == e.control) return std::u16string(In(language, e));
            continue;
        }
        const int n = NumberAfter(control, e.control, e.first, e.last);
        if (n < 0) continue;
        std::u16string text(In(language, e));
        const std::string digits = std::to_string(n + e.shownOffset);
        if (const std::size_t at = text.find(u"{n}"); at != std::u16string::npos)
            text.replace(at, 3, std::u16string(digits.begin(), digits.end()));
        return text;
    }
    return {};
}

// English puts a colon and a blank between the parts; both Chinese languages use the full-width
// colon with no blank. When both parts are empty the result is empty.
std::u16string JoinedName(TextLanguage language, std::u16string_view name, std::u16string_view shown) {
    if (name.empty()) return std::u16string(shown);
    if (shown.empty()) return std::u16string(name);
    std::u16string joined(name);
    joined += language == TextLanguage::English ? std::u16string_view(u": ") : std::u16string_view(u"：");
    joined += shown;
    return joined;
}

// The NameEntry is reused only for its three texts and In; it is not in kNames, so
// AccessibleNameOf never returns this text.
std::u16string KeyFieldDescription(TextLanguage language) {
    constexpr NameEntry kKeyField{
        "", 0, -1, 0,
        u"Press Enter or Space, then the key to assign; any key is taken, Tab and Escape too. The key is "
        u"taken once and the keyboard moves to OK.",
        u"按 Enter 或空格键，然后按要指定的键；任何键都会被采用，包括 Tab 和 Esc。采用一次后焦点移到“确定”。",
        u"按 Enter 或空白鍵，然後按要指定的鍵；任何鍵都會被採用，包括 Tab 和 Esc。採用一次後焦點移到「確定」。"};
    return std::u16string(In(language, kKeyField));
}

}  // namespace quelvard
