// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout source of one skinned surface: its size, shape, decorations and controls.
// Every rectangle of the default skin set is written once, in a layout file; the
// generator derives the description file and every picture from it.
//
// Format, one item per line ('#' starts a comment; "quoted" tokens may hold blanks):
//   surface W H [corner=R] [start=X,Y] [back=STYLE]
//   box   X Y W H STYLE                    decoration drawn under the controls
//   text  X Y W H STYLE "TEXT"             artwork text (only where no caption is drawn)
//   glyph X Y W H GLYPH                    decorative symbol
//   control STYLE X Y W H [key=value ...] "NAME"
// Control options: glyph=NAME, text=TEXT, badge=N, button=N (a mouse button's area),
// from=DEG to=DEG ring=PX steps=N (round dials), primary=1.

#include <QRect>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace quelvard::art {

enum class ItemKind { Box, Text, Glyph, Control };

struct LayoutItem {
    ItemKind kind = ItemKind::Box;
    QString style;  // box style, text style, glyph name or control style
    QRect rect;
    QString name;   // control name, or the text of a text item
    std::map<QString, QString> options;
    int line = 0;

    QString Option(const QString& key, const QString& fallback = {}) const;
    int IntOption(const QString& key, int fallback) const;
};

struct SurfaceLayout {
    QString descriptionFile;  // "skin_config.ini"
    int width = 0;
    int height = 0;
    int corner = 0;           // radius of the rounded window corners; 0 = no mask rounding
    QString background = "page";
    bool hasStart = false;
    int startX = -1, startY = -1;
    std::vector<LayoutItem> items;

    const LayoutItem* FindControl(const QString& name) const;
};

// Reads a layout file; throws std::runtime_error with file and line on a malformed line.
SurfaceLayout ReadLayoutFile(const QString& path);

}  // namespace quelvard::art
