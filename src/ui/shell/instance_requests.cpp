#include "ui/shell/instance_requests.h"

namespace quelvard {

InstanceRequests::InstanceRequests(InstanceChannel& channel, MainForm& form, MainWindow& window)
    : channel_(channel), form_(form), window_(window) {
    channel_.SetListener(this);
}

InstanceRequests::~InstanceRequests() {
    channel_.SetListener(nullptr);
}

void InstanceRequests::OnShowRequested() {
    window_.ShowMainWindow(true, false);
}

void InstanceRequests::OnExitRequested() {
    form_.ExitApplication();
}

}  // namespace quelvard
