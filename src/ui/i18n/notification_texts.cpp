// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the notices about the mouse. The product's name stays as it is printed in every language.
#include "ui/i18n/notification_texts.h"

namespace quelvard {

namespace {

// Only LowBatteryBody holds this placeholder; LowBatteryBody fills in its first occurrence.
constexpr std::u16string_view kPercent = u"{percent}";

// The six texts follow the member order of NotificationTexts. LowBatteryBody is the second of
// them.
constexpr NotificationTexts kEnglish{
    u"Mouse battery low",
    u"QUELVARD Wireless Gaming Mouse: {percent}% battery left. Please charge the mouse soon.",
    u"Mouse battery charged",
    u"QUELVARD Wireless Gaming Mouse is fully charged.",
    u"The mouse did not answer; its settings are incomplete",
    u"OK or Apply in the window, or plugging the receiver in again, writes them again.",
};

constexpr NotificationTexts kSimplifiedChinese{
    u"鼠标电量低",
    u"QUELVARD Wireless Gaming Mouse 剩余电量 {percent}%，请尽快为鼠标充电。",
    u"鼠标电池已充满",
    u"QUELVARD Wireless Gaming Mouse 已充满电。",
    u"鼠标没有响应，其设置不完整",
    u"在窗口中按“确定”或“应用”，或重新插入接收器，即可再次写入设置。",
};

constexpr NotificationTexts kTraditionalChinese{
    u"滑鼠電量不足",
    u"QUELVARD Wireless Gaming Mouse 剩餘電量 {percent}%，請盡快為滑鼠充電。",
    u"滑鼠電池已充滿",
    u"QUELVARD Wireless Gaming Mouse 已充滿電。",
    u"滑鼠沒有回應，其設定不完整",
    u"在視窗中按「確定」或「套用」，或重新插入接收器，即可再次寫入設定。",
};

}  // namespace

// The English texts are returned both for English and for any value outside the three named
// languages.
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

// Only the first "{percent}" is replaced, and a body without one is returned unchanged. percent is
// not checked, so 15 gives "…: 15% battery left…" and a negative value keeps its minus sign.
std::u16string LowBatteryBody(TextLanguage language, int percent) {
    std::u16string body(NotificationTextsOf(language).LowBatteryBody);
    const std::size_t at = body.find(kPercent);
    if (at == std::u16string::npos) return body;
    const std::string digits = std::to_string(percent);
    return body.replace(at, kPercent.size(), std::u16string(digits.begin(), digits.end()));
}

}  // namespace quelvard
