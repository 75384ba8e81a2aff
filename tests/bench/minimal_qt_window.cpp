// SPDX-License-Identifier: GPL-3.0-or-later
// The reference of the start-up benchmark: the smallest Qt widgets program that shows one
// window (no skins, no device). The benchmark starts it exactly as it starts the tray
// application and reports the application's figures as ratios to this one's.
//
//   minimal_qt_window [Hide]   with Hide, the window is created but never shown

#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("QUELVARD reference window"));
    window.setWindowTitle(QStringLiteral("QUELVARD reference window"));
    window.resize(739, 484);
    if (argc < 2 || std::strcmp(argv[1], "Hide") != 0) window.show();
    return app.exec();
}
