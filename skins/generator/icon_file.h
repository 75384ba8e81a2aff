// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a Windows icon file holding several sizes of one picture, so that the tray and the
// window manager pick a sharp one. Qt's own icon writer stores a single size only; this
// writes the classic form (32-bit DIB with its AND mask per size) that every reader takes.

#include <QImage>
#include <QList>
#include <QString>

namespace quelvard::art {

// Throws std::runtime_error when the file cannot be written.
void WriteIconFile(const QString& path, const QList<QImage>& sizes);

}  // namespace quelvard::art
