// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's default language, as a Windows language identifier (the numbering the
// language choice is written for): 0x0409 English (United States), 0x0804 Chinese (PRC),
// 0x0404 Chinese (Taiwan), 0x0C04 Chinese (Hong Kong). The Qt implementation maps the
// system locale; tests use a fixed value.

namespace quelvard {

class SystemLocale {
public:
    virtual ~SystemLocale() = default;

    virtual int UserDefaultLangId() const = 0;
};

}  // namespace quelvard
