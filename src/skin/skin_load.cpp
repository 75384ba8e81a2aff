// SPDX-License-Identifier: GPL-3.0-or-later
// TSkin construction: reading the description file, the pictures and the controls; the
// window shape.

#include <cstdio>

#include "skin/control_line.h"
#include "skin/picture_error.h"
#include "skin/picture_loader.h"
#include "skin/skin.h"
#include "skin/window_shape.h"

namespace quelvard {

namespace {

// The key names of a section as the private-profile functions list them: into a buffer of
// 16384 bytes, every name with its terminating zero plus one final zero. A name that does
// not fit whole is cut there, so it names no key: it is left out.
std::vector<std::string> ListedKeys(const IniFile& ini, std::string_view section) {
    constexpr std::size_t kKeyListBytes = 16384;
    std::vector<std::string> keys;
    std::size_t used = 1;
    for (std::string& key : ini.Keys(section)) {
        used += key.size() + 1;
        if (used > kKeyListBytes) break;
        keys.push_back(std::move(key));
    }
    return keys;
}

TColor SampleColor(const TBitmap* normal, const TRect& r) {
    if (normal == nullptr) return 0xFFFFFF;
    const int x = r.left + r.Width() / 2, y = r.top + r.Height() / 2;
    if (!normal->Contains(x, y)) return 0xFFFFFF;
    return ColorFromPixel(normal->Pixel(x, y));
}

}  // namespace

TSkin::TSkin(std::string folder, std::string_view fileName, int left, int top, SkinHost* host,
             TextPainter* painter, ControlEvent onControlEvent, Pictures pictures)
    : TSkin(folder, IniFile(SkinFilePath(folder + std::string(fileName))), left, top, host, painter,
            std::move(onControlEvent), pictures) {}

TSkin::TSkin(std::string folder, const IniFile& description, int left, int top, SkinHost* host,
             TextPainter* painter, ControlEvent onControlEvent, Pictures pictures)
    : OnControlEvent(std::move(onControlEvent)),
      Folder_(std::move(folder)),
      Left_(left),
      Top_(top),
      Host_(host),
      Painter_(painter) {
    try {
        LoadDescription(description, pictures);
    } catch (const PictureError& e) {
        // A picture that does not decode names the description file that uses it.
        if (description.FileName().empty()) throw;
        throw PictureError(description.FileName().string(), e);
    }
    // Last, so that a skin whose construction failed never receives events.
    if (Host_ != nullptr) {
        Host_->AttachInput(this, InputOfThis());
    }
}

void TSkin::RetakeHost() {
    if (Host_ == nullptr) return;
    Host_->AttachInput(this, InputOfThis());
    TimerRunning_ = false;  // the host's timer was the other skin's
    // The surface at this skin's size again, and no hover or press left from before the
    // other skin came: a press held then must not become a click now.
    if (BackBuffer_) Host_->PlaceSurface(Left_, Top_, BackBuffer_->Width(), BackBuffer_->Height());
    ResetMouseState();
    ShowBuffer(true);
}

TSkin::~TSkin() {
    ForgetBufferText();  // a later buffer at the same address starts without this one's text
    if (Host_ == nullptr) return;
    // No mouse event or timer tick may reach this skin any more. When a newer skin has
    // taken the surface over, the buffer shown and the timer are that skin's.
    if (!Host_->DetachInput(this)) return;
    if (TimerRunning_) Host_->StopHoverTimer();
    Host_->ReleaseBuffer();  // the host may show the buffer's memory, which goes now
}

void TSkin::BringImageToFront() {
    if (Host_ != nullptr) Host_->BringToFront();
}

void TSkin::LoadDescription(const IniFile& ini, Pictures pictures) {
    MaskName_ = ini.ReadString("SCREEN", "Mask", "");
    DescriptionName_ = ini.FileName().string();
    const char* const keys[4] = {"Normal", "Over", "Down", "Disable"};
    for (int i = 0; i < 4; ++i) PictureNames_[i] = ini.ReadString("SCREEN", keys[i], "");
    NormalImage_ = LoadStatePicture(Folder_, PictureNames_[0]);
    if (NormalImage_) {
        Width_ = NormalImage_->Width();
        Height_ = NormalImage_->Height();
    }
    if (pictures == Pictures::Now) {
        OverImage_ = LoadStatePicture(Folder_, PictureNames_[1]);
        DownImage_ = LoadStatePicture(Folder_, PictureNames_[2]);
        DisableImage_ = LoadStatePicture(Folder_, PictureNames_[3]);
    }

    const std::string start = ini.ReadString("SCREEN", "StartPosi", "");
    if (!start.empty()) {
        int x = -1, y = -1;
        std::sscanf(start.c_str(), "%d,%d", &x, &y);
        StartPosition_ = TPoint{x, y};
    }

    ThumbImage_ = LoadSkinPicture(Folder_, "scroll_arrow_down.bmp");
    ThumbTransparentColor_ = ThumbImage_ ? ColorFromPixel(ThumbImage_->Pixel(0, ThumbImage_->Height() / 2)) : 0;

    for (const std::string& key : ListedKeys(ini, "BUTTONPOS")) {
        const ControlLine line = ReadControlLine(ini.ReadString("BUTTONPOS", key, ""));
        const std::optional<THitArea> area = ControlArea(line);
        if (!area) continue;
        auto control = std::make_unique<TSkinButton>(line.name, *area);
        control->BackColor = SampleColor(NormalImage_ ? NormalImage_->Whole() : nullptr, area->Rect);
        control->TextColor = control->BackColor ^ 0xFFFFFFu;
        Controls_.push_back(std::move(control));
    }

    if (pictures == Pictures::WhenShown) {
        // Read for the colours and the size only: decoded again, with the rest, when shown.
        NormalImage_.reset();
        Released_ = true;
        if (Host_ != nullptr) Host_->PlaceSurface(Left_, Top_, Width_, Height_);
        return;
    }
    BackBuffer_ = NormalImage_ ? std::make_unique<TBitmap>(*NormalImage_->Whole()) : std::make_unique<TBitmap>(0, 0);
    if (Host_ != nullptr) {
        Host_->PlaceSurface(Left_, Top_, BackBuffer_->Width(), BackBuffer_->Height());
        ShowBuffer(true);  // the Normal picture at once, before the owner's first redraw
    }
}

bool TSkin::SetWindowRegion(TColor transparentColor) {
    if (Host_ == nullptr) return false;
    std::unique_ptr<TBitmap> mask;
    try {
        mask = LoadSkinBmpPicture(Folder_, MaskName_);
    } catch (const PictureError&) {
        mask = nullptr;  // an unreadable mask leaves the window rectangular
    }
    if (!mask) {
        Host_->SetWindowRegion({}, true);
        return false;
    }
    Host_->SetWindowRegion(MaskRegion(*mask, transparentColor), false);
    return true;
}

}  // namespace quelvard
