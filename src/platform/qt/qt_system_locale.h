// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's default language from Qt's system locale (on Linux: LC_ALL, LC_MESSAGES or
// LANG), as the Windows language identifier the language choice expects: Chinese of
// Taiwan -> 0x0404, of Hong Kong and Macao -> 0x0C04 (both Traditional), of China and
// Singapore -> 0x0804 (Simplified), anything else -> 0x0409 (English).

#include <QLocale>

#include "platform/system_locale.h"

namespace quelvard {

// The identifier for one locale.
int LangIdOfLocale(const QLocale& locale);

class QtSystemLocale : public SystemLocale {
public:
    int UserDefaultLangId() const override;
};

}  // namespace quelvard
