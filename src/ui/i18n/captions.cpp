// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/captions.h"

#include <span>
#include <string>

#include "ui/i18n/app_version.h"
#include "ui/i18n/caption_tables.h"

namespace quelvard {

namespace {

// The number becomes one character, so only 0 to 9 give a digit. The callers pass 1 to 5. For
// example, texts[80], a blank and 3 gives that text followed by " 3".
std::u16string WithNumber(std::u16string_view text, std::u16string_view separator, int number) {
    std::u16string caption(text);
    caption += separator;
    caption += static_cast<char16_t>(u'0' + number);  // 1 ... 5
    return caption;
}

// The caption is a view into the static table, passed straight to the skin.
void SetCaptions(TSkin& skin, TextTable texts, std::span<const CaptionEntry> entries) {
    for (const CaptionEntry& entry : entries)
        skin.SetControlCaption(entry.name, texts[entry.text]);
}

// The menu items come from the current table. Each language item is then taken from its own
// language's table, so the language menu reads the same in every language.
void SetMenuCaptions(MenuCaptions& menus, TextTable texts) {
    for (const CaptionEntry& entry : MenuItemCaptions())
        menus.SetMenuItemCaption(entry.name, texts[entry.text]);
    const TextLanguage languages[] = {TextLanguage::English, TextLanguage::SimplifiedChinese,
                                      TextLanguage::TraditionalChinese};
    for (std::size_t i = 0; i < std::size(languages); ++i)
        menus.SetMenuItemCaption(kLanguageMenuItems[i], TextTableOf(languages[i])[kLanguageNameText]);
}

}  // namespace

// Beyond CommonCaptions, this names the five profile tabs "Profile1" to "Profile5", built with
// std::to_string. Each caption is texts[kProfileText], a blank and the number.
void ApplyCommonCaptions(TextTable texts, TSkin* skin) {
    if (skin == nullptr) return;
    SetCaptions(*skin, texts, CommonCaptions());
    for (int number = 1; number <= 5; ++number) {
        skin->SetControlCaption("Profile" + std::to_string(number),
                                WithNumber(texts[kProfileText], u" ", number));
    }
}

// Only a value above 0 selects the DPI texts; 0 or a negative value selects the profile texts. For
// example, with 1, "DPIColorMode2" gets texts[93] followed directly by "2", with no blank.
void ApplyDpiColorCaptions(TextTable texts, TSkin* dpiPage, int dpiIndicator) {
    if (dpiPage == nullptr) return;
    const bool dpiColours = dpiIndicator > 0;
    dpiPage->SetControlCaption("DPIColorCaption", texts[dpiColours ? kDpiColorText : kProfileColorText]);
    const std::u16string_view modeText = texts[dpiColours ? kDpiText : kProfileText];
    for (int number = 1; number <= 5; ++number)
        dpiPage->SetControlCaption("DPIColorMode" + std::to_string(number),
                                   WithNumber(modeText, u"", number));
}

// Menus come first, then each window that exists. RedrawAll follows all of that window's captions.
// The frame's version caption is texts[117] joined to the version with no separator.
void ApplyLanguageCaptions(TextTable texts, const CaptionTargets& targets, int dpiIndicator) {
    if (targets.Menus != nullptr) SetMenuCaptions(*targets.Menus, texts);

    if (TSkin* frame = targets.Frame) {
        ApplyCommonCaptions(texts, frame);
        SetCaptions(*frame, texts, FrameCaptions());
        frame->SetControlCaption("Version",
                                 std::u16string(texts[kVersionText]) + std::u16string(ApplicationVersion()));
        frame->RedrawAll();
    }
    if (TSkin* page = targets.ButtonPage) {
        ApplyCommonCaptions(texts, page);
        SetCaptions(*page, texts, ButtonPageCaptions());
        page->RedrawAll();
    }
    if (TSkin* page = targets.AdvPage) {
        ApplyCommonCaptions(texts, page);
        SetCaptions(*page, texts, AdvPageCaptions());
        page->RedrawAll();
    }
    if (TSkin* page = targets.DpiPage) {
        ApplyCommonCaptions(texts, page);
        SetCaptions(*page, texts, DpiPageCaptions());
        ApplyDpiColorCaptions(texts, page, dpiIndicator);
        page->RedrawAll();
    }
}

}  // namespace quelvard
