// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>

namespace quelvard::art {
namespace {

// Splits a line into blank-separated tokens; a double-quoted part may hold blanks.
QStringList Tokens(const QString& line) {
    QStringList tokens;
    QString current;
    bool inQuotes = false, any = false;
    for (QChar c : line) {
        // A quote toggles quoting and marks the token as present, so "" yields an empty token. The
        // quotes themselves are dropped, so ab"c d" gives abc d.
        if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if (!inQuotes && c == '#') {
            break;
        } else if (!inQuotes && c.isSpace()) {
            // A blank ends a token only if something was collected, so runs of blanks produce no
            // tokens.
            if (any) tokens << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // An odd number of quotes on the line is an error.
    if (inQuotes) throw std::runtime_error("unclosed quote");
    if (any) tokens << current;
    return tokens;
}

int ToInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // A non-number is an error instead of silently becoming 0.
    if (!ok) throw std::runtime_error("not a number: " + text.toStdString());
    return value;
}

QRect RectAt(const QStringList& t, int first) {
    // Four tokens are needed from first onward, so first=1 needs at least 5 tokens.
    if (t.size() < first + 4) throw std::runtime_error("expected X Y W H");
    return QRect(ToInt(t[first]), ToInt(t[first + 1]), ToInt(t[first + 2]), ToInt(t[first + 3]));
}

}  // namespace

QString LayoutItem::Option(const QString& key, const QString& fallback) const {
    const auto it = options.find(key);
    // A key given with an empty value returns the empty string, not the fallback.
    return it == options.end() ? fallback : it->second;
}

int LayoutItem::IntOption(const QString& key, int fallback) const {
    const auto it = options.find(key);
    // A key that is present but not a number throws instead of using the fallback.
    return it == options.end() ? fallback : ToInt(it->second);
}

// Only controls are searched. When names repeat, the first one wins; no match gives nullptr.
const LayoutItem* SurfaceLayout::FindControl(const QString& name) const {
    for (const LayoutItem& item : items) {
        if (item.kind == ItemKind::Control && item.name == name) return &item;
    }
    return nullptr;
}

SurfaceLayout ReadLayoutFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    SurfaceLayout layout;
    // completeBaseName drops only the last suffix, so "skin_config.layout" gives
    // "skin_config.ini".
    layout.descriptionFile = QFileInfo(path).completeBaseName() + ".ini";
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        // Every error on a line is rethrown below with the file and line number in front.
        try {
            const QStringList t = Tokens(line);
            // Blank and comment-only lines give no tokens.
            if (t.isEmpty()) continue;
            const QString& word = t[0];
            // A later surface line overwrites the size and options of an earlier one.
            if (word == "surface") {
                if (t.size() < 3) throw std::runtime_error("expected surface W H");
                layout.width = ToInt(t[1]);
                layout.height = ToInt(t[2]);
                for (int i = 3; i < t.size(); ++i) {
                    // The key is the part before the first '=' and the value is everything after
                    // it. A bare "back" gives an empty value.
                    const QString key = t[i].section('=', 0, 0), value = t[i].section('=', 1);
                    if (key == "corner") {
                        layout.corner = ToInt(value);
                    } else if (key == "back") {
                        layout.background = value;
                    } else if (key == "start") {
                        layout.hasStart = true;
                        // start=X,Y needs both parts; a missing Y gives an empty section, and
                        // ToInt throws on it.
                        layout.startX = ToInt(value.section(',', 0, 0));
                        layout.startY = ToInt(value.section(',', 1, 1));
                    } else {
                        throw std::runtime_error("unknown surface option " + key.toStdString());
                    }
                }
                continue;
            }
            LayoutItem item;
            item.line = lineNumber;
            if (word == "box" || word == "glyph") {
                item.kind = word == "box" ? ItemKind::Box : ItemKind::Glyph;
                // RectAt runs before the count check, so a short line reports "expected X Y W H"
                // first.
                item.rect = RectAt(t, 1);
                if (t.size() != 6) throw std::runtime_error("expected " + word.toStdString() + " X Y W H NAME");
                item.style = t[5];
            } else if (word == "text") {
                item.kind = ItemKind::Text;
                item.rect = RectAt(t, 1);
                if (t.size() != 7) throw std::runtime_error("expected text X Y W H STYLE \"TEXT\"");
                item.style = t[5];
                item.name = t[6];
            } else if (word == "control") {
                item.kind = ItemKind::Control;
                // Seven tokens is the minimum: the word, the style, four numbers and the name.
                if (t.size() < 7) throw std::runtime_error("expected control STYLE X Y W H ... \"NAME\"");
                item.style = t[1];
                item.rect = RectAt(t, 2);
                // Every token between the rect and the last one must be key=value, and a repeated
                // key keeps its last value. The last token is always taken as the name.
                for (int i = 6; i < t.size() - 1; ++i) {
                    if (!t[i].contains('=')) throw std::runtime_error("option without '=': " + t[i].toStdString());
                    item.options[t[i].section('=', 0, 0)] = t[i].section('=', 1);
                }
                item.name = t.back();
                if (item.name.isEmpty() || item.name.contains(',')) {
                    throw std::runtime_error("a control name is not empty and holds no comma");
                }
            } else {
                throw std::runtime_error("unknown item " + word.toStdString());
            }
            layout.items.push_back(std::move(item));
        } catch (const std::runtime_error& e) {
            // For example: "a.layout:12: not a number: x".
            throw std::runtime_error(path.toStdString() + ":" + std::to_string(lineNumber) + ": " + e.what());
        }
    }
    // A file with no surface line, or with a surface of zero size, leaves width or height at 0 and
    // is refused.
    if (layout.width <= 0 || layout.height <= 0) {
        throw std::runtime_error(path.toStdString() + ": no surface line");
    }
    return layout;
}

}  // namespace quelvard::art
