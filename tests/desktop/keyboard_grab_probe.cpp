// SPDX-License-Identifier: GPL-3.0-or-later
// A window with the keyboard hook, driven from standard input, for the desktop test of the
// keyboard grab: "install" and "remove" act on the hook and answer "grabbed 1|0" and
// "removed"; end of input ends the program. Nothing runs between a command and its answer,
// so the test sees the window system's state as the command left it.

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/qt/qt_keyboard_hook.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    quelvard::QtKeyboardHook hook;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string command;
        if (!std::getline(std::cin, command)) {
            app.quit();
            return;
        }
        if (command == "install") {
            const bool installed = hook.Install([](unsigned, unsigned) { return true; });
            std::printf("grabbed %d\n", installed && hook.GrabbedWindow() != nullptr ? 1 : 0);
        } else if (command == "remove") {
            hook.Remove();
            std::printf("removed\n");
        }
        std::fflush(stdout);
    });
    return app.exec();
}
