// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text kept beside a skin's back buffer instead of in it. On a screen whose device pixel
// ratio is not 1 the back buffer (1 pixel per logical pixel) is scaled up to the screen,
// and text baked into it would be scaled with it. There the text painter keeps each
// caption it is asked to draw as a run (rectangle, text as shaped, format, font, colour)
// under the buffer's address, the engine's repaints of an area drop the runs under it, and
// the widget that shows the buffer draws the runs over the scaled pictures with QPainter,
// in logical coordinates, which renders them at the screen's resolution.
//
// One store serves the process (SharedTextRuns): one painter draws for every surface, and
// every view finds the runs of the buffer it shows by that buffer's address. The engine
// forgets a buffer's runs before the buffer's memory goes, so that a later buffer at the
// same address starts without any. User-interface thread only.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <unordered_map>
#include <vector>

#include "platform/text_painter.h"

namespace quelvard {

struct TextRun {
    QRect rect;      // the rectangle the engine gave (logical pixels of the surface)
    QString text;    // as drawn: a one-line text already cut with its ellipsis
    TextFormat format;
    QFont font;
    QColor colour;

    friend bool operator==(const TextRun& a, const TextRun& b) {
        return a.rect == b.rect && a.text == b.text && a.format.align == b.format.align &&
               a.format.verticalCentre == b.format.verticalCentre && a.format.wordWrap == b.format.wordWrap &&
               a.format.endEllipsis == b.format.endEllipsis && a.font == b.font && a.colour == b.colour;
    }
};

class TextRuns {
public:
    // Adds a run on top of the buffer's runs. The same run drawn again (a caption drawn a
    // second time without a repaint under it) replaces the earlier one, so that a buffer
    // holds at most one of each.
    void Add(const void* buffer, TextRun run);
    // Drops the buffer's runs whose rectangle meets area (a run with an empty rectangle
    // counts as its top-left pixel); every run when area covers them all.
    void Drop(const void* buffer, const QRect& area);
    // The buffer's runs, bottom first (empty for a buffer without any).
    const std::vector<TextRun>& Of(const void* buffer) const;
    // How many buffers hold runs.
    std::size_t BufferCount() const { return runs_.size(); }

private:
    std::unordered_map<const void*, std::vector<TextRun>> runs_;
};

TextRuns& SharedTextRuns();

}  // namespace quelvard
