/*
 * Draws and measures skin captions with Qt, straight into the caller's pixel buffer. DrawText
 * wraps the buffer in a QImage. It then sets the font, the pen colour and the flags chosen by the
 * helpers, and draws into that image. MeasureText builds its font through the same FontFor, so a
 * measured size matches what DrawText draws. Nothing is kept between calls; each call builds its
 * own font and painter.
 */
#include "offscreen_text_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

namespace quelvard {

namespace {

QFont FontFor(const TextStyle& style) {
    QFont font = QGuiApplication::font();
    // Points become pixels at 96 per inch, rounded: 9 pt gives (864+36)/72 = 12 px, and 10 pt
    // gives 996/72 = 13 px. The floor of 1 keeps a size of 0 valid for QFont.
    font.setPixelSize(std::max(1, (style.pointSize * 96 + 36) / 72));
    font.setBold(style.bold);
    return font;
}

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

int Flags(const TextFormat& format) {
    // Without clipping, text longer than the rectangle spills past it rather than being cut.
    int flags = Qt::TextDontClip;
    switch (format.align) {
        case TextAlign::Left: flags |= Qt::AlignLeft; break;
        case TextAlign::Centre: flags |= Qt::AlignHCenter; break;
        case TextAlign::Right: flags |= Qt::AlignRight; break;
    }
    flags |= format.verticalCentre ? Qt::AlignVCenter : Qt::AlignTop;
    flags |= format.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return flags;
}

}  // namespace

void OffscreenTextPainter::DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                                    const TextFormat& format, const TextStyle& style) {
    // A missing or empty buffer draws nothing, so no QImage is built over a null pointer.
    if (buffer.pixels == nullptr || buffer.width <= 0 || buffer.height <= 0) return;
    QImage image(reinterpret_cast<uchar*>(buffer.pixels), buffer.width, buffer.height, buffer.stride,
                 QImage::Format_RGB32);
    QPainter painter(&image);
    const QFont font = FontFor(style);
    painter.setFont(font);
    // The low byte is red, the next green, the third blue: 0x0000FF draws red and 0xFF0000 draws
    // blue.
    painter.setPen(QColor(static_cast<int>(style.colour & 0xFF), static_cast<int>((style.colour >> 8) & 0xFF),
                          static_cast<int>((style.colour >> 16) & 0xFF)));
    QString s = ToQString(text);
    // Only single-line text is elided; wrapped text is drawn in full. A negative-width rectangle
    // elides to nothing.
    if (format.endEllipsis && !format.wordWrap) {
        s = QFontMetrics(font).elidedText(s, Qt::ElideRight, std::max(0, rect.Width()));
    }
    painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Flags(format), s);
}

PixelRect OffscreenTextPainter::MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                                            const TextStyle& style) {
    const QFontMetrics metrics(FontFor(style));
    const QString s = ToQString(text);
    if (format.wordWrap) {
        // 1<<20 serves as an unbounded height, so the bound is the full wrapped height at the
        // rectangle's width. The width is at least 1. Left and right stay as given; only the
        // bottom moves.
        const QRect bound = metrics.boundingRect(QRect(0, 0, std::max(1, rect.Width()), 1 << 20),
                                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
        return PixelRect{rect.left, rect.top, rect.right, rect.top + bound.height()};
    }
    // A single line is as wide as its advance and one line high, whatever the size of the
    // rectangle.
    return PixelRect{rect.left, rect.top, rect.left + metrics.horizontalAdvance(s), rect.top + metrics.height()};
}

}  // namespace quelvard
