// SPDX-License-Identifier: GPL-3.0-or-later
// Skin description files from outside: any text builds a skin whose controls, given every
// kind in turn, survive mouse input at and around their own geometry.
#include <cstdint>
#include <string>

#include "core/ini_file.h"
#include "skin/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quelvard;
    const IniFile ini = IniFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    // The folder named here does not exist, and the last argument is a callback that does nothing,
    // so the fuzzed text alone shapes the skin.
    TSkin skin("/nonexistent-skin-folder/", ini, 0, 0, nullptr, nullptr, [](TSkin&, TSkinButton&) {});
    int kind = 0;
    for (const auto& control : skin.Controls()) {
        const std::string name = control->Name;
        const TRect r = control->Area.Rect;
        // Kinds cycle over the five setters by control order, so the sixth control is a slider
        // again; each setter takes its numbers from the control's own rectangle.
        switch (kind++ % 5) {
            case 0: skin.SetSlider(name, r.left, r.right, r.top, (r.bottom & 1) != 0); break;
            case 1: skin.SetSpin(name, r.top, r.bottom, r.left, true, u""); break;
            case 2: skin.SetProgress(name, r.left, r.right, r.top, r.bottom, true, (r.top & 1) != 0); break;
            case 3: skin.SetControlGroup(name, r.left & 3); break;
            default: skin.SetControlSwatch(name); break;
        }
    }
    skin.RedrawAll();
    for (const auto& control : skin.Controls()) {
        const THitArea a = control->Area;
        // The corners, the centre and both sector ends; the sector points need not lie inside the
        // rectangle.
        const TPoint points[] = {{a.Rect.left, a.Rect.top}, {a.Centre.x, a.Centre.y},
                                 {a.SectorStart.x, a.SectorStart.y}, {a.SectorEnd.x, a.SectorEnd.y},
                                 {a.Rect.right, a.Rect.bottom}};
        for (const TPoint& p : points) {
            skin.MouseUpdate(p.x, p.y, false, true);
            skin.MouseUpdate(p.x, p.y, true, true);
        }
        // The flag goes true then false at the bottom-left corner, ending each control's input on
        // false.
        skin.MouseUpdate(a.Rect.left, a.Rect.bottom, true, true);
        skin.MouseUpdate(a.Rect.left, a.Rect.bottom, false, true);
    }
    // Runs on whatever mouse state the last update left.
    skin.ResetMouseState();
    return 0;
}
