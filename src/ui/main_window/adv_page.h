// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ADV page: report rate and the pointer settings, edited and shown from the current
// profile. Each edit goes into the current profile in memory only; OK or Apply writes it.

#include "profiles/profile_store.h"
#include "skin/skin.h"
#include "ui/main_window/main_window_skins.h"

namespace quelvard {

class AdvPage {
public:
    // Every reference must outlive the page.
    struct Context {
        ProfileStore& Store;
        const MainWindowSkins& Skins;
    };

    explicit AdvPage(Context context) : ctx_(context) {}

    // The page's own control events (after the common commands declined). A spin and its
    // twin slider move each other through the control-access operations, which raise no
    // further event.
    void ControlEvent(TSkin& skin, TSkinButton& control);
    // The report-rate radio and the pointer settings.
    void Refresh();

private:
    Context ctx_;
};

}  // namespace quelvard
