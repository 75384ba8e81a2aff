// SPDX-License-Identifier: GPL-3.0-or-later
// TSkin keyboard: the focus stops in reading order, the focus mark, and the keys, each of
// which does what the equivalent click does (the click step's own code and OnControlEvent).

#include <algorithm>

#include "skin/focus_mark.h"
#include "skin/menu_colors.h"
#include "skin/reading_order.h"
#include "skin/skin.h"
#include "skin/slider_control.h"

namespace quelvard {

namespace {

// Integer midpoint: left 10 and right 31 give x 20. A key press uses this point so the click step
// sees coordinates inside the control.
TPoint CentreOf(const TRect& r) { return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

// The callbacks hold this without owning it. The destructor asks the host to detach them, and
// RetakeHost attaches them again.
SkinInput TSkin::InputOfThis() {
    SkinInput input;
    input.mouseEvent = [this](int x, int y) { MouseEvent(x, y); };
    input.hoverTick = [this] { HoverTimerTick(); };
    input.keyPress = [this](SkinKey key) { return KeyPress(key); };
    input.focusIn = [this](SkinFocusEntry entry) { FocusIn(entry); };
    input.focusOut = [this] { FocusOut(); };
    input.describeControls = [this] { return DescribeControls(); };
    input.describeControl = [this](std::string_view key) { return DescribeControl(key); };
    input.act = [this](std::string_view key, SkinAction action) { return Act(key, action); };
    return input;
}

// A name with no control is ignored. A second call for the same name replaces the earlier role.
void TSkin::SetControlRole(std::string_view name, SkinControlRole role) {
    if (FindControl(name) != nullptr) Roles_.insert_or_assign(std::string(name), role);
}

// A role set by SetControlRole wins over the kind. Label and MenuButton come only from there,
// because the switch never returns them.
SkinControlRole TSkin::RoleOf(const TSkinButton& c) const {
    if (const auto owned = Roles_.find(c.Name); owned != Roles_.end()) return owned->second;
    switch (c.Kind) {
        case TControlKind::Toggle:
            return c.Group < 0 ? SkinControlRole::CheckBox : SkinControlRole::RadioButton;
        case TControlKind::SpinBox:
            return SkinControlRole::SpinBox;
        case TControlKind::Slider:
            return SkinControlRole::Slider;
        case TControlKind::ProgressBar:
            return SkinControlRole::ProgressBar;
        case TControlKind::PlainButton:
        case TControlKind::Swatch:
        case TControlKind::PictureSlot:
            return SkinControlRole::Button;
    }
    // Reached only for a kind value outside the listed enumerators.
    return SkinControlRole::Button;
}

// Disabled controls stay in the list, so Tab can start from a focused control that has since been
// disabled. ReadingOrder returns indices into rects, which map back to live one to one.
std::vector<TSkinButton*> TSkin::LiveInReadingOrder() const {
    std::vector<TSkinButton*> live;
    std::vector<TRect> rects;
    for (const auto& c : Controls_) {
        if (!c->Live || c->Kind == TControlKind::PictureSlot) continue;
        live.push_back(c.get());
        rects.push_back(c->Area.Rect);
    }
    std::vector<TSkinButton*> ordered;
    ordered.reserve(live.size());
    for (const int i : ReadingOrder(rects)) ordered.push_back(live[static_cast<std::size_t>(i)]);
    return ordered;
}

// Labels and progress bars are seen but cannot be focused, so Tab passes over them.
bool TSkin::IsFocusStop(const TSkinButton& c) const {
    if (!c.Live || !c.Enabled || c.Kind == TControlKind::PictureSlot) return false;
    const SkinControlRole role = RoleOf(c);
    return role != SkinControlRole::Label && role != SkinControlRole::ProgressBar;
}

void TSkin::DrawFocusMarkOf(TSkinButton& c) {
    // Without a back buffer the pictures have not been decoded yet, so there is nothing to draw
    // on.
    if (!BackBuffer_) return;
    const MenuColors colours = MenuColorsFor(*this, c);
    DrawFocusMark(*BackBuffer_, c.Area.Rect, FocusMarkColour(colours.Highlight, colours.Background));
}

// Focused_ changes before any redraw, so both controls are drawn with the new focus. The host is
// told only when the focus really moves, with an empty name when it is cleared.
void TSkin::MoveFocusTo(TSkinButton* c) {
    TSkinButton* old = Focused_;
    Focused_ = c;
    if (old != nullptr && old != c) DrawControl(old);  // without the mark
    if (c != nullptr) DrawControl(c);
    ShowBuffer(false);
    if (Host_ != nullptr && old != c) Host_->ControlFocused(c != nullptr ? std::string_view(c->Name) : std::string_view());
}

// Keep, or First and Last with no stop, re-enter at the current Focused_. MoveFocusTo runs even
// then, so the mark reappears now that FocusShown_ is set.
void TSkin::FocusIn(SkinFocusEntry entry) {
    FocusShown_ = true;
    TSkinButton* target = Focused_;
    if (entry != SkinFocusEntry::Keep) {
        const std::vector<TSkinButton*> live = LiveInReadingOrder();
        const auto isStop = [this](const TSkinButton* c) { return IsFocusStop(*c); };
        if (entry == SkinFocusEntry::First) {
            const auto first = std::find_if(live.begin(), live.end(), isStop);
            if (first != live.end()) target = *first;
        } else {
            const auto last = std::find_if(live.rbegin(), live.rend(), isStop);
            if (last != live.rend()) target = *last;
        }
    }
    MoveFocusTo(target);
}

// Fails for unknown names and non-stops without touching the focus. Otherwise it also asks the
// host for keyboard focus so later keys arrive.
bool TSkin::FocusControl(std::string_view name) {
    TSkinButton* c = FindControl(name);
    if (c == nullptr || !IsFocusStop(*c)) return false;
    MoveFocusTo(c);
    if (Host_ != nullptr) Host_->TakeKeyboardFocus();
    return true;
}

// Focused_ is kept, so a later FocusIn with Keep returns to the same control.
void TSkin::FocusOut() {
    FocusShown_ = false;
    if (Focused_ != nullptr) DrawControl(Focused_);
    ShowBuffer(false);
}

// Returns false for kinds that arrows step, so Space and Enter on them stay unhandled.
bool TSkin::PressByKey(TSkinButton& c) {
    if (!c.Live || !c.Enabled) return false;
    switch (c.Kind) {
        case TControlKind::SpinBox:
        case TControlKind::Slider:
        case TControlKind::ProgressBar:
        case TControlKind::PictureSlot:
            return false;  // nothing to press: the arrows step them
        case TControlKind::PlainButton:
        case TControlKind::Toggle:
        case TControlKind::Swatch:
            break;
    }
    // The click's own step, as at the release of a button over the control.
    const TPoint at = CentreOf(c.Area.Rect);
    bool resetDue = false;
    // buttonDown false makes Fire set resetDue after a callback, clearing any hover or press left
    // from the mouse.
    ClickControl(c, false, true, at.x, at.y, resetDue);
    if (resetDue) ResetMouseState();
    ShowBuffer(false);
    return true;
}

// visual is true for arrow keys only. Act passes false, so Increase always raises the value even
// on a reversed slider.
bool TSkin::StepByKey(TSkinButton& c, int step, bool visual) {
    if (!c.Live || !c.Enabled) return false;
    bool resetDue = false;
    const TPoint at = CentreOf(c.Area.Rect);
    if (c.Kind == TControlKind::SpinBox) {
        // As a click on the up or the down arrow.
        c.SpinUpArea.Clicked = step > 0;
        c.SpinDownArea.Clicked = step < 0;
        ClickControl(c, false, true, at.x, at.y, resetDue);
    } else if (c.Kind == TControlKind::Slider) {
        // On a reversed slider the arrow keys move the thumb the way they point.
        if (visual && c.SliderReversed) step = -step;
        // The sum is taken in long long so a value near the int limit cannot overflow. Example:
        // min 0, max 10, value 10, step +1 clamps to 10, equal to the value, so nothing fires.
        const long long next = std::clamp(static_cast<long long>(c.SliderValue) + step,
                                          static_cast<long long>(c.SliderMin), static_cast<long long>(c.SliderMax));
        // Still true: the key is consumed even when the value cannot move.
        if (c.SliderMin >= c.SliderMax || next == c.SliderValue) return true;
        SetSliderValueOf(c, static_cast<int>(next));
        Fire(c, false, true, resetDue);
    } else {
        return false;
    }
    if (resetDue) ResetMouseState();
    ShowBuffer(false);
    return true;
}

// The group keeps reading order. c itself is counted even when it is no stop, so its position is
// known.
bool TSkin::StepRadioGroup(TSkinButton& c, int step) {
    std::vector<TSkinButton*> group;
    for (TSkinButton* other : LiveInReadingOrder())
        if (other->Kind == TControlKind::Toggle && other->Group == c.Group && (other == &c || IsFocusStop(*other)))
            group.push_back(other);
    const auto at = std::find(group.begin(), group.end(), &c);
    // A lone radio button, or one not live, consumes the key and does nothing.
    if (at == group.end() || group.size() < 2) return true;
    const auto n = static_cast<long>(group.size());
    // step % n keeps the index in range. With n 3, index 0 and step -1: (0 - 1 + 3) % 3 = 2, so it
    // wraps to the last member.
    const long index = ((at - group.begin()) + step % n + n) % n;
    TSkinButton& next = *group[static_cast<std::size_t>(index)];
    MoveFocusTo(&next);
    PressByKey(next);
    return true;
}

bool TSkin::KeyPress(SkinKey key) {
    // The owner's OnKey sees every key first. Returning true there stops the handling below.
    if (OnKey && OnKey(*this, key)) return true;
    switch (key) {
        case SkinKey::Tab:
        case SkinKey::BackTab: {
            const std::vector<TSkinButton*> live = LiveInReadingOrder();
            const auto isStop = [this](const TSkinButton* c) { return IsFocusStop(*c); };
            // With no stop at all (every control disabled while the mouse is written) the
            // mark waits where it is.
            if (std::none_of(live.begin(), live.end(), isStop)) return true;
            const long count = static_cast<long>(live.size());
            // from equals count when nothing in the list is focused. Tab then starts at -1, so the
            // first stop is taken; BackTab starts at count.
            const long from = std::find(live.begin(), live.end(), Focused_) - live.begin();
            const int step = key == SkinKey::Tab ? 1 : -1;
            long i = from == count ? (step > 0 ? -1 : count) : from;
            for (i += step; i >= 0 && i < count; i += step) {
                if (isStop(live[static_cast<std::size_t>(i)])) {
                    MoveFocusTo(live[static_cast<std::size_t>(i)]);
                    return true;
                }
            }
            return false;  // past the last (first) stop: the host moves the focus on
        }
        case SkinKey::Space:
        case SkinKey::Enter:
            return Focused_ != nullptr && PressByKey(*Focused_);
        case SkinKey::Left:
        case SkinKey::Right:
        case SkinKey::Up:
        case SkinKey::Down: {
            if (Focused_ == nullptr) return false;
            // Up raises a value like Right. For radio buttons, Down and Right move forward
            // instead.
            const int step = key == SkinKey::Right || key == SkinKey::Up ? 1 : -1;
            if (Focused_->Kind == TControlKind::Toggle && Focused_->Group >= 0) {
                // Returning false leaves the key to the host when the focused radio button is
                // disabled.
                if (!Focused_->Enabled) return false;
                // Down and Right go to the next radio button of the group.
                return StepRadioGroup(*Focused_, key == SkinKey::Right || key == SkinKey::Down ? 1 : -1);
            }
            return StepByKey(*Focused_, step, true);
        }
        case SkinKey::Escape:
            // Cancel is tried before Exit. Only the first live, enabled one is pressed.
            for (const char* name : {"BUTTON_CANCEL", "BUTTON_EXIT"}) {
                TSkinButton* c = FindControl(name);
                if (c != nullptr && c->Live && c->Enabled) return PressByKey(*c);
            }
            return false;
        case SkinKey::Menu:
            return Focused_ != nullptr && RoleOf(*Focused_) == SkinControlRole::MenuButton && PressByKey(*Focused_);
        case SkinKey::NextPage:
        case SkinKey::PreviousPage:
            return false;  // pages are the owner's (OnKey)
    }
    return false;
}

// Names an action on a control by name without the focus moving. Picture slots and disabled or
// hidden controls refuse every action.
bool TSkin::Act(std::string_view name, SkinAction action) {
    TSkinButton* c = FindControl(name);
    if (c == nullptr || !c->Live || !c->Enabled || c->Kind == TControlKind::PictureSlot) return false;
    switch (action) {
        case SkinAction::Press:
            return PressByKey(*c);
        case SkinAction::Increase:
        case SkinAction::Decrease:
            if (c->Kind != TControlKind::Slider && c->Kind != TControlKind::SpinBox) return false;
            return StepByKey(*c, action == SkinAction::Increase ? 1 : -1, false);
        case SkinAction::ShowMenu:
            return RoleOf(*c) == SkinControlRole::MenuButton && PressByKey(*c);
    }
    return false;
}

}  // namespace quelvard
