// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_file.h"

#include <QByteArray>
#include <QFile>
#include <stdexcept>

namespace quelvard::art {
namespace {

// Values are written little-endian, low byte first.
void U16(QByteArray& out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void U32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// One icon image: BITMAPINFOHEADER (height doubled for the mask), BGRA rows bottom-up,
// then the 1-bit AND mask (set = transparent), rows padded to 32 bits.
QByteArray IconImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    QByteArray out;
    U32(out, 40);
    U32(out, quint32(w));
    // The height is doubled because the image data holds the colour rows and then the mask rows.
    U32(out, quint32(2 * h));
    U16(out, 1);
    U16(out, 32);
    // Six zero fields follow the bit count.
    for (int i = 0; i < 6; ++i) U32(out, 0);  // compression, size, resolution, colours
    // DIB rows are stored bottom-up, so the last scan line goes first.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) U32(out, row[x]);  // 0xAARRGGBB little-endian = B, G, R, A
    }
    // Mask rows are padded to 4 bytes: width 16 gives 4 bytes, and width 48 gives 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray bits(maskStride, '\0');
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Bits run from the most significant end, so x=0 sets 0x80 of byte 0 and x=9 sets 0x40
            // of byte 1. Only fully transparent pixels are masked.
            if (qAlpha(row[x]) == 0) bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(bits);
    }
    return out;
}

}  // namespace

void WriteIconFile(const QString& path, const QList<QImage>& sizes) {
    QByteArray header, images;
    // The directory starts with a reserved 0, then type 1, then the image count.
    U16(header, 0);
    U16(header, 1);  // icon
    U16(header, int(sizes.size()));
    // Image data begins after the 6-byte header and one 16-byte entry per size, so three sizes
    // start at 54.
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (const QImage& size : sizes) {
        const QByteArray data = IconImage(size);
        // A width or height of 256 or more is stored as 0.
        header.append(char(size.width() >= 256 ? 0 : size.width()));
        header.append(char(size.height() >= 256 ? 0 : size.height()));
        header.append(char(0));  // no palette
        header.append(char(0));
        U16(header, 1);   // planes
        U16(header, 32);  // bits per pixel
        U32(header, quint32(data.size()));
        U32(header, offset);
        // The offsets grow in the same order the images are appended, so each entry points at its
        // own data.
        offset += quint32(data.size());
        images.append(data);
    }
    QFile file(path);
    // A failure to open, write or flush throws, naming the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(header + images) < 0 || !file.flush()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace quelvard::art
