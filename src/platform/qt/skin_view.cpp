// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/skin_view.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/modal_guard.h"
#include "platform/qt/qt_text_painter.h"
#include "platform/qt/text_runs.h"
#include "platform/qt/skin_accessible.h"
#include "platform/qt/skin_keys.h"
#include "platform/qt/window_system.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <cmath>

namespace quelvard {

SkinView::SkinView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);  // moves without a button also reach the skin (hover)
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached with Tab; a click does not take the focus from a field placed on the surface.
    setFocusPolicy(Qt::TabFocus);
    InstallSkinAccessibility();
    hoverTimer_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&hoverTimer_, &QTimer::timeout, this, [this] {
        // Under a menu or a dialog of ours the surface keeps its look: the control that
        // opened it stays lit, as the click left it. Its hover ends at a tick after the
        // last one closes (the window's owner also resets it then).
        const bool under = ModalOpen() && (QApplication::activePopupWidget() != nullptr ||
                                           QApplication::activeModalWidget() != window());
        if (under) return;
        if (input_.hoverTick) GuardedCall(input_.hoverTick);
    });
}

SkinView::~SkinView() = default;

void SkinView::AttachInput(const void* owner, SkinInput input) {
    hoverTimer_.stop();  // a hover of the skin that had the input is over; the new one starts it
    if (owner != inputOwner_) ++generation_;
    inputOwner_ = owner;
    input_ = std::move(input);
}

bool SkinView::DetachInput(const void* owner) {
    if (owner == nullptr || owner != inputOwner_) return false;
    inputOwner_ = nullptr;
    input_ = SkinInput{};
    ++generation_;
    return true;
}

PixelPoint SkinView::CursorPosition() {
    const QPoint p = inEvent_ ? eventGlobalPos_ : QCursor::pos();
    return {p.x(), p.y()};
}

bool SkinView::IsForeground() { return activatingPress_ || window()->isActiveWindow(); }

bool SkinView::PrimaryButtonDown() {
    // Qt reports the primary button as Qt::LeftButton after the system's button mapping,
    // so swapped buttons are honoured. During an event its own state is the current one;
    // otherwise the application's last known state.
    const Qt::MouseButtons buttons = inEvent_ ? eventButtons_ : QGuiApplication::mouseButtons();
    return buttons.testFlag(Qt::LeftButton);
}

bool SkinView::CursorOverSurface() {
    // The widget under the cursor must be this view itself: not another window above it,
    // and not one of the real controls placed over the surface.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

bool SkinView::StartSystemMove() {
    // Wayland moves a window only this way; on X11 it needs a window manager that takes
    // the request.
    QWindow* top = window()->windowHandle();
    return top != nullptr && top->startSystemMove();
}

void SkinView::MoveWindowBy(int dx, int dy) {
    // Where the compositor places windows (Wayland) only StartSystemMove drags one.
    if (!ThisWindowSystem().PlacesWindows) return;
    QWidget* top = window();
    top->move(top->pos() + QPoint(dx, dy));
}

void SkinView::SetWindowRegion(const std::vector<PixelRect>& rectangles, bool rectangular) {
    QWidget* top = window();
    if (rectangular || rectangles.empty()) {
        top->clearMask();
        return;
    }
    QList<QRect> rects;
    rects.reserve(qsizetype(rectangles.size()));
    for (const PixelRect& r : rectangles) rects.append(QRect(r.left, r.top, r.Width(), r.Height()));
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    top->setMask(region.translated(mapTo(top, QPoint(0, 0))));
    top->update();
}

void SkinView::PlaceSurface(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void SkinView::ShowBuffer(const PixelBufferView& buffer, const PixelRect& changed) {
    auto* bits = reinterpret_cast<uchar*>(buffer.pixels);
    if (image_.constBits() != bits || image_.width() != buffer.width || image_.height() != buffer.height) {
        image_ = buffer.pixels ? QImage(bits, buffer.width, buffer.height, buffer.stride, QImage::Format_RGB32)
                               : QImage();
        update();
        return;
    }
    update(QRect(changed.left, changed.top, changed.Width(), changed.Height()));
}

void SkinView::ReleaseBuffer() {
    image_ = QImage();
    hoverTimer_.stop();
    update();
}

void SkinView::BringToFront() { raise(); }

void SkinView::ControlFocused(std::string_view key) { NotifySkinControlFocused(this, key); }

void SkinView::keyPressEvent(QKeyEvent* event) {
    const std::optional<SkinKey> key = SkinKeyOf(*event);
    bool taken = false;
    if (key && input_.keyPress) {
        // A copy: the key's handler may hand the view to another skin.
        const std::function<bool(SkinKey)> press = input_.keyPress;
        GuardedCall([&] { taken = press(*key); });
    }
    if (taken) {
        event->accept();
    } else {
        QWidget::keyPressEvent(event);  // on to the parent
    }
}

void SkinView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    SkinFocusEntry entry = SkinFocusEntry::Keep;
    if (event->reason() == Qt::TabFocusReason) entry = SkinFocusEntry::First;
    if (event->reason() == Qt::BacktabFocusReason) entry = SkinFocusEntry::Last;
    if (input_.focusIn) GuardedCall([&] { input_.focusIn(entry); });
}

void SkinView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (input_.focusOut) GuardedCall([&] { input_.focusOut(); });
}

bool SkinView::focusNextPrevChild(bool next) {
    // Tab moves through the skin's controls; past its last one, on to the next widget. A
    // surface being hidden with the focus (a page behind another now) gives it on at once.
    if (hasFocus() && isVisible() && input_.keyPress) {
        bool taken = false;
        GuardedCall([&] { taken = input_.keyPress(next ? SkinKey::Tab : SkinKey::BackTab); });
        if (taken) return true;
    }
    const bool moved = QWidget::focusNextPrevChild(next);
    // The only surface of its window: round again from its first (last) control.
    if (hasFocus() && isVisible() && input_.focusIn)
        GuardedCall([&] { input_.focusIn(next ? SkinFocusEntry::First : SkinFocusEntry::Last); });
    return moved;
}

void SkinView::StartHoverTimer(int intervalMs) { hoverTimer_.start(intervalMs); }

void SkinView::StopHoverTimer() { hoverTimer_.stop(); }

void SkinView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (image_.isNull()) {
        p.fillRect(event->rect(), Qt::black);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        p.drawImage(event->rect(), image_, event->rect());
    } else {
        // The whole picture scaled, clipped to the update region (a part's edges would
        // fall between device pixels at other factors). At whole factors each pixel
        // becomes a square block, without blur; other factors are scaled smoothly.
        p.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
        p.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
    }
    // The text kept beside the buffer, at the screen's resolution.
    for (const TextRun& run : SharedTextRuns().Of(image_.constBits())) PaintTextRun(p, run);
}

void SkinView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !window()->isActiveWindow()) {
        // The click that brings the window to the front counts as a click in it.
        activatingPress_ = true;
        window()->raise();
        window()->activateWindow();
    }
    Forward(event);
}

void SkinView::mouseMoveEvent(QMouseEvent* event) { Forward(event); }

void SkinView::mouseReleaseEvent(QMouseEvent* event) {
    Forward(event);
    if (!event->buttons().testFlag(Qt::LeftButton)) activatingPress_ = false;
}

bool SkinView::event(QEvent* event) {
    // Once the window's activation changes, the window system's answer is the foreground
    // state again (a window that is deactivated while the button is held drops the press).
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        activatingPress_ = false;
    }
    return QWidget::event(event);
}

void SkinView::Forward(QMouseEvent* event) {
    event->accept();
    if (!input_.mouseEvent) return;
    const QPoint p = event->position().toPoint();
    inEvent_ = true;
    eventButtons_ = event->buttons();
    eventGlobalPos_ = event->globalPosition().toPoint();
    GuardedCall([&] { input_.mouseEvent(p.x(), p.y()); });
    inEvent_ = false;
}

}  // namespace quelvard
