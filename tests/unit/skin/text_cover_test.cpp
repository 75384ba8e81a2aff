// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine tells a painter that keeps text beside the back buffer (as the Qt painter
// does at a device pixel ratio other than 1): each redraw of a control reports the areas it
// pasted, so that the text such a painter keeps is exactly the captions the surface shows
// now, whatever was drawn before; a buffer that goes leaves no text behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Keeps text runs per buffer and drops those whose rectangle meets a repainted area, as the
// Qt painter's run store does; measures as RecordingPainter.
class RunKeepingPainter : public RecordingPainter {
public:
    struct Run {
        std::u16string text;
        PixelRect rect;
        std::uint32_t colour;
    };
    std::map<const void*, std::vector<Run>> runs;

    void DrawText(const PixelBufferView& buffer, std::u16string_view text, const PixelRect& rect,
                  const TextFormat&, const TextStyle& style) override {
        runs[buffer.pixels].push_back(Run{std::u16string(text), rect, style.colour});
    }
    void AreaRepainted(const PixelBufferView& buffer, const PixelRect& area) override {
        auto it = runs.find(buffer.pixels);
        if (it == runs.end()) return;
        std::erase_if(it->second, [&](const Run& r) {
            return r.rect.left < area.right && area.left < r.rect.right && r.rect.top < area.bottom &&
                   area.top < r.rect.bottom;
        });
        if (it->second.empty()) runs.erase(it);
    }
    // The texts kept for the buffer, in drawing order.
    std::vector<std::u16string> Texts(const void* buffer) const {
        std::vector<std::u16string> texts;
        if (const auto it = runs.find(buffer); it != runs.end())
            for (const Run& r : it->second) texts.push_back(r.text);
        return texts;
    }
};

class TextCover : public SkinSurfaceTest {
protected:
    void SetUp() override {
        folder.WriteSkin("s.ini", 200, 60,
                         {"Btn,10,10,40,20", "Other,60,10,40,20", "Spin,110,10,40,20", "Bar,10,40,100,10",
                          "Slider,120,40,60,10"});
        Build(&host, &painter);
        skin->SetSpin("Spin", 0, 9, 3, true, u"");
        skin->SetProgress("Bar", 0, 100, 10, 0, true, false);
        skin->SetControlCaption("Btn", u"first");
        skin->SetControlCaption("Other", u"other");
        skin->RedrawAll();
    }
    void TearDown() override { skin.reset(); }
    const void* Buffer() const { return skin->BackBuffer()->Row(0); }
    std::vector<std::u16string> Kept() const { return painter.Texts(Buffer()); }
    // How often text appears among the kept runs.
    int Count(std::u16string_view text) const {
        const auto kept = Kept();
        return static_cast<int>(std::count(kept.begin(), kept.end(), text));
    }

    FakeHost host;
    RunKeepingPainter painter;
};

TEST_F(TextCover, TheKeptTextIsWhatTheSurfaceShowsNow) {
    EXPECT_EQ(Count(u"first"), 1);
    EXPECT_EQ(Count(u"other"), 1);
    EXPECT_EQ(Count(u"3"), 1);
    EXPECT_EQ(Count(u"10%"), 5);  // the outline's four copies and the caption

    skin->SetControlCaption("Btn", u"second");
    skin->SetSpinValue("Spin", 7, u"");
    skin->SetProgressValue("Bar", 60);
    EXPECT_EQ(Count(u"first"), 0);
    EXPECT_EQ(Count(u"second"), 1);
    EXPECT_EQ(Count(u"3"), 0);
    EXPECT_EQ(Count(u"7"), 1);
    EXPECT_EQ(Count(u"10%"), 0);
    EXPECT_EQ(Count(u"60%"), 5);
    EXPECT_EQ(Count(u"other"), 1);  // a neighbour's caption stays
}

TEST_F(TextCover, HoverPressAndRedrawsDoNotPileRunsUp) {
    const std::size_t before = Kept().size();
    for (int i = 0; i < 20; ++i) {
        skin->MouseUpdate(30, 20, false, true);   // over Btn
        skin->MouseUpdate(30, 20, true, true);    // pressed
        skin->MouseUpdate(130, 20, true, true);   // dragged off
        skin->MouseUpdate(130, 20, false, true);  // released over the spin box
        skin->MouseUpdate(5, 5, false, true);     // the background
        skin->RedrawAll();
    }
    EXPECT_EQ(Kept().size(), before);
    EXPECT_EQ(Count(u"first"), 1);
}

TEST_F(TextCover, ABufferThatGoesLeavesNoTextAndComesBackWithItsCaptions) {
    const void* buffer = Buffer();
    skin->ReleasePictures();
    EXPECT_EQ(painter.runs.count(buffer), 0u);
    EXPECT_TRUE(painter.runs.empty());
    skin->RestorePictures();
    EXPECT_EQ(Count(u"first"), 1);
    EXPECT_EQ(Count(u"3"), 1);
    skin.reset();
    EXPECT_TRUE(painter.runs.empty());
}

TEST_F(TextCover, WithoutAHostTheSkinStillReportsItsBuffersEnd) {
    skin.reset();
    Build(nullptr, &painter);
    skin->SetControlCaption("Btn", u"alone");
    ASSERT_EQ(Count(u"alone"), 1);
    skin.reset();
    EXPECT_TRUE(painter.runs.empty());
}

}  // namespace
}  // namespace quelvard
