// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SkinView: the widget a skinned surface lives on. It implements SkinHost: it shows the
// skin's back buffer (a QImage over the buffer's memory, no copy), turns Qt's mouse events
// into the skin's mouse events, drags its top-level window, shapes that window with
// setMask, and runs the 100 ms hover timer with a QTimer.
//
// On a screen whose device pixel ratio is not 1 the view scales the buffer to the screen
// (nearest neighbour at whole factors, smoothly otherwise) and draws the text runs kept
// beside the buffer (platform/qt/text_runs.h) over it at the screen's resolution. Mouse
// positions, the window shape and placement stay in logical pixels, the buffer's pixels.
//
// The view does not know the skin class: the skin attaches its input when it is built
// and detaches it when it is destroyed (SkinHost::AttachInput, DetachInput), so that this
// toolkit layer depends only on the platform interfaces.
//
// A press into an inactive window is the click that brings the window to the front: it
// counts as a press in the foreground, and the window is activated. Qt reports the
// activation only after the press, so until the press ends or the window's activation
// changes, IsForeground answers true.

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "platform/skin_host.h"

namespace quelvard {

class SkinView : public QWidget, public SkinHost {
public:
    explicit SkinView(QWidget* parent = nullptr);
    ~SkinView() override;

    // What the view shows now (shares the skin's memory; empty before the first ShowBuffer).
    const QImage& Shown() const { return image_; }
    bool HoverTimerActive() const { return hoverTimer_.isActive(); }
    // Whether a skin has the view's input.
    bool HasInput() const { return inputOwner_ != nullptr; }
    // The input of the skin that has the view, and a number that changes whenever another
    // skin takes it or the skin lets it go (accessible objects check it: skin_accessible.h).
    const SkinInput& Input() const { return input_; }
    unsigned InputGeneration() const { return generation_; }

    // SkinHost
    PixelPoint CursorPosition() override;
    bool IsForeground() override;
    bool PrimaryButtonDown() override;
    bool CursorOverSurface() override;
    void MoveWindowBy(int dx, int dy) override;
    bool StartSystemMove() override;
    void SetWindowRegion(const std::vector<PixelRect>& rectangles, bool rectangular) override;
    void PlaceSurface(int left, int top, int width, int height) override;
    void ShowBuffer(const PixelBufferView& buffer, const PixelRect& changed) override;
    // Also for owners: call before deleting the skin if the engine does not.
    void ReleaseBuffer() override;
    void AttachInput(const void* owner, SkinInput input) override;
    bool DetachInput(const void* owner) override;
    void BringToFront() override;
    void SetSurfaceVisible(bool visible) override { setVisible(visible); }
    void ControlFocused(std::string_view key) override;
    void TakeKeyboardFocus() override { setFocus(Qt::OtherFocusReason); }
    void StartHoverTimer(int intervalMs) override;
    void StopHoverTimer() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    // The keyboard goes to the skin (SkinKey); Tab moves through its controls first.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Forward(QMouseEvent* event);

    const void* inputOwner_ = nullptr;
    SkinInput input_;
    unsigned generation_ = 0;
    // A press of the primary button went into the window while it was inactive, and neither
    // its release nor a change of activation has come since.
    bool activatingPress_ = false;
    QImage image_;
    QTimer hoverTimer_;
    // While a mouse event is being handed to the skin: its button state and screen position,
    // which are the state "at this moment" the skin asks for.
    bool inEvent_ = false;
    Qt::MouseButtons eventButtons_;
    QPoint eventGlobalPos_;
};

}  // namespace quelvard
