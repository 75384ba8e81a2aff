// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window of a skin rendered without a screen: the cursor is where the script last put
// it, the window is always in the foreground, and nothing is shown or moved.

#include "platform/skin_host.h"

namespace quelvard {

class HeadlessHost : public SkinHost {
public:
    PixelPoint cursor{0, 0};
    bool button = false;

    PixelPoint CursorPosition() override { return cursor; }
    bool IsForeground() override { return true; }
    bool PrimaryButtonDown() override { return button; }
    bool CursorOverSurface() override { return true; }
    void MoveWindowBy(int, int) override {}
    void SetWindowRegion(const std::vector<PixelRect>&, bool) override {}
    void PlaceSurface(int, int, int, int) override {}
    void ShowBuffer(const PixelBufferView&, const PixelRect&) override {}
    void StartHoverTimer(int) override {}
    void StopHoverTimer() override {}
};

}  // namespace quelvard
