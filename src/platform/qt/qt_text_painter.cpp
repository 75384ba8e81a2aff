#include "platform/qt/qt_text_painter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace quelvard {
namespace {

QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

int AlignmentFlags(const TextFormat& format) {
    int flags = Qt::TextDontClip;
    switch (format.align) {
        case TextAlign::Left: flags |= Qt::AlignLeft; break;
        case TextAlign::Centre: flags |= Qt::AlignHCenter; break;
        case TextAlign::Right: flags |= Qt::AlignRight; break;
    }
    if (format.wordWrap) {
        flags |= Qt::TextWordWrap | Qt::AlignTop;
    } else {
        flags |= Qt::TextSingleLine | (format.verticalCentre ? Qt::AlignVCenter : Qt::AlignTop);
    }
    return flags;
}

QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The text as it is drawn: one line cut with an ellipsis when asked and too wide.
QString Shaped(const QString& text, const QFontMetrics& metrics, const PixelRect& rect, const TextFormat& format) {
    if (format.wordWrap) return text;
    QString line = text;
    line.replace(QChar('\n'), QChar(' '));
    if (format.endEllipsis) return metrics.elidedText(line, Qt::ElideRight, std::max(0, rect.Width()));
    return line;
}

}  // namespace

QtTextPainter::QtTextPainter() : family_(QGuiApplication::font().family()) {}

QFont QtTextPainter::FontFor(const TextStyle& style) const {
    QFont font(family_);
    font.setPixelSize(std::max(1, qRound(style.pointSize * 96 / 72.0)));
    font.setBold(style.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void QtTextPainter::DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                             const TextFormat& format, const TextStyle& style) {
    if (!buffer.pixels || buffer.width <= 0 || buffer.height <= 0 || text.empty()) return;
    QImage surface(reinterpret_cast<uchar*>(buffer.pixels), buffer.width, buffer.height, buffer.stride,
                   QImage::Format_RGB32);
    QPainter p(&surface);
    const QFont font = FontFor(style);
    p.setFont(font);
    const std::uint32_t c = style.colour;
    p.setPen(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    p.drawText(ToQRect(rect), AlignmentFlags(format), Shaped(ToQString(text), QFontMetrics(font), rect, format));
}

PixelRect QtTextPainter::MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                                     const TextStyle& style) {
    const QFontMetrics metrics(FontFor(style));
    const QString shaped = Shaped(ToQString(text), metrics, rect, format);
    QRect bounds;
    if (format.wordWrap) {
        bounds = metrics.boundingRect(QRect(0, 0, std::max(1, rect.Width()), 1 << 20),
                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shaped);
    } else {
        bounds = QRect(0, 0, metrics.horizontalAdvance(shaped), metrics.height());
    }
    return {rect.left, rect.top, rect.left + bounds.width(), rect.top + bounds.height()};
}

}  // namespace quelvard
