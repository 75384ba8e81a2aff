// SPDX-License-Identifier: GPL-3.0-or-later
// TSkin drawing: every look is cut from the state pictures into the back buffer; captions,
// fills, thumbs, needles and swatch colours are drawn over it.

#include <cmath>

#include "skin/menu_colors.h"
#include "skin/pixel_ops.h"
#include "skin/progress_control.h"
#include "skin/skin.h"
#include "skin/slider_control.h"

namespace quelvard {

namespace {

TextStyle Style(int size, bool bold, TColor colour) { return TextStyle{size, bold, colour}; }

TRect Offset(const TRect& r, int dx, int dy) {
    return TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The caption of a control that is drawn disabled: halfway from what is drawn under its
// text towards its colour, so it reads as dimmed on a dark skin and on a light one.
TColor DimmedCaptionColour(const TBitmap& drawn, const TRect& textArea, TColor colour) {
    return Mix(MedianColor(&drawn, textArea).value_or(colour), colour, 50);
}

// A progress bar's caption: four copies offset by one pixel in the complementary colour,
// then the caption itself, centred in the bar.
void DrawOutlinedCaption(TextPainter& painter, const PixelBufferView& view, const TSkinButton& c) {
    const TextStyle style = Style(8, true, c.TextColor);
    const TextFormat line{TextAlign::Left, false, false, false};
    const TextFormat measure{TextAlign::Left, false, false, true};
    const TRect& area = c.Area.Rect;
    TRect m = Intersect(painter.MeasureText(c.Caption, area, measure, style), area);
    m = Offset(m, (area.Width() - m.Width()) / 2, (area.Height() - m.Height()) / 2);
    const TextStyle outline = Style(8, true, c.TextColor ^ 0xFFFFFFu);
    static constexpr int kOffsets[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& o : kOffsets)
        painter.DrawText(view, c.Caption, Intersect(Offset(m, o[0], o[1]), area), line, outline);
    painter.DrawText(view, c.Caption, m, line, style);
}

// The caption of a plain control in its text rectangle, aligned by TextAlign; a wrapped
// caption is centred vertically by its measured height.
void DrawAlignedCaption(TextPainter& painter, const PixelBufferView& view, const TSkinButton& c, TColor colour) {
    const TextStyle style = Style(c.FontSize, false, colour);
    TRect r = c.TextRect;
    TextAlign align = TextAlign::Centre;
    if (c.TextAlign < 0) {
        align = TextAlign::Left;
        r.left += 4;
    } else if (c.TextAlign > 0) {
        align = TextAlign::Right;
        r.right -= 4;
    }
    if (c.WordWrap) {
        const TextFormat wrapped{align, false, true, false};
        const int h = painter.MeasureText(c.Caption, r, wrapped, style).Height();
        r.top += (r.Height() - h) / 2;
        painter.DrawText(view, c.Caption, r, wrapped, style);
    } else {
        painter.DrawText(view, c.Caption, r, TextFormat{align, true, false, true}, style);
    }
}

}  // namespace

const TPictureParts* TSkin::StatePicture(const TSkinButton& c, const THitArea& a) const {
    if (c.Checked) return DownImage_.get();
    if (DrawnEnabled(c)) {
        if (a.Over) return a.Down ? DownImage_.get() : OverImage_.get();
        return NormalImage_.get();
    }
    return DisableImage_ ? DisableImage_.get() : NormalImage_.get();
}

void TSkin::DrawControl(TSkinButton* control) {
    if (control == nullptr || !control->Live || Released_) return;
    TSkinButton& c = *control;
    TBitmap& buffer = *BackBuffer_;
    switch (c.Kind) {
        case TControlKind::SpinBox:
            PasteArea(buffer, NormalImage_.get(), c.SpinTextArea.Rect);
            PasteArea(buffer, StatePicture(c, c.SpinUpArea), c.SpinUpArea.Rect);
            PasteArea(buffer, StatePicture(c, c.SpinDownArea), c.SpinDownArea.Rect);
            TextCovered({c.SpinTextArea.Rect, c.SpinUpArea.Rect, c.SpinDownArea.Rect});
            break;
        case TControlKind::Slider:
            DrawSlider(c);
            TextCovered({c.TrackArea.Rect, c.ThumbArea.Rect});
            break;
        case TControlKind::ProgressBar: {
            PasteArea(buffer, NormalImage_.get(), c.Area.Rect);
            const int p = ProgressFillPercent(c);
            PasteArea(buffer, c.ProgressMark < p ? OverImage_.get() : DownImage_.get(),
                      ProgressFillRect(c, p));
            TextCovered({c.Area.Rect});
            break;
        }
        case TControlKind::PlainButton:
        case TControlKind::Toggle:
        case TControlKind::Swatch:
        case TControlKind::PictureSlot:
            PasteArea(buffer, StatePicture(c, c.Area), c.Area.Rect);
            TextCovered({c.Area.Rect});
            break;
    }
    // The control's own pictures come over its caption below; text of other controls
    // under them is gone (the caption itself is drawn again).
    if (!c.PictureRect.IsEmpty()) TextCovered({c.PictureRect});
    DrawCaption(c);
    if (c.Kind == TControlKind::Swatch) RecolourNearWhite(buffer, c.Area.Rect, c.SwatchColor);
    DrawOwnPictures(c);
    if (FocusShown_ && Focused_ == &c) DrawFocusMarkOf(c);  // the keyboard focus mark, on top
    Dirty_ = true;
}

void TSkin::DrawSlider(TSkinButton& c) {
    TBitmap& buffer = *BackBuffer_;
    if (c.CapturedArea == nullptr) PlaceThumb(c);
    PasteArea(buffer, NormalImage_.get(), c.TrackArea.Rect);  // no hover or disabled look
    const TRect& thumb = c.ThumbArea.Rect;
    if (DownImage_ && !thumb.IsEmpty()) {
        if (!c.Area.Sector) {
            TRect fill = c.TrackArea.Rect;
            fill.right = thumb.left + thumb.Width() / 2;
            PasteArea(buffer, DownImage_.get(), fill);
        } else {
            DrawArcFill(c);
        }
    }
    if (ThumbImage_ && !thumb.IsEmpty()) MaskedCopy(buffer, *ThumbImage_, thumb, ThumbTransparentColor_, nullptr);
    if (c.Area.Round && c.Area.Sector) {
        // The needle: from the centre towards the thumb, ending 2 pixels inside the ring.
        const TPoint centre = c.Area.Centre;
        const TPoint tc = ThumbCentre(c);
        TPoint end = centre;
        const double dx = tc.x - centre.x, dy = tc.y - centre.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            const double r = c.Area.InnerRadius - 2;
            end = TPoint{static_cast<int>(centre.x + dx / len * r), static_cast<int>(centre.y + dy / len * r)};
        }
        const TColor half = ((c.BackColor & 0xFF) / 2) | ((((c.BackColor >> 8) & 0xFF) / 2) << 8) |
                            ((((c.BackColor >> 16) & 0xFF) / 2) << 16);
        DrawThickLine(buffer, centre, end, 4, half);
        DrawThickLine(buffer, centre, end, 2, c.BackColor);
    }
}

// The lit ring of a round sector slider, pasted from the Down picture quadrant by quadrant
// from the start angle to the thumb; only the last piece is cut at the thumb.
void TSkin::DrawArcFill(TSkinButton& c) {
    const TRect& t = c.TrackArea.Rect;
    const int cx = c.Area.Centre.x, cy = c.Area.Centre.y;
    const TPoint p = ThumbCentre(c);
    double a = c.Area.StartAngle;
    const double e = c.Area.StartAngle + c.ThumbAngle;
    while (a < e) {
        TRect piece;
        double next;
        if (a < 90) {
            piece = TRect{cx, cy, t.right, t.bottom};
            if (e < 45) piece.bottom = p.y; else if (e < 90) piece.left = p.x;
            next = 90;
        } else if (a < 180) {
            piece = TRect{t.left, cy, cx, t.bottom};
            if (e < 135) piece.left = p.x; else if (e < 180) piece.top = p.y;
            next = 180;
        } else if (a < 270) {
            piece = TRect{t.left, t.top, cx, cy};
            if (e < 225) piece.top = p.y; else if (e < 270) piece.right = p.x;
            next = 270;
        } else if (a < 360) {
            piece = TRect{cx, t.top, t.right, cy};
            if (e < 315) piece.right = p.x; else if (e < 360) piece.bottom = p.y;
            next = 360;
        } else {
            piece = TRect{cx, cy, t.right, t.bottom};
            if (e < 405) piece.bottom = p.y; else if (e < 450) piece.left = p.x;
            next = e;
        }
        PasteArea(*BackBuffer_, DownImage_.get(), piece);
        a = next;
    }
}

void TSkin::DrawCaption(TSkinButton& c) {
    if (c.Caption.empty() || Painter_ == nullptr) return;
    const PixelBufferView view = BackBuffer_->View();
    const TextFormat centredLine{TextAlign::Centre, true, false, true};
    // Labels and progress bars are disabled by nature and keep their colour; a control
    // that could be used but is not (or not now, while blocked) has its caption dimmed.
    const SkinControlRole role = RoleOf(c);
    const bool dimmed = !DrawnEnabled(c) && role != SkinControlRole::Label && role != SkinControlRole::ProgressBar;
    const auto colourIn = [&](const TRect& textArea) {
        return dimmed ? DimmedCaptionColour(*BackBuffer_, textArea, c.TextColor) : c.TextColor;
    };
    switch (c.Kind) {
        case TControlKind::ProgressBar:
            DrawOutlinedCaption(*Painter_, view, c);
            return;
        case TControlKind::SpinBox:
            Painter_->DrawText(view, c.Caption, c.SpinTextArea.Rect, centredLine,
                               Style(c.FontSize, false, colourIn(c.SpinTextArea.Rect)));
            return;
        case TControlKind::Slider:
            Painter_->DrawText(view, c.Caption, c.TextRect, centredLine,
                               Style(c.FontSize, false, colourIn(c.TextRect)));
            return;
        case TControlKind::PlainButton:
        case TControlKind::Toggle:
        case TControlKind::Swatch:
        case TControlKind::PictureSlot:
            DrawAlignedCaption(*Painter_, view, c, colourIn(c.TextRect));
            return;
    }
}

void TSkin::DrawOwnPictures(TSkinButton& c) {
    const TRect& r = c.PictureRect;
    if (r.IsEmpty()) return;
    const TBitmap* own;
    const TPictureParts* skin;
    if (c.Checked) {
        own = c.DownPicture.get(); skin = DownImage_.get();
    } else if (!DrawnEnabled(c) || !c.Area.Over) {
        own = c.NormalPicture.get(); skin = NormalImage_.get();
    } else if (c.Area.Down) {
        own = c.DownPicture.get(); skin = DownImage_.get();
    } else {
        own = c.OverPicture.get(); skin = OverImage_.get();
    }
    TBitmap& buffer = *BackBuffer_;
    if (c.PictureMask) {
        if (own != nullptr) {
            MaskedCopy(buffer, *own, r, 0xFFFFFF, c.PictureMask.get());
        } else if (skin != nullptr) {
            const TBitmap part = skin->Cut(r);  // read from its top-left corner, placed at r
            MaskedCopy(buffer, part, r, 0xFFFFFF, c.PictureMask.get());
        }
    } else if (own != nullptr) {
        CopyFromOrigin(buffer, *own, r);
    } else {
        PasteArea(buffer, skin, r);
    }
}

void TSkin::TextCovered(std::initializer_list<TRect> areas) {
    if (Painter_ == nullptr || !BackBuffer_) return;
    const PixelBufferView view = BackBuffer_->View();
    for (const TRect& r : areas)
        if (!r.IsEmpty()) Painter_->AreaRepainted(view, r);
}

void TSkin::ForgetBufferText() {
    if (BackBuffer_) TextCovered({TRect{0, 0, BackBuffer_->Width(), BackBuffer_->Height()}});
}

void TSkin::ShowBuffer(bool force) {
    if ((force || Dirty_) && Host_ != nullptr && BackBuffer_ && !Released_) {
        Host_->ShowBuffer(BackBuffer_->View(), TRect{0, 0, BackBuffer_->Width(), BackBuffer_->Height()});
    }
    Dirty_ = false;
}

void TSkin::SetBlocked(bool blocked) {
    if (Blocked_ == blocked) return;
    Blocked_ = blocked;
    RedrawAll();
}

void TSkin::RedrawAll() {
    for (const auto& control : Controls_) DrawControl(control.get());
    ShowBuffer(true);
}

}  // namespace quelvard
