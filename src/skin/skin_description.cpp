// SPDX-License-Identifier: GPL-3.0-or-later
// TSkin as assistive technology sees it: each live control with its role, caption, value
// and state, in reading order; the owner's OnDescribe names what has no caption.

#include "skin/progress_control.h"
#include "skin/skin.h"

namespace quelvard {

SkinControlInfo TSkin::Describe(const TSkinButton& c) const {
    SkinControlInfo info;
    info.Key = c.Name;
    info.Role = RoleOf(c);
    info.Rect = c.Area.Rect;
    info.Text = c.Caption;
    info.Enabled = c.Enabled;
    info.Checked = c.Kind == TControlKind::Toggle && c.Checked;
    info.Focused = FocusShown_ && Focused_ == &c;
    info.Focusable = IsFocusStop(c);
    switch (c.Kind) {
        case TControlKind::Slider:
            info.HasValue = true;
            info.Value = c.SliderValue;
            info.Min = c.SliderMin;
            info.Max = c.SliderMax;
            break;
        case TControlKind::SpinBox:
            info.HasValue = true;
            info.Value = c.SpinValue;
            info.Min = c.SpinMin;
            info.Max = c.SpinMax;
            break;
        case TControlKind::ProgressBar:
            // As the caption shows it: the percentage of the bar's range.
            info.HasValue = ProgressPercent(c) >= 0;
            info.Value = info.HasValue ? ProgressPercent(c) : 0;
            info.Min = 0;
            info.Max = 100;
            break;
        case TControlKind::PlainButton:
        case TControlKind::Toggle:
        case TControlKind::Swatch:
        case TControlKind::PictureSlot:
            break;
    }
    // The caption names the control, except where it is the value (the number in a spin
    // box, the percentage on a bar): those are named by the owner.
    if (!info.HasValue && c.Kind != TControlKind::ProgressBar) info.Name = c.Caption;
    if (OnDescribe) OnDescribe(c, info);
    return info;
}

std::vector<SkinControlInfo> TSkin::DescribeControls() const {
    std::vector<SkinControlInfo> all;
    for (const TSkinButton* c : LiveInReadingOrder()) {
        SkinControlInfo info = Describe(*c);
        // A label without text (a decoration line) says nothing.
        if (info.Role == SkinControlRole::Label && info.Name.empty()) continue;
        all.push_back(std::move(info));
    }
    return all;
}

std::optional<SkinControlInfo> TSkin::DescribeControl(std::string_view name) const {
    const TSkinButton* c = FindControl(name);
    if (c == nullptr || !c->Live || c->Kind == TControlKind::PictureSlot) return std::nullopt;
    SkinControlInfo info = Describe(*c);
    if (info.Role == SkinControlRole::Label && info.Name.empty()) return std::nullopt;
    return info;
}

}  // namespace quelvard
