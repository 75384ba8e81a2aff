// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: an error raised while an event is handled is shown in the
// standard error box, and the application keeps running.

#include <QApplication>

namespace quelvard {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The standard error box, its text also written to standard error (also used for an error
// at start-up, before the application ends).
void ShowErrorBox(const QString& text);
// The error box of a start that failed once nothing else is left to end it: SIGTERM, SIGINT
// and SIGHUP close it, as the user's OK does, so the failed start still ends with its exit
// code.
void ShowStartErrorBox(const QString& text);

}  // namespace quelvard
