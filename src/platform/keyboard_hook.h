// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard as the macro recorder and the key fields need it: every key press and
// release of the user, with its Windows virtual-key code and the extended-key flag, before
// any window sees it, and the power to swallow it. Installed only while it is wanted (the
// recorder removes it when the application stops being the active one). The Qt
// implementation filters the application's key events and, where the window system allows
// it, grabs the keyboard so that the desktop's own shortcuts reach the recorder too.

#include <cstdint>
#include <functional>

namespace quelvard {

// The flags of a hooked key: bit 0 the extended-key flag, bit 7 set for a release.
inline constexpr unsigned kKeyExtended = 0x01;
inline constexpr unsigned kKeyReleased = 0x80;

class KeyboardHook {
public:
    // Called for each key event while installed; true swallows the key.
    using KeyHandler = std::function<bool(unsigned virtualKey, unsigned flags)>;

    virtual ~KeyboardHook() = default;
    // Starts delivering key events to handler; false when the hook cannot be installed
    // (then no key is delivered).
    virtual bool Install(KeyHandler handler) = 0;
    // Stops delivering them and gives back any grab of the keyboard.
    virtual void Remove() = 0;
    virtual bool Installed() const = 0;
    // Told whenever the application becomes the active one (true) or stops being it.
    virtual void SetActivationHandler(std::function<void(bool active)> handler) = 0;
};

}  // namespace quelvard
