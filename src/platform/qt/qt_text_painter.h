// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt text painter of the skins: QPainter on a QImage over the back buffer's memory
// (no copy). The face is the application's default font; Chinese text falls back through
// fontconfig, which Qt's font database uses on Linux. Sizes are points at 96 dots per inch
// (8 points = 11 pixels), whatever the screen, because the artwork is drawn in pixels.
//
// Where the text goes: at a device pixel ratio of 1 into the buffer; at any other ratio
// (the application's highest, QGuiApplication::devicePixelRatio) into the shared text runs
// beside the buffer (platform/qt/text_runs.h), which the view draws at the screen's
// resolution. Both draw through PaintTextRun, so a run looks as the buffer's text would.

#include <QFont>
#include <QPainter>

#include "platform/qt/text_runs.h"
#include "platform/text_painter.h"

namespace quelvard {

// Draws a run with painter, in the painter's logical coordinates.
void PaintTextRun(QPainter& painter, const TextRun& run);

class QtTextPainter : public TextPainter {
public:
    enum class Target {
        ByScreen,  // the buffer at a device pixel ratio of 1, else the runs
        Buffer,
        Runs,
    };
    explicit QtTextPainter(Target target = Target::ByScreen, TextRuns& runs = SharedTextRuns());

    void DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                  const TextFormat& format, const TextStyle& style) override;
    PixelRect MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                          const TextStyle& style) override;
    void AreaRepainted(const PixelBufferView& buffer, const PixelRect& area) override;

    // The font used for a style (exposed for tests).
    QFont FontFor(const TextStyle& style) const;

    // Whether text goes into the runs now.
    bool KeepsRuns() const;

private:
    QString family_;
    Target target_;
    TextRuns& runs_;
};

}  // namespace quelvard
