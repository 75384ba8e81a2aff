#pragma once
// Text drawing for skins rendered without a screen: QPainter on a QImage over the skin's
// back buffer (no copy), in the application's default font face (Chinese through the
// system's font fallback). Point sizes are taken at 96 dots per inch, as the skins are
// drawn for.

#include "platform/text_painter.h"

namespace quelvard {

class OffscreenTextPainter : public TextPainter {
public:
    void DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                  const TextFormat& format, const TextStyle& style) override;
    PixelRect MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                          const TextStyle& style) override;
};

}  // namespace quelvard
