// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/after_click.h"

#include <utility>

namespace quelvard {

int AfterClick::SurfaceOf(const std::string& opener) const {
    if (opener.empty()) return -2;
    for (int surface = -1; surface < kPageCount; ++surface) {
        const TSkin* skin = Surface(surface);
        const TSkinButton* control = skin != nullptr ? skin->FindControl(opener) : nullptr;
        if (control != nullptr && control->Area.Over) return surface;
    }
    return -2;
}

void AfterClick::Then(std::function<void()> step, const std::string& opener) const {
    const long loads = store_.LoadCount();
    const int surface = SurfaceOf(opener);
    auto guarded = [this, loads, surface, opener, step = std::move(step)] {
        if (store_.LoadCount() != loads || !shell_.IsVisible()) return;
        // Lit for the step's length, as the cursor on it left it (the click's end reset it;
        // the skins may be rebuilt meanwhile: the control is found again by name afterwards).
        TSkin* skin = Surface(surface);
        const TSkinButton* control = skin != nullptr ? skin->FindControl(opener) : nullptr;
        const bool held = control != nullptr && !control->Area.Over;
        if (held) skin->SetControlHovered(opener, true);
        step();
        if (!held) return;
        if (TSkin* after = Surface(surface)) after->SetControlHovered(opener, false);
    };
    if (post_) {
        post_(std::move(guarded));
    } else {
        guarded();
    }
}

}  // namespace quelvard
