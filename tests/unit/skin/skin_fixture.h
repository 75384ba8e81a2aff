// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unit tests' skinned surface: the shared base (tests/support/skin_fixture.h) on a host
// that records what the skin asks of its window and a text painter that records its calls
// (and marks the text rectangle so a test can see where it went).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/skin_host.h"
#include "platform/text_painter.h"
#include "support/skin_fixture.h"

namespace quelvard::testing {

// Records what the skin asks of its window; `input` is what the skin attached, so a test
// can send it events as the window would.
class FakeHost : public SkinHost {
public:
    PixelPoint cursor{0, 0};
    bool foreground = true;
    bool button = false;
    bool overSurface = true;
    int moveX = 0, moveY = 0;
    bool systemMove = false;  // whether the window system takes moves
    int systemMoves = 0;
    int shows = 0;
    bool timerRunning = false;
    int timerStarts = 0;
    std::vector<PixelRect> region;
    bool regionRectangular = false;
    int regionCalls = 0;
    int releases = 0;
    int raises = 0;
    PixelBufferView lastShown;
    const void* inputOwner = nullptr;
    SkinInput input;

    PixelPoint CursorPosition() override { return cursor; }
    bool IsForeground() override { return foreground; }
    bool PrimaryButtonDown() override { return button; }
    bool CursorOverSurface() override { return overSurface; }
    void MoveWindowBy(int dx, int dy) override { moveX += dx; moveY += dy; }
    bool StartSystemMove() override {
        ++systemMoves;
        return systemMove;
    }
    void SetWindowRegion(const std::vector<PixelRect>& r, bool rectangular) override {
        region = r;
        regionRectangular = rectangular;
        ++regionCalls;
    }
    void PlaceSurface(int left, int top, int width, int height) override { surface = {left, top, left + width, top + height}; }
    PixelRect surface{};  // where the surface was placed last
    void ShowBuffer(const PixelBufferView& buffer, const PixelRect&) override {
        ++shows;
        lastShown = buffer;
    }
    void ReleaseBuffer() override { ++releases; }
    void BringToFront() override { ++raises; }
    void AttachInput(const void* owner, SkinInput i) override {
        timerRunning = false;  // the timer is the new skin's to start
        inputOwner = owner;
        input = std::move(i);
    }
    bool DetachInput(const void* owner) override {
        if (owner != inputOwner) return false;
        inputOwner = nullptr;
        input = SkinInput{};
        return true;
    }
    void StartHoverTimer(int) override { timerRunning = true; ++timerStarts; }
    void StopHoverTimer() override { timerRunning = false; }
};

// Records every call; DrawText fills its rectangle's first pixel row with the text colour
// so that the result shows in the buffer. Each character measures 6 x 10 pixels.
class RecordingPainter : public TextPainter {
public:
    struct Call {
        std::u16string text;
        PixelRect rect;
        TextFormat format;
        TextStyle style;
    };
    std::vector<Call> draws;
    int lineHeight = 10;
    bool markPixels = true;

    void DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                  const TextFormat& format, const TextStyle& style) override {
        draws.push_back(Call{std::u16string(text), rect, format, style});
        if (!markPixels || rect.top < 0 || rect.top >= buffer.height) return;
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, buffer.width); ++x)
            buffer.Row(rect.top)[x] = PixelFromColor(style.colour);
    }
    PixelRect MeasureText(std::u16string_view text, const PixelRect& rect, const TextFormat& format,
                          const TextStyle&) override {
        const int width = static_cast<int>(text.size()) * 6;
        if (!format.wordWrap) return PixelRect{rect.left, rect.top, rect.left + width, rect.top + lineHeight};
        const int perLine = std::max(1, rect.Width() / 6);
        const int lines = (static_cast<int>(text.size()) + perLine - 1) / perLine;
        return PixelRect{rect.left, rect.top, rect.right, rect.top + lines * lineHeight};
    }
};

// A surface of w x h flat state pictures on the recording host and painter.
class SkinFixture : public SkinSurfaceTest {
protected:
    ~SkinFixture() override { skin.reset(); }  // before the host and the painter go

    void Make(const std::vector<std::string>& lines, int w, int h, bool withDisable = true) {
        folder.WriteSkin("s.ini", w, h, lines, withDisable);
        Rebuild();
    }
    // Builds the skin again from the folder as it is now. The counts of the host start
    // after the construction's own showing of the buffer.
    void Rebuild() {
        Build(&host, &painter);
        host.shows = 0;
    }

    FakeHost host;
    RecordingPainter painter;
};

}  // namespace quelvard::testing
