// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_text_painter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace quelvard {
namespace {

// The UTF-16 code units are reinterpreted as QChar, which has the same 16-bit size, and copied
// into the QString, so the view need not outlive the result.
QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// Flags for the single-line drawText path: TextDontClip lets glyphs overrun the rectangle rather
// than be cut, and the text sits at the top unless vertical centring is asked for.
int AlignmentFlags(const TextFormat& format) {
    int flags = Qt::TextDontClip;
    switch (format.align) {
        case TextAlign::Left: flags |= Qt::AlignLeft; break;
        case TextAlign::Centre: flags |= Qt::AlignHCenter; break;
        case TextAlign::Right: flags |= Qt::AlignRight; break;
    }
    flags |= Qt::TextSingleLine | (format.verticalCentre ? Qt::AlignVCenter : Qt::AlignTop);
    return flags;
}

// Edge coordinates (left, top, right, bottom) become QRect's origin plus width and height.
QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Wrapped text is broken as an edit control breaks it: at word boundaries, and inside a
// word only when the word alone is wider than the line. Returns the height of the lines.
int LayOutWrapped(QTextLayout& layout, const QFont& font, int width, Qt::Alignment align) {
    // Line breaks in the text break the line, as they do in an edit control.
    QString text = layout.text();
    // CR LF is replaced first, so the pair becomes one separator and not two; a lone LF is
    // replaced after it.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QChar('\n'), QChar::LineSeparator);
    layout.setText(text);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setFont(font);
    layout.setTextOption(option);
    layout.beginLayout();
    const QFontMetrics metrics(font);
    int y = 0;
    // Each line gets the full width and is stacked at the font's line height, so three lines of a
    // 15-pixel font end at y 45, which is the height returned.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of 0 or less is clamped to 1 so that lines can still be laid out.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += metrics.height();
    }
    layout.endLayout();
    return y;
}

// Horizontal alignment alone, for QTextLayout; a value outside the enum also falls through to
// left.
Qt::Alignment Horizontal(const TextFormat& format) {
    switch (format.align) {
        case TextAlign::Centre: return Qt::AlignHCenter;
        case TextAlign::Right: return Qt::AlignRight;
        case TextAlign::Left: break;
    }
    return Qt::AlignLeft;
}

// The text as it is drawn: one line cut with an ellipsis when asked and too wide.
QString Shaped(const QString& text, const QFontMetrics& metrics, const PixelRect& rect, const TextFormat& format) {
    // Wrapped text keeps its line breaks for LayOutWrapped; on a single line each LF becomes a
    // space.
    if (format.wordWrap) return text;
    QString line = text;
    line.replace(QChar('\n'), QChar(' '));
    // Elided to the rectangle's width, with a negative width counting as 0.
    if (format.endEllipsis) return metrics.elidedText(line, Qt::ElideRight, std::max(0, rect.Width()));
    return line;
}

}  // namespace

// Wrapped runs go through the same LayOutWrapped as MeasureText, so the drawn lines match the
// measured ones; single lines use drawText with AlignmentFlags.
void PaintTextRun(QPainter& painter, const TextRun& run) {
    painter.setFont(run.font);
    painter.setPen(run.colour);
    if (run.format.wordWrap) {
        QTextLayout layout(run.text);
        LayOutWrapped(layout, run.font, run.rect.width(), Horizontal(run.format));
        layout.draw(&painter, QPointF(run.rect.topLeft()));
        return;
    }
    painter.drawText(run.rect, AlignmentFlags(run.format), run.text);
}

// The family is read once, at construction, so a later change of the application font does not
// reach this painter.
QtTextPainter::QtTextPainter(Target target, TextRuns& runs)
    : family_(QGuiApplication::font().family()), target_(target), runs_(runs) {}

bool QtTextPainter::KeepsRuns() const {
    switch (target_) {
        case Target::Buffer: return false;
        case Target::Runs: return true;
        case Target::ByScreen: break;
    }
    // With ByScreen, runs are kept only when an application exists and its ratio is not exactly 1
    // (1.25 or 2, say); with no application the buffer gets the text.
    return qGuiApp != nullptr && qGuiApp->devicePixelRatio() != 1.0;
}

QFont QtTextPainter::FontFor(const TextStyle& style) const {
    QFont font(family_);
    // Points to pixels at 96 dots per inch: 8 * 96 / 72 = 10.67, which rounds to 11; the max keeps
    // tiny sizes at 1 pixel.
    font.setPixelSize(std::max(1, qRound(style.pointSize * 96 / 72.0)));
    font.setBold(style.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void QtTextPainter::DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                             const TextFormat& format, const TextStyle& style) {
    if (!buffer.pixels || buffer.width <= 0 || buffer.height <= 0 || text.empty()) return;
    const QFont font = FontFor(style);
    // The colour's low byte is red, the next green and the third blue, and the top byte is
    // ignored: 0x00FF8000 gives red 0, green 0x80, blue 0xFF.
    const std::uint32_t c = style.colour;
    const QString shaped = format.wordWrap ? ToQString(text) : Shaped(ToQString(text), QFontMetrics(font), rect, format);
    TextRun run{ToQRect(rect), shaped, format, font, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF))};
    // Kept runs are filed under the buffer's pixel address, which AreaRepainted uses to drop them
    // again.
    if (KeepsRuns()) {
        runs_.Add(buffer.pixels, std::move(run));
        return;
    }
    // Painting writes into the caller's pixels through this wrapper; the painter, declared after
    // the image, is destroyed first, so it never outlives the image.
    QImage surface(reinterpret_cast<uchar*>(buffer.pixels), buffer.width, buffer.height, buffer.stride,
                   QImage::Format_RGB32);
    QPainter p(&surface);
    PaintTextRun(p, run);
}

void QtTextPainter::AreaRepainted(const PixelBufferView& buffer, const PixelRect& area) {
    // Runs kept while the ratio was another one go as well (a screen that changed).
    runs_.Drop(buffer.pixels, ToQRect(area));
}

PixelRect QtTextPainter::MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                                     const TextStyle& style) {
    const QFontMetrics metrics(FontFor(style));
    const QString shaped = Shaped(ToQString(text), metrics, rect, format);
    if (format.wordWrap) {
        QTextLayout layout(shaped);
        // Measured left-aligned whatever the format, because only the sizes are returned.
        const int height = LayOutWrapped(layout, FontFor(style), rect.Width(), Qt::AlignLeft);
        int width = 0;
        for (int i = 0; i < layout.lineCount(); ++i) {
            // The widest line's natural width, rounded up, so 42.3 pixels counts as 43.
            width = std::max(width, int(std::ceil(layout.lineAt(i).naturalTextWidth())));
        }
        return {rect.left, rect.top, rect.left + width, rect.top + height};
    }
    // One line: the advance of the shaped, possibly elided, text by one line height.
    return {rect.left, rect.top, rect.left + metrics.horizontalAdvance(shaped), rect.top + metrics.height()};
}

}  // namespace quelvard
