// SPDX-License-Identifier: GPL-3.0-or-later
// TSkin input: mouse updates with capture, window drag, the click step, the reset and the
// hover timer. The per-area state machine is in area_state.h.

#include "skin/area_state.h"
#include "skin/skin.h"
#include "skin/slider_control.h"
#include "skin/spin_control.h"

namespace quelvard {

namespace {
constexpr int kHoverTimerMs = 100;
}

void TSkin::MouseEvent(int x, int y) {
    const bool down = Host_ != nullptr && Host_->PrimaryButtonDown();
    const bool foreground = Host_ != nullptr && Host_->IsForeground();
    MouseUpdate(x, y, down, foreground);
}

void TSkin::ResetMouseState() { MouseUpdate(0, 0, false, false); }

void TSkin::HoverTimerTick() {
    if (Host_ == nullptr) return;
    if (Host_->CursorOverSurface()) return;
    ResetMouseState();
    if (TimerRunning_) {
        Host_->StopHoverTimer();
        TimerRunning_ = false;
    }
}

bool TSkin::UpdateArea(TSkinButton& c, THitArea& a, int x, int y, bool buttonDown, bool foreground) {
    const bool slider = c.IsSlider();
    const bool mainArea = &a == &c.Area;
    bool changed = false;
    // 1. Dragging the thumb: it follows the cursor; a new value is noted as a thumb click,
    //    applied by the click step.
    if (slider && c.CapturedArea == &c.ThumbArea && &a == &c.ThumbArea && c.Live && a.Pressed) {
        DragThumbTo(c, x, y);
        const std::optional<int> value = SliderValueAtPoint(c, x, y);
        if (value && *value != c.SliderValue) c.ThumbArea.Clicked = true;
        if (foreground && buttonDown) {
            c.Area.Pressed = true;
            c.Area.Clicked = c.ThumbArea.Clicked;
            return true;
        }
    }
    // 2. A held sub-area blocks its siblings.
    if (c.CapturedArea != nullptr && !mainArea && c.CapturedArea != &a) return false;
    // 3. While the thumb is held, every area of the slider counts as hit.
    bool forcedHit = false;
    if (slider && c.Live && c.CapturedArea == &c.ThumbArea) {
        if (foreground && buttonDown) {
            c.Area.Pressed = true;
            c.Area.Clicked = true;
            return true;
        }
        forcedHit = true;
    }
    // 4. Hover, press and click.
    const bool hit = forcedHit || HitTest(a, x, y, slider ? &c.ThumbArea.Rect : nullptr);
    changed = StepAreaState(a, foreground && c.Live && hit, buttonDown, foreground);
    // 5. A pressed sub-area holds the mouse until it is released.
    if (!mainArea) {
        if (c.CapturedArea == nullptr && a.Pressed) {
            c.CapturedArea = &a;
        } else if (c.CapturedArea == &a && !a.Pressed) {
            c.CapturedArea = nullptr;
        }
    }
    return changed;
}

bool TSkin::UpdateControl(TSkinButton& c, int x, int y, bool buttonDown, bool foreground) {
    bool changed = UpdateArea(c, c.Area, x, y, buttonDown, foreground);
    switch (c.Kind) {
        case TControlKind::SpinBox:
            changed |= UpdateArea(c, c.SpinTextArea, x, y, buttonDown, foreground);
            changed |= UpdateArea(c, c.SpinUpArea, x, y, buttonDown, foreground);
            changed |= UpdateArea(c, c.SpinDownArea, x, y, buttonDown, foreground);
            break;
        case TControlKind::Slider: {
            const bool thumb = UpdateArea(c, c.ThumbArea, x, y, buttonDown, foreground);
            changed |= thumb;
            // A thumb that changed takes the hover and the press from the track.
            changed |= thumb ? UpdateArea(c, c.TrackArea, x, y, false, false)
                             : UpdateArea(c, c.TrackArea, x, y, buttonDown, foreground);
            break;
        }
        case TControlKind::PlainButton:
        case TControlKind::Toggle:
        case TControlKind::Swatch:
        case TControlKind::ProgressBar:
        case TControlKind::PictureSlot:
            break;  // the main area only
    }
    c.Changed = changed;
    return changed;
}

void TSkin::MouseUpdate(int x, int y, bool buttonDown, bool foreground) {
    bool timerNeeded = false;
    if (!buttonDown || !foreground) Dragging_ = false;
    if (Dragging_) {
        if (Host_ != nullptr) {
            const TPoint cursor = Host_->CursorPosition();
            if (!(cursor == DragCursor_)) {
                Host_->MoveWindowBy(cursor.x - DragCursor_.x, cursor.y - DragCursor_.y);
                DragCursor_ = cursor;
            }
        }
    } else {
        if (CapturedControl_ != nullptr) {
            TSkinButton* held = CapturedControl_;
            if (UpdateControl(*held, x, y, buttonDown, foreground)) DrawControl(held);
            if (!held->Area.Pressed) CapturedControl_ = nullptr;
        } else {
            TSkinButton* captured = nullptr;
            // Controls that lose their hover are drawn first, those that gain it last, so
            // the hovered look lies over its neighbours.
            for (const auto& control : Controls_) {
                TSkinButton& c = *control;
                if (UpdateControl(c, x, y, buttonDown, foreground) && !c.Area.Over) {
                    c.Changed = false;
                    DrawControl(&c);
                }
                if (c.Live && c.Area.Over && !c.Area.Clicked && !c.Area.Pressed) timerNeeded = true;
                if (captured == nullptr && c.Area.Pressed) captured = &c;
            }
            for (const auto& control : Controls_) {
                if (control->Changed) {
                    DrawControl(control.get());
                    control->Changed = false;
                }
            }
            CapturedControl_ = captured;
            if (buttonDown && foreground && captured == nullptr &&  // pressed on the background
                (Host_ == nullptr || !Host_->StartSystemMove())) {
                DragCursor_ = Host_ != nullptr ? Host_->CursorPosition() : TPoint{x, y};
                Dragging_ = true;
                timerNeeded = true;
            }
        }
        if (Dirty_) ShowBuffer(false);

        bool resetDue = false;
        ClickStep(buttonDown, foreground, x, y, resetDue);
        if (resetDue) ResetMouseState();
    }
    if (Host_ != nullptr) {
        if (TimerRunning_) Host_->StopHoverTimer();
        if (timerNeeded) Host_->StartHoverTimer(kHoverTimerMs);
    }
    TimerRunning_ = timerNeeded && Host_ != nullptr;
}

void TSkin::Fire(TSkinButton& c, bool buttonDown, bool foreground, bool& resetDue) {
    DrawControl(&c);
    if (OnControlEvent) {
        OnControlEvent(*this, c);
        if (!buttonDown || !foreground) resetDue = true;
    }
}

// The click step: every control with a completed click acts by its kind, in list order.
void TSkin::ClickStep(bool buttonDown, bool foreground, int x, int y, bool& resetDue) {
    // Index loop: a callback may call any operation, none of which changes the list.
    for (std::size_t i = 0; i < Controls_.size(); ++i) {
        TSkinButton& c = *Controls_[i];
        if (!c.Area.Clicked) continue;
        c.Area.Clicked = false;
        if (!c.Enabled) continue;
        ClickControl(c, buttonDown, foreground, x, y, resetDue);
    }
}

void TSkin::ClickControl(TSkinButton& c, bool buttonDown, bool foreground, int x, int y, bool& resetDue) {
    switch (c.Kind) {
        case TControlKind::Toggle:
            if (c.Group < 0) {
                CheckControl(&c, !c.Checked);
                Fire(c, buttonDown, foreground, resetDue);
            } else if (!c.Checked) {
                CheckControl(&c, true);
                Fire(c, buttonDown, foreground, resetDue);
            }
            break;
        case TControlKind::SpinBox: {
            const bool up = c.SpinUpArea.Clicked, down = c.SpinDownArea.Clicked;
            c.SpinTextArea.Clicked = c.SpinUpArea.Clicked = c.SpinDownArea.Clicked = false;
            bool changed = false;
            if (up) {
                changed = StepSpin(c, +1);
            } else if (down) {
                changed = StepSpin(c, -1);
            }
            if (changed) Fire(c, buttonDown, foreground, resetDue);
            break;
        }
        case TControlKind::Slider: {
            const bool thumb = c.ThumbArea.Clicked, track = c.TrackArea.Clicked;
            c.ThumbArea.Clicked = c.TrackArea.Clicked = false;
            if (!thumb && !track) break;
            const bool changed = ApplySliderPoint(c, x, y);
            if (changed) Fire(c, buttonDown, foreground, resetDue);
            if (thumb && (!buttonDown || !foreground)) PlaceThumb(c);
            break;
        }
        case TControlKind::ProgressBar:
            break;  // never fires
        case TControlKind::PlainButton:
        case TControlKind::Swatch:
        case TControlKind::PictureSlot:
            Fire(c, buttonDown, foreground, resetDue);
            break;
    }
}

}  // namespace quelvard
