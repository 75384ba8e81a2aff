// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text drawing into a skin's back buffer. The engine chooses rectangles, alignment, colour
// and size; the painter chooses the face (the toolkit's default face, with the system's
// fallback for Chinese text) and does the shaping. Text is drawn with a clear background
// and is not clipped to the rectangle. The Qt implementation paints with QPainter on a
// QImage over the buffer's memory; tests use a recording fake.
//
// On a screen whose device pixel ratio is not 1 the Qt implementation keeps the text beside
// the buffer instead (text runs per buffer), and the widget that shows the buffer draws the
// runs over the scaled pictures at the screen's resolution. The engine therefore tells the
// painter where it paints pictures over the buffer again (AreaRepainted).
//
// The progress bar's outlined caption is composed by the engine from these calls: the
// caption measured as one line, then drawn four times offset by one pixel in the outline
// colour and once in the text colour.

#include <cstdint>
#include <string_view>

#include "platform/pixel_buffer.h"

namespace quelvard {

enum class TextAlign { Left, Centre, Right };

struct TextFormat {
    TextAlign align = TextAlign::Left;
    bool verticalCentre = false;  // one-line text centred vertically in the rectangle
    bool wordWrap = false;        // break at word boundaries (else one line)
    bool endEllipsis = false;     // one line cut with "..." when it is wider than the rectangle
};

struct TextStyle {
    int pointSize = 8;
    bool bold = false;
    std::uint32_t colour = 0;  // Windows colour value 0x00BBGGRR
};

class TextPainter {
public:
    virtual ~TextPainter() = default;

    // Draws text into the buffer inside rect, in the given format and style.
    virtual void DrawText(const PixelBufferView& buffer, std::u16string_view text,
                          const PixelRect& rect, const TextFormat& format,
                          const TextStyle& style) = 0;

    // Measures what DrawText would cover: the result keeps rect's left and top; its right
    // and bottom enclose the text (one line, or the wrapped lines within rect's width).
    virtual PixelRect MeasureText(std::u16string_view text, const PixelRect& rect,
                                  const TextFormat& format, const TextStyle& style) = 0;

    // The engine has pasted pictures over `area` of the buffer again (a control redrawn),
    // or lets the whole buffer go (area covers it): text drawn there before is gone. A
    // painter that draws into the buffer has nothing to do; one that keeps the text beside
    // the buffer forgets every run whose rectangle meets the area.
    virtual void AreaRepainted(const PixelBufferView& buffer, const PixelRect& area) {
        static_cast<void>(buffer);
        static_cast<void>(area);
    }
};

}  // namespace quelvard
