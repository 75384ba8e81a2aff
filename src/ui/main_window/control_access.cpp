// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/control_access.h"

#include "ui/i18n/control_naming.h"

namespace quelvard {

void SetupMainWindowAccess(TSkin& frame, const std::array<TSkin*, kPageCount>& pages, const Localisation& texts,
                           std::function<int()> currentPage) {
    // The frame's controls are named first; each page is then named with the same texts.
    NameControlsFor(frame, texts);
    for (const char* tab : kPageTabs) frame.SetControlRole(tab, SkinControlRole::PageTab);
    frame.SetControlRole("Language", SkinControlRole::MenuButton);
    frame.OnKey = [currentPage = std::move(currentPage)](TSkin& skin, SkinKey key) {
        if (key != SkinKey::NextPage && key != SkinKey::PreviousPage) return false;
        const int step = key == SkinKey::NextPage ? 1 : -1;
        // Adding kPageCount before the second modulo keeps the result in 0..3 when stepping back:
        // from page 0 with step -1, ((0 - 1) % 4 + 4) % 4 = 3, the "DPI Page" tab; from page 3
        // with step 1, ((4 % 4) + 4) % 4 = 0.
        const int next = ((currentPage() + step) % kPageCount + kPageCount) % kPageCount;
        const char* tab = kPageTabs[static_cast<std::size_t>(next)];
        // Pressing the tab goes through the same action a click gives, so the page switch happens
        // in the frame's usual tab handling.
        skin.Act(tab, SkinAction::Press);
        // The keyboard follows to the new page's tab: the page it came from is hidden now.
        skin.FocusControl(tab);
        return true;
    };
    for (TSkin* page : pages) {
        if (page == nullptr) continue;
        NameControlsFor(*page, texts);
        // The lambda keeps frame by reference, which is why frame must outlive the pages' skins;
        // keys other than Escape and paging return false and stay with the page.
        page->OnKey = [&frame](TSkin&, SkinKey key) {
            if (key != SkinKey::Escape && key != SkinKey::NextPage && key != SkinKey::PreviousPage) return false;
            return frame.KeyPress(key);
        };
    }
    if (TSkin* buttons = pages[kButtonPage]) {
        // Btn1 to Btn13 on the Button page are given the menu button role; a missing Button page
        // skips this.
        for (int j = 1; j <= 13; ++j) buttons->SetControlRole(Numbered("Btn", j), SkinControlRole::MenuButton);
    }
}

}  // namespace quelvard
