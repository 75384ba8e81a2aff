// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the default skin set: dark graphite surfaces, one red accent, white text.

#include <QColor>

namespace quelvard::art::palette {

inline const QColor kBase{0x10, 0x12, 0x17};        // window background
inline const QColor kHeader{0x16, 0x19, 0x20};      // title and footer bands
inline const QColor kWell{0x13, 0x15, 0x1B};        // page background
inline const QColor kCard{0x1A, 0x1E, 0x26};        // grouped settings
inline const QColor kCardEdge{0x27, 0x2C, 0x36};
inline const QColor kField{0x0C, 0x0E, 0x12};       // number and text fields
inline const QColor kFieldEdge{0x33, 0x39, 0x45};
inline const QColor kControl{0x24, 0x28, 0x31};     // raised controls, normal
inline const QColor kControlTop{0x2C, 0x31, 0x3C};
inline const QColor kControlEdge{0x3A, 0x40, 0x4D};
inline const QColor kHover{0x31, 0x37, 0x43};
inline const QColor kHoverTop{0x3A, 0x41, 0x4F};
inline const QColor kAccent{0xFF, 0x3D, 0x57};      // the product's red
inline const QColor kAccentLight{0xFF, 0x7A, 0x8C};
inline const QColor kAccentDark{0xB0, 0x1E, 0x36};
inline const QColor kAccentDeep{0x7A, 0x12, 0x24};
inline const QColor kDisabled{0x19, 0x1C, 0x22};
inline const QColor kDisabledEdge{0x26, 0x2A, 0x31};
inline const QColor kGlyph{0x9A, 0xA3, 0xB2};       // symbols, normal
inline const QColor kGlyphDim{0x4A, 0x50, 0x5C};    // symbols, disabled
inline const QColor kTextMuted{0x6E, 0x77, 0x86};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kGood{0x2F, 0xD2, 0x7A};        // battery above its low mark
inline const QColor kGoodDark{0x18, 0x9A, 0x55};

}  // namespace quelvard::art::palette
