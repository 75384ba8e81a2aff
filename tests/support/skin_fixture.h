// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of the tests of a skinned surface (unit and GUI): a temporary skins folder with
// state pictures of one flat colour each, a TSkin built from it on the host and text
// painter the derived fixture brings, and the names of the controls that fired.
// Users link quelvard_skin.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/skin_host.h"
#include "platform/text_painter.h"
#include "skin/bitmap.h"
#include "skin/bmp_codec.h"
#include "skin/skin.h"
#include "support/temp_dir.h"

namespace quelvard::testing {

// State pictures of one flat colour each, so every pixel shows which picture it came from
// (0xFFRRGGBB, the back buffer's and QImage::Format_RGB32's pixel format).
constexpr std::uint32_t kNormal = 0xFF102030;
constexpr std::uint32_t kOver = 0xFF405060;
constexpr std::uint32_t kDown = 0xFF708090;
constexpr std::uint32_t kDisable = 0xFFA0B0C0;

// A skins folder of its own, removed afterwards.
class SkinFolder {
public:
    // The folder as TSkin takes it: with its trailing separator.
    std::string Folder() const { return dir_.path().string() + "/"; }
    const std::filesystem::path& Path() const { return dir_.path(); }

    void WriteBitmap(const std::string& name, const TBitmap& bitmap) const {
        WriteFile(name, EncodeBmp(bitmap));
    }
    void WriteFlat(const std::string& name, int w, int h, std::uint32_t colour) const {
        WriteBitmap(name, TBitmap(w, h, colour));
    }
    // Creates the subfolders of name as needed.
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        test::WriteFile(dir_ / name, std::string(bytes.begin(), bytes.end()));
    }
    void WriteText(const std::string& name, const std::string& text) const { test::WriteFile(dir_ / name, text); }
    // Flat state pictures of w x h (n.bmp, o.bmp, d.bmp and, withDisable, x.bmp) and a
    // description that names them, with these control lines.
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
    test::TempDir dir_;
};

// The derived fixture owns the host and the painter, so it must let the skin go before
// they go (its destructor or TearDown resets `skin`): the skin's destructor talks to its host.
class SkinSurfaceTest : public ::testing::Test {
protected:
    // Builds `skin` from the folder's description file on host and painter; the controls
    // that fire are recorded in `events`. An earlier skin is destroyed after the new one
    // is built (as an owner's unique_ptr assignment does).
    void Build(SkinHost* host, TextPainter* painter, const std::string& file = "s.ini") {
        skin = std::make_unique<TSkin>(folder.Folder(), file, 0, 0, host, painter,
                                       [this](TSkin&, TSkinButton& c) { events.push_back(c.Name); });
    }
    // The back buffer's pixel.
    std::uint32_t At(int x, int y) const { return skin->BackBuffer()->Pixel(x, y); }

    SkinFolder folder;
    std::unique_ptr<TSkin> skin;
    std::vector<std::string> events;
};

}  // namespace quelvard::testing
