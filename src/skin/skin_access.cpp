// SPDX-License-Identifier: GPL-3.0-or-later
// TSkin control access: the operations by which owners give controls a kind, a range, a
// caption, a colour or a state, always by the control's name.

#include "skin/picture_loader.h"
#include "skin/pixel_ops.h"
#include "skin/progress_control.h"
#include "skin/skin.h"
#include "skin/slider_control.h"
#include "skin/spin_control.h"

namespace quelvard {

namespace {

// The top-left w x h of a picture, as a picture of its own (black where the source is
// smaller).
std::unique_ptr<TBitmap> Cut(const TBitmap& source, int w, int h) {
    // SetStatePictures passes 0 for a side its rectangle lacks, so the cut then has that side 0
    // and holds no pixels.
    auto cut = std::make_unique<TBitmap>(w, h);
    CopyFromOrigin(*cut, source, TRect{0, 0, w, h});
    return cut;
}

}  // namespace

// Linear search that returns the first control with this exact name, so a later control with a
// duplicate name is never reached by any name-based setter; null when no control matches, which
// every caller here treats as a silent no-op.
TSkinButton* TSkin::FindControl(std::string_view name) const {
    for (const auto& control : Controls_) {
        if (control->Name == name) return control.get();
    }
    return nullptr;
}

// Null entries are skipped rather than compared; for names {"A", null, "B"} and count 3, "B" gives
// 2, while an absent name or a count of 0 or less gives -1.
int TSkin::IndexOfName(std::string_view name, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (names[i] != nullptr && name == names[i]) return i;
    }
    return -1;
}

// Draws the one control into the buffer and then presents it; CheckControl instead draws every
// changed control first and presents only once.
void TSkin::Redraw(TSkinButton* c) {
    DrawControl(c);
    ShowBuffer(false);
}

// A group below 0 makes the toggle a check box and one of 0 or more makes it a radio button in
// that group; nothing is redrawn here.
void TSkin::SetControlGroup(std::string_view name, int group) {
    if (TSkinButton* c = FindControl(name)) {
        c->Kind = TControlKind::Toggle;
        c->Group = group;
    }
}

void TSkin::SetControlsGroup(const char* const* names, int count, int group) {
    for (int i = 0; i < count; ++i) {
        if (names[i] != nullptr) SetControlGroup(names[i], group);  // a null entry names nothing
    }
}

// Only the kind changes and nothing is redrawn; SetSwatchColor does the drawing.
void TSkin::SetControlSwatch(std::string_view name) {
    if (TSkinButton* c = FindControl(name)) c->Kind = TControlKind::Swatch;
}

void TSkin::SetSwatchColor(std::string_view name, TColor color) {
    if (TSkinButton* c = FindControl(name)) {
        c->SwatchColor = color;
        Redraw(c);
    }
}

void TSkin::SetControlCaption(std::string_view name, std::u16string_view text) {
    TSkinButton* c = FindControl(name);
    // An unchanged caption returns before the assignment, so no redraw happens.
    if (c == nullptr || c->Caption == text) return;
    c->Caption = std::u16string(text);
    Redraw(c);
}

void TSkin::SetControlText(std::string_view name, std::u16string_view text, int align, int fontSize,
                           int textColor, bool disabled, bool wordWrap, const TRect& textRect) {
    SetControlText(FindControl(name), text, align, fontSize, textColor, disabled, wordWrap, textRect);
}

// Sets every field but never redraws, so the new text shows at the control's next draw.
void TSkin::SetControlText(TSkinButton* c, std::u16string_view text, int align, int fontSize,
                           int textColor, bool disabled, bool wordWrap, const TRect& textRect) {
    if (c == nullptr) return;
    c->Caption = std::u16string(text);
    c->TextAlign = align;
    c->FontSize = fontSize;
    // A negative colour keeps the control's current text colour, so -1 means leave it as it is.
    if (textColor >= 0) c->TextColor = static_cast<TColor>(textColor);
    if (disabled) {
        // Text that never reacts is a label (to the keyboard, to a screen reader and in
        // how it is drawn), unless the owner has given the control a role of its own.
        c->Enabled = false;
        // try_emplace leaves any role already stored under this name untouched.
        Roles_.try_emplace(c->Name, SkinControlRole::Label);
    }
    c->WordWrap = wordWrap;
    // A rectangle less than 1 wide or high keeps the current TextRect, which starts as the
    // control's own rectangle.
    if (textRect.Width() >= 1 && textRect.Height() >= 1) c->TextRect = textRect;
}

void TSkin::SetControlColors(std::string_view name, TColor textColor, TColor backColor, bool redraw) {
    if (TSkinButton* c = FindControl(name)) {
        c->TextColor = textColor;
        c->BackColor = backColor;
        // With redraw false, several changes can be made before one later draw.
        if (redraw) Redraw(c);
    }
}

void TSkin::SetControlEnabled(std::string_view name, bool enabled) {
    TSkinButton* c = FindControl(name);
    // Redraws only when the state really changes.
    if (c == nullptr || c->Enabled == enabled) return;
    c->Enabled = enabled;
    Redraw(c);
}

void TSkin::SetControlsEnabled(const char* const* names, int count, bool enabled) {
    for (int i = 0; i < count; ++i) {
        if (names[i] != nullptr) SetControlEnabled(names[i], enabled);  // a null entry names nothing
    }
}

bool TSkin::GetControlChecked(std::string_view name) const {
    const TSkinButton* c = FindControl(name);
    // An unknown name reads as unchecked.
    return c != nullptr && c->Checked;
}

void TSkin::SetControlChecked(std::string_view name, bool checked) { CheckControl(FindControl(name), checked); }

void TSkin::SetControlHovered(std::string_view name, bool hovered) {
    TSkinButton* c = FindControl(name);
    // Area.Over is the hover flag; an unchanged flag is not redrawn.
    if (c == nullptr || c->Area.Over == hovered) return;
    c->Area.Over = hovered;
    Redraw(c);
}

// A check box follows checked; a radio button is only checked (which unchecks its group
// mates), never unchecked directly.
void TSkin::CheckControl(TSkinButton* c, bool checked) {
    if (c == nullptr || c->Checked == checked) return;
    if (c->Group < 0) {
        c->Checked = checked;
        c->Area.Down = checked;
        Redraw(c);
        return;
    }
    // Unchecking a radio button is ignored; it loses its check only when a group mate is checked.
    if (!checked) return;
    c->Checked = true;
    c->Area.Down = true;
    // Drawn without presenting, so the control and its unchecked mates appear together at the
    // single ShowBuffer below.
    DrawControl(c);
    for (const auto& other : Controls_) {
        // Group mates are found by equal Group number across every control of the skin, not only
        // those near this one.
        if (other.get() != c && other->Group == c->Group && other->Checked) {
            other->Checked = false;
            other->Area.Down = false;
            DrawControl(other.get());
        }
    }
    ShowBuffer(false);
}

void TSkin::SetControlsChecked(const char* const* names, int count, bool checked) {
    for (int i = 0; i < count; ++i) {
        if (names[i] != nullptr) SetControlChecked(names[i], checked);  // a null entry names nothing
    }
}

void TSkin::SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                    std::u16string_view text) {
    // Nothing is redrawn here.
    if (TSkinButton* c = FindControl(name)) MakeSpin(*c, min, max, value, showNumber, text);
}

void TSkin::SetSpinValue(std::string_view name, int value, std::u16string_view text) {
    TSkinButton* c = FindControl(name);
    // Only a control already made a spin box accepts a value; any other kind is left alone.
    if (c == nullptr || c->Kind != TControlKind::SpinBox) return;
    SetSpinValueOf(*c, value, text);
    Redraw(c);
}

void TSkin::SetSlider(std::string_view name, int min, int max, int value, bool reversed) {
    TSkinButton* c = FindControl(name);
    if (c == nullptr) return;
    // The thumb size comes from the thumb picture, or 0 x 0 when there is none.
    MakeSlider(*c, min, max, value, reversed, ThumbImage_ ? ThumbImage_->Width() : 0,
               ThumbImage_ ? ThumbImage_->Height() : 0);
}

void TSkin::SetSliderValue(std::string_view name, int value) {
    TSkinButton* c = FindControl(name);
    // Only a control already made a slider accepts a value.
    if (c == nullptr || c->Kind != TControlKind::Slider) return;
    SetSliderValueOf(*c, value);
    Redraw(c);
}

void TSkin::SetProgress(std::string_view name, int min, int max, int value, int mark, bool showText,
                        bool reversed) {
    TSkinButton* c = FindControl(name);
    if (c == nullptr) return;
    c->Kind = TControlKind::ProgressBar;
    c->ProgressMin = min;
    c->ProgressMax = max;
    c->ProgressShowsText = showText;
    c->ProgressReversed = reversed;
    c->ProgressMark = mark;
    c->ProgressValue = value;
    // ProgressCaption reads the fields set above, so it must run after all of them; nothing is
    // redrawn here.
    c->Caption = ProgressCaption(*c);
}

void TSkin::SetProgressValue(std::string_view name, int value) {
    TSkinButton* c = FindControl(name);
    // Only a control already made a progress bar accepts a value, and its caption is rebuilt from
    // it.
    if (c == nullptr || c->Kind != TControlKind::ProgressBar) return;
    c->ProgressValue = value;
    c->Caption = ProgressCaption(*c);
    Redraw(c);
}

void TSkin::SetProgressMark(std::string_view name, int mark) {
    if (TSkinButton* c = FindControl(name)) {
        c->ProgressMark = mark;
        Redraw(c);
    }
}

void TSkin::SetPictureSlot(std::string_view name) {
    if (TSkinButton* c = FindControl(name)) {
        c->Kind = TControlKind::PictureSlot;
        // A slot is neither drawn nor hit-tested, so it is taken out of the live set.
        c->Live = false;
    }
}

void TSkin::ShowSlotPicture(std::string_view name, const std::string& folder, std::string_view fileName) {
    TSkinButton* c = FindControl(name);
    if (c == nullptr || c->Kind != TControlKind::PictureSlot) return;
    // Remembered, to be shown again when released pictures are restored (while shown, only
    // a picture that was found replaces the one before).
    const auto remember = [&] {
        std::erase_if(SlotPictures_, [&](const SlotPicture& s) { return s.Control == c->Name; });
        SlotPictures_.push_back(SlotPicture{c->Name, folder, std::string(fileName)});
    };
    // While pictures are released, the picture is only remembered, to be shown when they are
    // restored.
    if (Released_) {
        remember();
        return;
    }
    // Nothing is remembered when there is no Normal picture or back buffer, or when loading fails,
    // so the previously remembered picture for this slot stays in place.
    if (!NormalImage_ || !BackBuffer_ || !PutSlotPicture(*c, folder, fileName)) return;
    remember();
    ShowBuffer(true);
}

// Returns false only when the file cannot be loaded; otherwise the picture is copied from its
// top-left corner into the control's rectangle.
bool TSkin::PutSlotPicture(const TSkinButton& c, const std::string& folder, std::string_view fileName) {
    const std::unique_ptr<TBitmap> picture = LoadSkinPicture(folder, fileName);
    if (!picture) return false;
    // Into the Normal picture too, so that it stays part of the base look.
    NormalImage_->CopyFromOrigin(*picture, c.Area.Rect);
    CopyFromOrigin(*BackBuffer_, *picture, c.Area.Rect);
    return true;
}

void TSkin::SetStatePictures(std::string_view name, const std::string& folder, std::string_view normalFile,
                             std::string_view overFile, std::string_view downFile, const TRect& rect,
                             std::string_view maskFile) {
    TSkinButton* c = FindControl(name);
    if (c == nullptr) return;
    // The old pictures are dropped first, so a load that fails below leaves the control with none
    // and an empty PictureRect.
    c->NormalPicture.reset();
    c->OverPicture.reset();
    c->DownPicture.reset();
    c->PictureMask.reset();
    c->PictureRect = TRect{};
    // Remembered, to be loaded again when released pictures are restored.
    std::erase_if(OwnPictures_, [&](const OwnPictureSet& p) { return p.Control == c->Name; });
    OwnPictures_.push_back(OwnPictureSet{c->Name, folder, std::string(normalFile), std::string(overFile),
                                         std::string(downFile), rect, std::string(maskFile)});
    // While pictures are released, only the record is kept.
    if (Released_) return;
    // A rectangle with a side of 0 or less gives that side 0.
    const int w = rect.Width() > 0 ? rect.Width() : 0, h = rect.Height() > 0 ? rect.Height() : 0;
    auto load = [&](std::string_view file) -> std::shared_ptr<const TBitmap> {
        // For folder "skin", file "a.bmp" and a 40 x 20 rectangle, the key is "skin|a.bmp|40|20",
        // so equal files cut to equal sizes share one entry.
        const std::string key =
            folder + "|" + std::string(file) + "|" + std::to_string(w) + "|" + std::to_string(h);
        // The cache holds weak pointers: a picture stays shared only while some control holds it,
        // and an expired entry is loaded again and replaced.
        if (auto shared = StatePictures_[key].lock()) return shared;
        std::unique_ptr<TBitmap> picture = LoadSkinPicture(folder, file);
        if (!picture) return nullptr;
        std::shared_ptr<const TBitmap> cut = Cut(*picture, w, h);
        StatePictures_[key] = cut;
        return cut;
    };
    std::shared_ptr<const TBitmap> normal = load(normalFile), over = load(overFile), down = load(downFile);
    // All three state pictures are needed; if any is missing, the control keeps none of them.
    if (!normal || !over || !down) return;
    c->NormalPicture = std::move(normal);
    c->OverPicture = std::move(over);
    c->DownPicture = std::move(down);
    // An empty mask name means no mask, and a mask that fails to load also leaves it null.
    c->PictureMask = maskFile.empty() ? nullptr : load(maskFile);
    c->PictureRect = rect;
}

void TSkin::LinkControlArea(std::string_view name, std::string_view areaName) {
    TSkinButton* c = FindControl(name);
    TSkinButton* area = FindControl(areaName);
    // Both names must exist; the control's pictures then use the other control's rectangle, and
    // that control leaves the live set.
    if (c == nullptr || area == nullptr) return;
    c->PictureRect = area->Area.Rect;
    area->Live = false;
}

}  // namespace quelvard
