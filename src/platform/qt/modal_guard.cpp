// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/modal_guard.h"

#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace quelvard {
namespace {

struct Waiting {
    QPointer<QObject> Context;
    std::function<void()> Work;
};

int open = 0;
std::vector<Waiting> waiting;

// From the loop, after the code that is running now has returned to it: a modal that
// opens in between (a box after a menu, in one handler) makes the work wait again.
void Post(Waiting entry) {
    QObject* context = entry.Context.data();
    if (context == nullptr) return;
    QTimer::singleShot(0, context, [entry = std::move(entry)]() mutable {
        if (open > 0) {
            waiting.push_back(std::move(entry));
            return;
        }
        entry.Work();
    });
}

}  // namespace

void EnterModal() { ++open; }

void LeaveModal() {
    if (open > 0) --open;
    if (open > 0 || waiting.empty()) return;
    std::vector<Waiting> due;
    due.swap(waiting);
    for (Waiting& entry : due) Post(std::move(entry));
}

bool ModalOpen() { return open > 0; }

void WhenNoModalOpen(QObject* context, std::function<void()> work) {
    Waiting entry{context, std::move(work)};
    if (open > 0) {
        waiting.push_back(std::move(entry));
    } else {
        Post(std::move(entry));
    }
}

}  // namespace quelvard
