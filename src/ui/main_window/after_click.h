// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One way for every modal the main window opens (a menu, a message box, a file or colour
// dialog, the assignment dialog): the click that asks for it posts it, so its loop runs once
// the click's handlers have returned and never nests inside them; what the command does with
// the answer is the rest of the posted step, or a further step (Reset asks, then writes).
// A step asked for before the window was hidden, or before the profiles were reloaded (a
// receiver arrived), is void: its answer would apply to what the user no longer sees.
//
// The control whose click asked for the step (its opener) is drawn lit while the step runs,
// as the cursor on it showed it, so the user sees which control the menu or box belongs to.

#include <functional>
#include <string>

#include "profiles/profile_store.h"
#include "ui/main_window/main_window_shell.h"
#include "ui/main_window/main_window_skins.h"

namespace quelvard {

class AfterClick {
public:
    using Post = std::function<void(std::function<void()>)>;

    // post runs work from the event loop once the event being handled is over; without one
    // (a test of one handler) a step runs at once. The references must outlive this object.
    AfterClick(Post post, const ProfileStore& store, const MainWindowShell& shell, const MainWindowSkins& skins)
        : post_(std::move(post)), store_(store), shell_(shell), skins_(skins) {}

    // Runs step after the current event unless the window was hidden or the profiles
    // reloaded by then. opener: the name of the control the cursor is on whose click asks
    // for it (empty: none).
    void Then(std::function<void()> step, const std::string& opener = {}) const;

private:
    // The surface (-1 the frame, 0..3 a page) where opener is under the cursor, or -2.
    int SurfaceOf(const std::string& opener) const;
    TSkin* Surface(int surface) const { return surface == -1 ? skins_.Frame.get() : skins_.Page(surface); }

    Post post_;
    const ProfileStore& store_;
    const MainWindowShell& shell_;
    const MainWindowSkins& skins_;
};

}  // namespace quelvard
