#pragma once
// SkinView: the widget a skinned surface lives on. It implements SkinHost: it shows the
// skin's back buffer (a QImage over the buffer's memory, no copy), turns Qt's mouse events
// into the skin's mouse events, drags its top-level window, shapes that window with
// setMask, and runs the 100 ms hover timer with a QTimer.
//
// The view does not know the skin class: its owner connects the two with SetInput, e.g.
//   view.SetInput({[&](int x, int y) { skin->MouseEvent(x, y); },
//                  [&] { skin->HoverTimerTick(); }});
// so that this toolkit layer depends only on the platform interfaces.

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/skin_host.h"

namespace quelvard {

class SkinView : public QWidget, public SkinHost {
public:
    struct Input {
        std::function<void(int x, int y)> mouseEvent;  // surface coordinates
        std::function<void()> hoverTick;
    };

    explicit SkinView(QWidget* parent = nullptr);
    ~SkinView() override;

    void SetInput(Input input);
    // What the view shows now (shares the skin's memory; empty before the first ShowBuffer).
    const QImage& Shown() const { return image_; }
    bool HoverTimerActive() const { return hoverTimer_.isActive(); }

    // SkinHost
    PixelPoint CursorPosition() override;
    bool IsForeground() override;
    bool PrimaryButtonDown() override;
    bool CursorOverSurface() override;
    void MoveWindowBy(int dx, int dy) override;
    void SetWindowRegion(const std::vector<PixelRect>& rectangles, bool rectangular) override;
    void PlaceSurface(int left, int top, int width, int height) override;
    void ShowBuffer(const PixelBufferView& buffer, const PixelRect& changed) override;
    // Also for owners: call before deleting the skin if the engine does not.
    void ReleaseBuffer() override;
    void BringToFront() override;
    void StartHoverTimer(int intervalMs) override;
    void StopHoverTimer() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event);

    Input input_;
    QImage image_;
    QTimer hoverTimer_;
    // While a mouse event is being handed to the skin: its button state and screen position,
    // which are the state "at this moment" the skin asks for.
    bool inEvent_ = false;
    Qt::MouseButtons eventButtons_;
    QPoint eventGlobalPos_;
};

}  // namespace quelvard
