// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skinned message box's window: frameless, application-modal, one surface at (0, 0).
// RunModal runs a nested event loop until EndModal or until the window is closed. A box
// shown over another nests a loop of its own: EndModal and a close end the box on top,
// EndAllModal (the main window closing) ends every one.

#include <QEventLoop>
#include <QWidget>

#include <vector>

#include "platform/qt/skin_view.h"
#include "ui/dialogs/message_window.h"

namespace quelvard {

class QtMessageWindow : public QWidget, public MessageWindow {
public:
    explicit QtMessageWindow(QWidget* owner);

    SkinHost* Host() override { return view_; }
    void Place(int left, int top, int width, int height) override;
    void RunModal() override;
    void EndModal() override;
    void EndAllModal();
    // How many boxes are showing, one over the other.
    int Depth() const { return static_cast<int>(loops_.size()); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SkinView* view_;
    std::vector<QEventLoop*> loops_;
};

}  // namespace quelvard
