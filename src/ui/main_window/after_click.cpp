// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/after_click.h"

#include <utility>

namespace quelvard {

void AfterClick::Then(std::function<void()> step) const {
    const long loads = store_.LoadCount();
    auto guarded = [this, loads, step = std::move(step)] {
        if (store_.LoadCount() != loads || !shell_.IsVisible()) return;
        step();
    };
    if (post_) {
        post_(std::move(guarded));
    } else {
        guarded();
    }
}

}  // namespace quelvard
