// SPDX-License-Identifier: GPL-3.0-or-later
// quelvard-skin: a tool for skin authors.
//   quelvard-skin check DIR
//   quelvard-skin render FILE.ini --out OUT.png|OUT.bmp [--events "STEP; STEP; ..."]

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_host.h"
#include "platform/qt/qt_text_painter.h"
#include "render_script.h"
#include "skin/bmp_codec.h"
#include "skin/skin.h"
#include "skin/skin_set_check.h"

namespace {

using namespace quelvard;

// Prints both forms on standard error and returns 2 for any wrong command line, apart from the 1
// of a failed check or render.
int Usage() {
    std::fprintf(stderr,
                 "usage: quelvard-skin check DIR\n"
                 "       quelvard-skin render FILE.ini --out OUT.png|OUT.bmp [--events \"STEPS\"]\n");
    return 2;
}

// Returns 0 only when CheckSkinSet reports no problem. Otherwise it prints each problem on its own
// line of standard output and returns 1. A path that is not a folder fails before any check runs.
int Check(const std::string& dir) {
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "quelvard-skin: %s is not a folder\n", dir.c_str());
        return 1;
    }
    const std::vector<std::string> problems = CheckSkinSet(dir);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("%s: the skin set is complete\n", dir.c_str());
    return problems.empty() ? 0 : 1;
}

// Case-insensitive: "OUT.BMP" and "out.Bmp" both match; a name shorter than four characters never
// does. The unsigned char cast keeps tolower defined for bytes above 127.
bool EndsWithBmp(const std::string& name) {
    static constexpr char kTail[] = ".bmp";
    if (name.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[name.size() - 4 + i])) != kTail[i]) return false;
    }
    return true;
}

// Only a ".bmp" name goes through EncodeBmp; any other name is saved as PNG, whatever its
// extension.
bool Write(const TBitmap& buffer, const std::string& out) {
    if (EndsWithBmp(out)) {
        const std::vector<std::uint8_t> bytes = EncodeBmp(buffer);
        std::ofstream file(out, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // False when the file could not be opened or written, since the failed stream state
        // carries through to flush.
        return static_cast<bool>(file.flush());
    }
    // The QImage reads the buffer's pixels in place, 4 bytes per pixel and Width()*4 bytes per
    // row, starting at Row(0). For example, a buffer 100 pixels wide has rows of 400 bytes.
    const QImage image(reinterpret_cast<const uchar*>(buffer.Row(0)), buffer.Width(), buffer.Height(),
                       buffer.Width() * 4, QImage::Format_RGB32);
    return image.save(QString::fromStdString(out), "PNG");
}

int Render(const std::string& ini, const std::string& out, const std::string& events) {
    const std::filesystem::path path(ini);
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // For "skins/a.ini" the folder is "skins/"; a bare "a.ini" gives "./".
    const std::string folder = (parent / "").string();  // with its trailing separator
    HeadlessHost host;
    QtTextPainter painter;
    try {
        // The skin sits at 0,0 on the headless host. Each control event prints "event NAME" on
        // standard output.
        TSkin skin(folder, path.filename().string(), 0, 0, &host, &painter,
                   [](TSkin&, TSkinButton& c) { std::printf("event %s\n", c.Name.c_str()); });
        RunRenderScript(skin, host, events);
        const TBitmap* buffer = skin.BackBuffer();
        if (buffer == nullptr || buffer->Width() == 0 || buffer->Height() == 0) {
            std::fprintf(stderr, "quelvard-skin: %s has no Normal picture: nothing to render\n", ini.c_str());
            return 1;
        }
        if (!Write(*buffer, out)) {
            std::fprintf(stderr, "quelvard-skin: cannot write %s\n", out.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quelvard-skin: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // "check" takes exactly one folder. Any other word count falls through to the render parsing
    // and then to Usage.
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    if (args.size() < 2 || args[0] != "render") return Usage();
    std::string ini = args[1], out, events;
    // Options may come in any order after the ini. A repeated option keeps its last value. An
    // unknown word, or an option with no value after it, is a usage error.
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--events" && i + 1 < args.size()) {
            events = args[++i];
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();
    // The offscreen platform lets rendering run without a display; a platform the user has already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // It is built only after the arguments pass, so a usage error needs no Qt platform at all.
    QGuiApplication app(argc, argv);  // fonts for the captions
    // Line buffering makes each "event" line appear as it is printed, even when standard output is
    // a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return Render(ini, out, events);
}
