// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/switching_texts.h"

#include "core/utf_text.h"

namespace quelvard {
namespace {

// The tooltip's first line, the same in every language.
constexpr std::u16string_view kProductName = u"QUELVARD Wireless Gaming Mouse";
// ShownAppId counts a surrogate pair as one character and, once this many are kept and more
// remain, appends an ellipsis in place of the rest.
constexpr std::size_t kTooltipAppLimit = 60;  // characters of an application id shown

// Each table fills the fields of SwitchingTexts by position, in their declaration order (the third
// string is ForApp, the seventh RecentWithRule), so an entry must keep its place in all three
// tables.
constexpr SwitchingTexts kEnglish{
    u"Profile per application", u"Profile {n}", u"{profile} for {app}",
    u"Application rules…", u"Rules", u"Applications focused lately", u"{app}  ({profile})",
    u"Profile of a new rule", u"Add rule", u"Remove rule", u"Switch profiles by the focused application",
    u"Focus route in use: {route} ({status})", u"No profile per application: {status}",
    u"The rules file has problems:", u"(and {n} more)", u"Close", u"The rules file was not changed."};
constexpr SwitchingTexts kSimplifiedChinese{
    u"按应用程序切换配置文件", u"配置文件 {n}", u"{profile}（{app}）",
    u"应用程序规则…", u"规则", u"最近使用的应用程序", u"{app}（{profile}）",
    u"新规则的配置文件", u"添加规则", u"删除规则", u"按当前应用程序自动切换配置文件",
    u"正在使用的焦点来源：{route}（{status}）", u"无法按应用程序切换：{status}",
    u"规则文件有问题：", u"（另有 {n} 个）", u"关闭", u"规则文件未被修改。"};
constexpr SwitchingTexts kTraditionalChinese{
    u"依應用程式切換設定檔", u"設定檔 {n}", u"{profile}（{app}）",
    u"應用程式規則…", u"規則", u"最近使用的應用程式", u"{app}（{profile}）",
    u"新規則的設定檔", u"新增規則", u"刪除規則", u"依目前的應用程式自動切換設定檔",
    u"正在使用的焦點來源：{route}（{status}）", u"無法依應用程式切換：{status}",
    u"規則檔有問題：", u"（另有 {n} 個）", u"關閉", u"規則檔未被修改。"};

// Only the first occurrence of key is replaced, and a text without key comes back unchanged:
// "Profile {n}" with "3" gives "Profile 3".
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
        // Skipped characters do not count toward the limit. The limit is checked before a
        // character is appended, so an id of exactly 60 kept characters gets no ellipsis; the 61st
        // brings it.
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

// Every value that is not one of the two Chinese cases, English or out of range, falls through to
// the English table.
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

std::u16string SwitchingText(std::u16string_view text, std::u16string_view key, std::u16string_view value) {
    return Replaced(text, key, value);
}

// profileIndex is 0-based: index 2 gives "3", "Profile 3". The digits are ASCII, so widening each
// char gives the same UTF-16 text.
std::u16string SwitchingProfileName(TextLanguage language, int profileIndex) {
    const std::string number = std::to_string(profileIndex + 1);
    return Replaced(SwitchingTextsOf(language).Profile, u"{n}", std::u16string(number.begin(), number.end()));
}

std::u16string SwitchingTooltip(TextLanguage language, int heldProfile, std::string_view app) {
    std::u16string tooltip(kProductName);
    // A held profile that is not known leaves the product name alone, with no second line.
    if (heldProfile < 0) return tooltip;
    const SwitchingTexts& texts = SwitchingTextsOf(language);
    std::u16string profile = SwitchingProfileName(language, heldProfile);
    const std::u16string shownApp = ShownAppId(app);
    // {profile} is filled before {app}, so braces inside an application id are never replaced. In
    // English, profile 1 and "game.exe" give "Profile 2 for game.exe". An id left empty after
    // filtering shows the profile name alone.
    if (!shownApp.empty()) profile = Replaced(Replaced(texts.ForApp, u"{profile}", profile), u"{app}", shownApp);
    return tooltip + u"\n" + profile;
}

}  // namespace quelvard
