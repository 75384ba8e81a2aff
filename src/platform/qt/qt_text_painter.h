#pragma once
// The Qt text painter of the skins: QPainter on a QImage over the back buffer's memory
// (no copy). The face is the application's default font; Chinese text falls back through
// fontconfig, which Qt's font database uses on Linux. Sizes are points at 96 dots per inch
// (8 points = 11 pixels), whatever the screen, because the artwork is drawn in pixels.

#include <QFont>

#include "platform/text_painter.h"

namespace quelvard {

class QtTextPainter : public TextPainter {
public:
    QtTextPainter();

    void DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                  const TextFormat& format, const TextStyle& style) override;
    PixelRect MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                          const TextStyle& style) override;

    // The font used for a style (exposed for tests).
    QFont FontFor(const TextStyle& style) const;

private:
    QString family_;
};

}  // namespace quelvard
