// The Button page's events: the function menu under a button, the left-click rule, the
// macro manager and the light colour.

#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::ButtonPageEvent(TSkin& /*skin*/, TSkinButton& /*control*/) {}

}  // namespace quelvard
