// SPDX-License-Identifier: GPL-3.0-or-later
// The battery notices' texts. The product's name stays as it is printed in every language.
#include "ui/i18n/notification_texts.h"

namespace quelvard {

namespace {

constexpr std::u16string_view kPercent = u"{percent}";

constexpr NotificationTexts kEnglish{
    u"Mouse battery low",
    u"QUELVARD Wireless Gaming Mouse: {percent}% battery left. Please charge the mouse soon.",
    u"Mouse battery charged",
    u"QUELVARD Wireless Gaming Mouse is fully charged.",
};

constexpr NotificationTexts kSimplifiedChinese{
    u"鼠标电量低",
    u"QUELVARD Wireless Gaming Mouse 剩余电量 {percent}%，请尽快为鼠标充电。",
    u"鼠标电池已充满",
    u"QUELVARD Wireless Gaming Mouse 已充满电。",
};

constexpr NotificationTexts kTraditionalChinese{
    u"滑鼠電量不足",
    u"QUELVARD Wireless Gaming Mouse 剩餘電量 {percent}%，請盡快為滑鼠充電。",
    u"滑鼠電池已充滿",
    u"QUELVARD Wireless Gaming Mouse 已充滿電。",
};

}  // namespace

const NotificationTexts& NotificationTextsOf(TextLanguage language) {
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

std::u16string LowBatteryBody(TextLanguage language, int percent) {
    std::u16string body(NotificationTextsOf(language).LowBatteryBody);
    const std::size_t at = body.find(kPercent);
    if (at == std::u16string::npos) return body;
    const std::string digits = std::to_string(percent);
    return body.replace(at, kPercent.size(), std::u16string(digits.begin(), digits.end()));
}

}  // namespace quelvard
