// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/switching_texts.h"

#include "core/utf_text.h"

namespace quelvard {
namespace {

constexpr std::u16string_view kProductName = u"QUELVARD Wireless Gaming Mouse";
constexpr std::size_t kTooltipAppLimit = 60;  // characters of an application id shown

constexpr SwitchingTexts kEnglish{u"Profile per application", u"Profile {n}", u"{profile} for {app}"};
constexpr SwitchingTexts kSimplifiedChinese{u"按应用程序切换配置文件", u"配置文件 {n}", u"{profile}（{app}）"};
constexpr SwitchingTexts kTraditionalChinese{u"依應用程式切換設定檔", u"設定檔 {n}", u"{profile}（{app}）"};

std::u16string Replaced(std::u16string_view text, std::u16string_view key, std::u16string_view value) {
    std::u16string out(text);
    const std::size_t at = out.find(key);
    if (at != std::u16string::npos) out.replace(at, key.size(), value);
    return out;
}

// An id as a tooltip shows it: control characters and the characters of markup (a tray may
// read its tooltip as rich text) left out, and at most kTooltipAppLimit characters.
std::u16string ShownAppId(std::string_view app) {
    std::u16string shown;
    std::size_t count = 0;
    for (const char16_t c : Utf8ToUtf16(app)) {
        if (c < 0x20 || c == 0x7F || c == u'<' || c == u'>' || c == u'&') continue;
        if (count == kTooltipAppLimit) {
            shown += u'…';
            break;
        }
        shown += c;
        // A surrogate pair is one character.
        if (c < 0xD800 || c > 0xDBFF) ++count;
    }
    return shown;
}

}  // namespace

const SwitchingTexts& SwitchingTextsOf(TextLanguage language) {
    switch (language) {
        case TextLanguage::SimplifiedChinese:
            return kSimplifiedChinese;
        case TextLanguage::TraditionalChinese:
            return kTraditionalChinese;
        case TextLanguage::English:
            break;
    }
    return kEnglish;
}

std::u16string SwitchingTooltip(TextLanguage language, int heldProfile, std::string_view app) {
    std::u16string tooltip(kProductName);
    if (heldProfile < 0) return tooltip;
    const SwitchingTexts& texts = SwitchingTextsOf(language);
    const std::string number = std::to_string(heldProfile + 1);
    std::u16string profile = Replaced(texts.Profile, u"{n}", std::u16string(number.begin(), number.end()));
    const std::u16string shownApp = ShownAppId(app);
    if (!shownApp.empty()) profile = Replaced(Replaced(texts.ForApp, u"{profile}", profile), u"{app}", shownApp);
    return tooltip + u"\n" + profile;
}

}  // namespace quelvard
