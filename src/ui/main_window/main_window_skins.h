// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's skinned surfaces once built: the frame and the four pages over it. The
// window owns them; a page reads them, its own and the one other page that shows a control
// of its (the light colour swatch is on the Button page and on the DPI page).

#include <array>
#include <cstddef>
#include <memory>

#include "skin/skin.h"
#include "ui/main_window/control_names.h"

namespace quelvard {

struct MainWindowSkins {
    std::unique_ptr<TSkin> Frame;
    std::array<std::unique_ptr<TSkin>, kPageCount> Pages;

    // Page 0..3; null when out of range or not built.
    TSkin* Page(int page) const {
        return page >= 0 && page < kPageCount ? Pages[static_cast<std::size_t>(page)].get() : nullptr;
    }
    void Destroy() {
        // Pages first: they lie over the frame.
        for (auto& page : Pages) page.reset();
        Frame.reset();
    }
};

}  // namespace quelvard
