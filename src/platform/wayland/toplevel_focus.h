// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which toplevel window has the focus, from what a wlroots compositor's foreign-toplevel
// manager says of each window, kept apart from the wire so that it runs without a display.
// A window's app_id and state take effect together at its done event (the events before it
// are pending); the focused window is the one whose state says activated. In a change of
// focus a compositor may name the new window activated before the old one stops being so:
// then the one activated last has the focus. A window that closes is forgotten, with its
// focus. Nothing of a window but its app_id and whether it is activated is kept (its title
// never).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/focus_route.h"

namespace quelvard {

class ToplevelFocus {
public:
    // A window as the caller tells them apart (the handle's address).
    using Handle = std::uint64_t;
    // An app_id longer than this is cut there (at a character's start, for UTF-8).
    static constexpr std::size_t kMaxAppIdBytes = 512;

    void Added(Handle handle);
    void AppIdChanged(Handle handle, std::string_view appId);
    void StateChanged(Handle handle, bool activated);
    void Done(Handle handle);
    void Closed(Handle handle);

    // The focused window's application id; FocusedApp{} when no window is activated (or the
    // activated one names no application).
    FocusedApp Focus() const;
    // The focus when it differs from the one taken last (at the first call, always): two
    // windows of one application in turn are no change.
    std::optional<FocusedApp> TakeChange();

private:
    struct Properties {
        std::string AppId;
        bool Activated = false;
    };
    struct Toplevel {
        Properties Applied;
        Properties Pending;
        std::uint64_t ActivatedAt = 0;  // when Applied.Activated became true
    };

    std::map<Handle, Toplevel> toplevels_;
    std::uint64_t activations_ = 0;
    std::optional<FocusedApp> taken_;
};

// The state event's array of 32-bit state values in the host's byte order: true when one of
// them is activated (2). Bytes past the last whole value are ignored.
bool StatesSayActivated(const void* data, std::size_t bytes);

// appId cut to ToplevelFocus::kMaxAppIdBytes, never inside a UTF-8 sequence that the cut
// would split.
std::string BoundedAppId(std::string_view appId);

}  // namespace quelvard
