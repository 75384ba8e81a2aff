// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/skin_keys.h"

namespace quelvard {

std::optional<SkinKey> SkinKeyOf(const QKeyEvent& event) {
    // The keypad's modifier does not change a key's meaning here.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const int key = event.key();
    // Ctrl+Tab pages forward and Ctrl+Shift+Tab back. Either a Shift flag or Key_Backtab picks the
    // previous page, since Qt may report Shift+Tab under either key. Any Alt makes it no page key.
    if (ctrl && !alt && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        return shift || key == Qt::Key_Backtab ? SkinKey::PreviousPage : SkinKey::NextPage;
    }
    // Alt+Down opens the menu only with no other modifier held. Alt+Shift+Down, for one, falls to
    // the next check and gives nothing.
    if (alt && !ctrl && !shift && key == Qt::Key_Down) return SkinKey::Menu;
    // Past this, any modifier means no skin key. The one exception is Shift with Tab or Backtab,
    // which goes on to BackTab below. So Shift+Space and Ctrl+Left both return nothing.
    if (mods != Qt::NoModifier && !(shift && (key == Qt::Key_Tab || key == Qt::Key_Backtab))) return std::nullopt;
    switch (key) {
        case Qt::Key_Tab:
            // Shift+Tab can arrive as Key_Tab with Shift set; it then means the same as
            // Key_Backtab.
            return shift ? SkinKey::BackTab : SkinKey::Tab;
        case Qt::Key_Backtab:
            return SkinKey::BackTab;
        case Qt::Key_Space:
            return SkinKey::Space;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return SkinKey::Enter;
        case Qt::Key_Left:
            return SkinKey::Left;
        case Qt::Key_Right:
            return SkinKey::Right;
        case Qt::Key_Up:
            return SkinKey::Up;
        case Qt::Key_Down:
            return SkinKey::Down;
        case Qt::Key_Escape:
            return SkinKey::Escape;
        case Qt::Key_Menu:
            return SkinKey::Menu;
        default:
            return std::nullopt;
    }
}

}  // namespace quelvard
