// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wayland/toplevel_focus.h"

#include <cstring>

namespace quelvard {
namespace {

constexpr std::uint32_t kStateActivated = 2;

}  // namespace

// A handle already known starts afresh, so nothing of an earlier window at that address is kept.
void ToplevelFocus::Added(Handle handle) { toplevels_[handle] = Toplevel{}; }

void ToplevelFocus::AppIdChanged(Handle handle, std::string_view appId) {
    const auto it = toplevels_.find(handle);
    // Events for a handle never added are ignored.
    if (it != toplevels_.end()) it->second.Pending.AppId = BoundedAppId(appId);
}

void ToplevelFocus::StateChanged(Handle handle, bool activated) {
    const auto it = toplevels_.find(handle);
    if (it != toplevels_.end()) it->second.Pending.Activated = activated;
}

void ToplevelFocus::Done(Handle handle) {
    const auto it = toplevels_.find(handle);
    if (it == toplevels_.end()) return;
    Toplevel& toplevel = it->second;
    // Only a change from not activated to activated takes a new stamp. For example, if A is
    // stamped 1 and B is then stamped 2 before A's deactivation is done, B has the focus.
    if (toplevel.Pending.Activated && !toplevel.Applied.Activated) toplevel.ActivatedAt = ++activations_;
    toplevel.Applied = toplevel.Pending;
}

void ToplevelFocus::Closed(Handle handle) { toplevels_.erase(handle); }

FocusedApp ToplevelFocus::Focus() const {
    const Toplevel* focused = nullptr;
    for (const auto& [handle, toplevel] : toplevels_) {
        // The activated window with the highest stamp wins.
        if (toplevel.Applied.Activated && (focused == nullptr || toplevel.ActivatedAt > focused->ActivatedAt)) {
            focused = &toplevel;
        }
    }
    FocusedApp app;
    if (focused != nullptr && !focused->Applied.AppId.empty()) app.AppIds.push_back(focused->Applied.AppId);
    return app;
}

std::optional<FocusedApp> ToplevelFocus::TakeChange() {
    FocusedApp now = Focus();
    // At the first call taken_ is empty, so the focus is always returned.
    if (taken_ && *taken_ == now) return std::nullopt;
    taken_ = now;
    return now;
}

bool StatesSayActivated(const void* data, std::size_t bytes) {
    const auto* bytesIn = static_cast<const unsigned char*>(data);
    // A null pointer gives false. With bytes=6, one value is read and the last two bytes are
    // ignored.
    for (std::size_t at = 0; data != nullptr && at + sizeof(std::uint32_t) <= bytes; at += sizeof(std::uint32_t)) {
        std::uint32_t state = 0;
        std::memcpy(&state, bytesIn + at, sizeof state);
        if (state == kStateActivated) return true;
    }
    return false;
}

std::string BoundedAppId(std::string_view appId) {
    if (appId.size() <= ToplevelFocus::kMaxAppIdBytes) return std::string(appId);
    std::size_t cut = ToplevelFocus::kMaxAppIdBytes;
    // The first byte left out continues a sequence: leave that sequence out whole (a UTF-8
    // sequence has at most three continuation bytes).
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(appId[cut]) & 0xC0) == 0x80; ++back) --cut;
    return std::string(appId.substr(0, cut));
}

}  // namespace quelvard
