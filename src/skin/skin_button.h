// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSkinButton: one named control of a skinned surface (one line of [BUTTONPOS]).

#include <cstdint>
#include <memory>
#include <string>

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

// What a control does. Every switch over the kinds lists them all (no default), so that the
// compiler points at each place a new kind has to be handled.
enum class TControlKind : std::uint8_t {
    PlainButton = 0,
    Toggle = 1,       // check box (group < 0) or radio button
    Swatch = 2,       // colour swatch
    SpinBox = 3,
    Slider = 4,
    ProgressBar = 5,
    PictureSlot = 6,  // marks a rectangle; neither drawn nor hit-tested
};

class TSkinButton {
public:
    TSkinButton(std::string name, const THitArea& area);
    TSkinButton(const TSkinButton&) = delete;
    TSkinButton& operator=(const TSkinButton&) = delete;

    bool IsSlider() const { return Kind == TControlKind::Slider; }

    std::u16string Caption;
    TControlKind Kind = TControlKind::PlainButton;
    bool Enabled = true;
    bool Live = true;
    bool Checked = false;
    THitArea* CapturedArea = nullptr;  // one of this control's own areas, or null
    int Group = -1;
    std::string Name;
    TColor BackColor = 0xFFFFFF;
    TColor TextColor = 0;
    int TextAlign = -1;  // < 0 left, 0 centred, > 0 right
    int FontSize = 8;
    bool WordWrap = false;
    THitArea Area;
    bool Changed = false;
    TColor SwatchColor = 0;
    int SpinMin = -1, SpinMax = -1, SpinValue = -1;
    bool SpinShowsNumber = true;
    THitArea SpinTextArea, SpinUpArea, SpinDownArea;
    int SliderMin = -1, SliderMax = -1, SliderValue = -1;
    bool SliderReversed = false;
    THitArea ThumbArea, TrackArea;
    double ThumbAngle = 0.0;
    int ProgressMin = 0, ProgressMax = 100;
    int ProgressMark = 0;
    int ProgressValue = -1;
    bool ProgressShowsText = false;
    bool ProgressReversed = false;
    TRect TextRect;
    // Shared: controls that show the same file at the same size hold one decoded copy.
    std::shared_ptr<const TBitmap> NormalPicture, OverPicture, DownPicture, PictureMask;
    TRect PictureRect;  // empty: no own pictures
};

}  // namespace quelvard
