// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour dialog as the platform's standard QColorDialog, modal over the main window.

#include <QWidget>

#include "ui/main_window/color_chooser.h"

namespace quelvard {

class QtColorChooser : public ColorChooser {
public:
    explicit QtColorChooser(QWidget* parent) : parent_(parent) {}
    std::optional<TColor> ChooseColor(TColor preset) override;

private:
    QWidget* parent_;
};

}  // namespace quelvard
