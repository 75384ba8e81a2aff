// SPDX-License-Identifier: GPL-3.0-or-later
#include "description_writer.h"

#include "dial_geometry.h"

namespace quelvard::art {

// For a control at 10,20 sized 100x100, the line starts "Name,10,20,100,100".
QString ControlLine(const LayoutItem& c) {
    QString line = QString("%1,%2,%3,%4,%5")
                       .arg(c.name)
                       .arg(c.rect.left())
                       .arg(c.rect.top())
                       .arg(c.rect.width())
                       .arg(c.rect.height());
    if (c.style == "dial") {
        // The same DialOf as the drawing uses, so the numbers written here match the picture.
        const DialGeometry g = DialOf(c);
        // Eight numbers are appended: centre x, centre y, outer radius, inner radius, start point,
        // end point. With the default options and the rect above, the centre is 60,70, outer is 49
        // and inner is 33.
        line += QString(",%1,%2,%3,%4,%5,%6,%7,%8")
                    .arg(g.centre.x()).arg(g.centre.y()).arg(g.outer).arg(g.inner)
                    .arg(g.start.x()).arg(g.start.y()).arg(g.end.x()).arg(g.end.y());
    }
    return line;
}

QString DescriptionText(const SurfaceLayout& layout, const SurfacePictures& pictures) {
    QString text;
    // chopped(4) removes the ".ini" that ReadLayoutFile appended, so "skin_config.ini" names
    // "skins/layout/skin_config.layout".
    text += "; " + layout.descriptionFile + ": generated from skins/layout/" +
            layout.descriptionFile.chopped(4) + ".layout by quelvard-skin-art; edit the layout.\r\n";
    // Every line ends in CRLF.
    text += "[SCREEN]\r\n";
    text += "Mask=" + pictures.mask + "\r\n";
    text += "Normal=" + pictures.normal + "\r\n";
    text += "Over=" + pictures.over + "\r\n";
    text += "Down=" + pictures.down + "\r\n";
    text += "Disable=" + pictures.disable + "\r\n";
    // StartPosi is written only when the surface line carried start=.
    if (layout.hasStart) text += QString("StartPosi=%1,%2\r\n").arg(layout.startX).arg(layout.startY);
    text += "\r\n[BUTTONPOS]\r\n";
    // Only controls are counted, so boxes, texts and glyphs take no number. Numbers are padded to
    // three digits, so the first control is "Control001=".
    int n = 0;
    for (const LayoutItem& item : layout.items) {
        if (item.kind != ItemKind::Control) continue;
        text += QString("Control%1=").arg(++n, 3, 10, QChar('0')) + ControlLine(item) + "\r\n";
    }
    return text;
}

}  // namespace quelvard::art
