// The ADV page's events: report rate and the pointer settings.

#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::AdvPageEvent(TSkin& /*skin*/, TSkinButton& /*control*/) {}

}  // namespace quelvard
