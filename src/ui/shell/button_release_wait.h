// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs an action once no mouse button is held any more. The tray's double click arrives
// while the second press may still be down; a window shown at that moment would take the
// release as a click of its own. While a button is held, the wait is an event filter on
// the application that looks at each mouse release: no timer, no polling.

#include <QObject>

#include <functional>

namespace quelvard {

class ButtonReleaseWait : public QObject {
public:
    // At once when no button is held, else at the release of the last one. A newer call
    // replaces an action still waiting.
    void RunAfterRelease(std::function<void()> action);
    bool Waiting() const { return static_cast<bool>(pending_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> pending_;
};

}  // namespace quelvard
