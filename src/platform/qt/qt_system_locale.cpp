// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_system_locale.h"

namespace quelvard {

// Only the language and the territory decide: a Chinese locale of Singapore gives 0x0804, while
// Chinese of any territory not listed and every other language fall back to 0x0409.
int LangIdOfLocale(const QLocale& locale) {
    if (locale.language() != QLocale::Chinese) return 0x0409;
    switch (locale.territory()) {
        case QLocale::Taiwan:
            return 0x0404;
        case QLocale::HongKong:
        case QLocale::Macao:
            return 0x0C04;
        case QLocale::China:
        case QLocale::Singapore:
            return 0x0804;
        default:
            return 0x0409;
    }
}

int QtSystemLocale::UserDefaultLangId() const { return LangIdOfLocale(QLocale::system()); }

}  // namespace quelvard
