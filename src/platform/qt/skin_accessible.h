// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skinned surfaces for assistive technology (Qt's accessibility; screen readers reach it
// over AT-SPI). A SkinView is a pane whose children are its skin's live controls, as the
// skin describes them (SkinInput::describeControls): role, name, value, checked, disabled
// and focused, with the actions press, increase, decrease and show-menu.
//
// A control's interface holds no pointer into the skin: only its view (a guarded pointer),
// the view's input generation when it was made (SkinView::InputGeneration, which changes
// whenever another skin takes the view over or its skin goes) and the control's key. Every
// call looks the control up again, so an interface held across a rebuild of the skin, or
// after it was destroyed, answers as invalid and does nothing. Interfaces are made when a
// client first asks for a control and stay registered with Qt's accessibility cache (which
// frees them at exit), so a pointer a client holds never dangles.
//
// Nothing here runs unless a client asks: without an accessibility bus Qt never calls the
// factory, and the focus notices are skipped while accessibility is inactive.

#include <string_view>

class QAccessibleInterface;

namespace quelvard {

class SkinView;

// Installs the factory that gives every SkinView its interface (once per process).
void InstallSkinAccessibility();

// The interface of view's control key in the view's current generation (made at the first
// call); null when the view has no such control now.
QAccessibleInterface* SkinControlInterface(SkinView* view, std::string_view key);

// The skin's focus mark moved to key (empty: to none): tells an active client.
void NotifySkinControlFocused(SkinView* view, std::string_view key);

}  // namespace quelvard
