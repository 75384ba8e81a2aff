// SPDX-License-Identifier: GPL-3.0-or-later
// Releasing a surface's decoded pictures while it cannot be seen, and restoring them.

#include "skin/picture_error.h"
#include "skin/picture_parts.h"
#include "skin/picture_loader.h"
#include "skin/skin.h"

namespace quelvard {

void TSkin::ReleasePictures() {
    if (Released_) return;
    ResetMouseState();  // no hover or press is left to come back with the pictures
    if (TimerRunning_ && Host_ != nullptr) Host_->StopHoverTimer();
    TimerRunning_ = false;
    if (Host_ != nullptr) Host_->ReleaseBuffer();  // it may show the buffer's memory
    Released_ = true;
    NormalImage_.reset();
    OverImage_.reset();
    DownImage_.reset();
    DisableImage_.reset();
    ForgetBufferText();
    BackBuffer_.reset();
    for (const auto& control : Controls_) {
        control->NormalPicture.reset();
        control->OverPicture.reset();
        control->DownPicture.reset();
        control->PictureMask.reset();
    }
}

void TSkin::RestorePictures() {
    if (!Released_) return;
    std::unique_ptr<TPictureParts> pictures[4];
    try {
        for (int i = 0; i < 4; ++i) pictures[i] = LoadStatePicture(Folder_, PictureNames_[i]);
    } catch (const PictureError& e) {
        // The files changed since the start: named by the description that uses them.
        if (DescriptionName_.empty()) throw;
        throw PictureError(DescriptionName_, e);
    }
    NormalImage_ = std::move(pictures[0]);
    OverImage_ = std::move(pictures[1]);
    DownImage_ = std::move(pictures[2]);
    DisableImage_ = std::move(pictures[3]);
    BackBuffer_ = NormalImage_ ? std::make_unique<TBitmap>(*NormalImage_->Whole()) : std::make_unique<TBitmap>(0, 0);
    Released_ = false;
    try {
        const std::vector<OwnPictureSet> own = OwnPictures_;  // SetStatePictures records anew
        for (const OwnPictureSet& p : own)
            SetStatePictures(p.Control, p.Folder, p.Normal, p.Over, p.Down, p.Rect, p.Mask);
        for (const SlotPicture& slot : SlotPictures_) {
            if (const TSkinButton* c = FindControl(slot.Control); c != nullptr && NormalImage_)
                PutSlotPicture(*c, slot.Folder, slot.File);
        }
    } catch (const PictureError&) {
        ReleasePictures();  // nothing half restored
        throw;
    }
    if (KeepControlParts_) CutPicturesToControlParts();
    if (Host_ != nullptr) Host_->PlaceSurface(Left_, Top_, BackBuffer_->Width(), BackBuffer_->Height());
    RedrawAll();
}

void TSkin::KeepControlPartsOnly() {
    KeepControlParts_ = true;
    if (!Released_) CutPicturesToControlParts();
}

std::vector<TRect> TSkin::ControlPartRects() const {
    std::vector<TRect> rects;
    for (const auto& control : Controls_) {
        const TSkinButton& c = *control;
        if (!c.Live) continue;  // never drawn
        for (const THitArea* a : {&c.Area, &c.SpinTextArea, &c.SpinUpArea, &c.SpinDownArea, &c.TrackArea, &c.ThumbArea})
            rects.push_back(a->Rect);
        // The picture rectangle comes from the surface's pictures unless the control shows
        // its own there (it has all three or none).
        if (c.NormalPicture == nullptr) rects.push_back(c.PictureRect);
    }
    return rects;
}

void TSkin::CutPicturesToControlParts() {
    const std::vector<TRect> rects = ControlPartRects();
    for (auto* picture : {&NormalImage_, &OverImage_, &DownImage_, &DisableImage_})
        if (*picture) (*picture)->KeepOnly(rects);
}

}  // namespace quelvard
