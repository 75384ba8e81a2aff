// The DPI page's events: stages, DPI values, colours, brightness and breathing.

#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::DpiPageEvent(TSkin& /*skin*/, TSkinButton& /*control*/) {}

bool MainWindow::EditLightColor(int /*index*/) { return false; }

}  // namespace quelvard
