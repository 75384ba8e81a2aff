#pragma once
// Small fixture skins for the engine's tests: a temporary skins folder with pictures of a
// few pixels, a host that records what the skin asks of its window, and a text painter that
// records its calls (and marks the text rectangle so a test can see where it went).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/skin_host.h"
#include "platform/text_painter.h"
#include "skin/bitmap.h"
#include "skin/bmp_codec.h"

namespace quelvard::testing {

// State pictures of one flat colour each, so every pixel shows which picture it came from.
constexpr std::uint32_t kNormal = 0xFF102030;
constexpr std::uint32_t kOver = 0xFF405060;
constexpr std::uint32_t kDown = 0xFF708090;
constexpr std::uint32_t kDisable = 0xFFA0B0C0;

class SkinFolder {
public:
    SkinFolder() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("quelvard-skin-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    ~SkinFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Folder() const { return dir_.string() + "/"; }

    void WriteBitmap(const std::string& name, const TBitmap& bitmap) const {
        WriteFile(name, EncodeBmp(bitmap));
    }
    void WriteFlat(const std::string& name, int w, int h, std::uint32_t colour) const {
        WriteBitmap(name, TBitmap(w, h, colour));
    }
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << text;
    }
    // Four flat state pictures of w x h and a description with these control lines.
    void WriteSkin(const std::string& ini, int w, int h, const std::vector<std::string>& lines,
                   bool withDisable = true) const {
        WriteFlat("n.bmp", w, h, kNormal);
        WriteFlat("o.bmp", w, h, kOver);
        WriteFlat("d.bmp", w, h, kDown);
        if (withDisable) WriteFlat("x.bmp", w, h, kDisable);
        std::string text = "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\n";
        if (withDisable) text += "Disable=x.bmp\n";
        text += "[BUTTONPOS]\n";
        for (std::size_t i = 0; i < lines.size(); ++i) text += "b" + std::to_string(i) + "=" + lines[i] + "\n";
        WriteText(ini, text);
    }

private:
    std::filesystem::path dir_;
};

class FakeHost : public SkinHost {
public:
    PixelPoint cursor{0, 0};
    bool foreground = true;
    bool button = false;
    bool overSurface = true;
    int moveX = 0, moveY = 0;
    int shows = 0;
    bool timerRunning = false;
    int timerStarts = 0;
    std::vector<PixelRect> region;
    bool regionRectangular = false;
    int regionCalls = 0;
    int releases = 0;
    int raises = 0;

    PixelPoint CursorPosition() override { return cursor; }
    bool IsForeground() override { return foreground; }
    bool PrimaryButtonDown() override { return button; }
    bool CursorOverSurface() override { return overSurface; }
    void MoveWindowBy(int dx, int dy) override { moveX += dx; moveY += dy; }
    void SetWindowRegion(const std::vector<PixelRect>& r, bool rectangular) override {
        region = r;
        regionRectangular = rectangular;
        ++regionCalls;
    }
    void PlaceSurface(int, int, int, int) override {}
    void ShowBuffer(const PixelBufferView&, const PixelRect&) override { ++shows; }
    void ReleaseBuffer() override { ++releases; }
    void BringToFront() override { ++raises; }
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

}  // namespace quelvard::testing
