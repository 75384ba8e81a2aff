// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_color_chooser.h"
#include "platform/qt/modal_guard.h"

#include <QColorDialog>

namespace quelvard {

std::optional<TColor> QtColorChooser::ChooseColor(TColor preset) {
    // The preset holds red in its low byte, green in the next and blue in the third: 0x00FF8000
    // opens the dialog at red 0, green 128, blue 255.
    const QColor initial(static_cast<int>(preset & 0xFF), static_cast<int>((preset >> 8) & 0xFF),
                         static_cast<int>((preset >> 16) & 0xFF));
    QColor chosen;
    {
        const ModalScope modal;
        chosen = QColorDialog::getColor(initial, parent_);
    }
    if (!chosen.isValid()) return std::nullopt;  // cancelled
    // Packed back in the same byte order the preset was read in.
    return static_cast<TColor>(chosen.red()) | static_cast<TColor>(chosen.green()) << 8 |
           static_cast<TColor>(chosen.blue()) << 16;
}

}  // namespace quelvard
