// SPDX-License-Identifier: GPL-3.0-or-later
// The text painter keeping text beside the buffer (as it does at a device pixel ratio other
// than 1): nothing goes into the buffer, each caption is kept once per buffer, repaints
// drop what lies under them, and a kept run painted later looks exactly as the text drawn
// into the buffer at once.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "platform/qt/qt_text_painter.h"
#include "platform/qt/text_runs.h"

namespace quelvard {
namespace {

constexpr int kW = 160, kH = 60;
constexpr std::uint32_t kBack = 0xFF203040;

struct Pixels {
    Pixels() : data(kW * kH, kBack) {}
    PixelBufferView View() { return {data.data(), kW, kH, kW * 4}; }
    QImage Image() { return QImage(reinterpret_cast<uchar*>(data.data()), kW, kH, kW * 4, QImage::Format_RGB32); }
    std::vector<std::uint32_t> data;
};

struct Drawing {
    std::u16string text;
    PixelRect rect;
    TextFormat format;
    TextStyle style;
};
const std::vector<Drawing> kDrawings{
    {u"Save", {4, 4, 60, 24}, {TextAlign::Centre, true, false, true}, {8, false, 0xFFFFFF}},
    {u"A caption that is cut", {70, 4, 150, 24}, {TextAlign::Left, true, false, true}, {8, true, 0x00FFFF}},
    {u"wrapped words on lines", {4, 28, 70, 58}, {TextAlign::Right, false, true, false}, {9, false, 0x00FF00}},
    {u"\u4E2D\u6587", {80, 30, 150, 50}, {TextAlign::Left, false, false, false}, {8, false, 0xFF8000}},
};

TEST(TextRuns, KeptRunsPaintedLaterLookAsTextDrawnIntoTheBuffer) {
    Pixels direct, kept;
    QtTextPainter intoBuffer(QtTextPainter::Target::Buffer);
    TextRuns runs;
    QtTextPainter beside(QtTextPainter::Target::Runs, runs);
    for (const Drawing& d : kDrawings) {
        intoBuffer.DrawText(direct.View(), d.text, d.rect, d.format, d.style);
        beside.DrawText(kept.View(), d.text, d.rect, d.format, d.style);
    }
    EXPECT_TRUE(std::all_of(kept.data.begin(), kept.data.end(), [](std::uint32_t p) { return p == kBack; }))
        << "text went into the buffer";
    ASSERT_EQ(runs.Of(kept.data.data()).size(), kDrawings.size());
    QImage image = kept.Image();
    QPainter p(&image);
    for (const TextRun& run : runs.Of(kept.data.data())) PaintTextRun(p, run);
    p.end();
    EXPECT_NE(direct.data, std::vector<std::uint32_t>(kW * kH, kBack));
    EXPECT_EQ(kept.data, direct.data);
}

TEST(TextRuns, ACaptionIsKeptOncePerBufferAndRepaintsDropWhatTheyMeet) {
    Pixels a, b;
    TextRuns runs;
    QtTextPainter painter(QtTextPainter::Target::Runs, runs);
    const TextFormat line{TextAlign::Left, true, false, false};
    for (int i = 0; i < 3; ++i) painter.DrawText(a.View(), u"same", {0, 0, 40, 20}, line, {8, false, 0});
    painter.DrawText(a.View(), u"right", {100, 0, 140, 20}, line, {8, false, 0});
    painter.DrawText(a.View(), u"point", {50, 30, 50, 30}, line, {8, false, 0});  // an empty rectangle
    painter.DrawText(b.View(), u"same", {0, 0, 40, 20}, line, {8, false, 0});
    EXPECT_EQ(runs.Of(a.data.data()).size(), 3u);
    EXPECT_EQ(runs.BufferCount(), 2u);

    painter.AreaRepainted(a.View(), {40, 0, 100, 20});  // between the two: touches neither
    EXPECT_EQ(runs.Of(a.data.data()).size(), 3u);
    painter.AreaRepainted(a.View(), {39, 19, 41, 21});  // one pixel of "same"
    ASSERT_EQ(runs.Of(a.data.data()).size(), 2u);
    EXPECT_EQ(runs.Of(a.data.data())[0].text, QStringLiteral("right"));
    painter.AreaRepainted(a.View(), {50, 30, 51, 31});  // the empty rectangle's pixel
    EXPECT_EQ(runs.Of(a.data.data()).size(), 1u);
    EXPECT_EQ(runs.Of(b.data.data()).size(), 1u);  // another buffer keeps its own

    painter.AreaRepainted(a.View(), {0, 0, kW, kH});
    EXPECT_TRUE(runs.Of(a.data.data()).empty());
    EXPECT_EQ(runs.BufferCount(), 1u);  // a buffer without runs is not kept
}

TEST(TextRuns, AtARatioOfOneTheScreenTargetDrawsIntoTheBuffer) {
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 1.0);
    Pixels pixels;
    TextRuns runs;
    QtTextPainter painter(QtTextPainter::Target::ByScreen, runs);
    painter.DrawText(pixels.View(), u"Save", {4, 4, 60, 24}, {}, {8, false, 0xFFFFFF});
    EXPECT_EQ(runs.BufferCount(), 0u);
    EXPECT_NE(pixels.data, std::vector<std::uint32_t>(kW * kH, kBack));
}

}  // namespace
}  // namespace quelvard
