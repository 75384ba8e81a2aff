#pragma once
// The skinned message box's window: frameless, application-modal, one surface at (0, 0).
// RunModal runs a nested event loop until EndModal or until the window is closed.

#include <QEventLoop>
#include <QWidget>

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SkinView* view_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace quelvard
