// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned message box over small message skins: which button gives which result, the
// captions and their styles, the window's place, and a fresh skin for every message.

#include "ui/dialogs/skinned_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "ui/dialogs/message_box_buttons.h"
#include "support/skin_fixture.h"
#include "unit/skin/skin_fixture.h"

namespace quelvard::testing {
namespace {

class EnglishLocale : public SystemLocale {
public:
    int UserDefaultLangId() const override { return 0x0409; }
};

// The message window: RunModal runs the test's script (the user's doing) and returns when
// EndModal was called or the script ended (the window closed another way).
class FakeMessageWindow : public MessageWindow {
public:
    FakeHost host;
    PixelRect placed{};
    int runs = 0, ends = 0;
    std::function<void()> user;
    // The script of a box shown over the one whose script runs (taken in order).
    std::vector<std::function<void()>> over;
    int depth = 0;
    SkinHost* Host() override { return &host; }
    void Place(int left, int top, int width, int height) override { placed = {left, top, left + width, top + height}; }
    void RunModal() override {
        ++runs;
        ending = false;
        const std::function<void()> script = depth == 0 || over.empty() ? user : over[static_cast<std::size_t>(depth - 1)];
        ++depth;
        if (script) script();
        --depth;
        ending = false;
    }
    void EndModal() override {
        ++ends;
        ending = true;
    }
    bool ending = false;
};

constexpr int kWidth = 120, kHeight = 60;

class MessageBoxTest : public ::testing::Test {
protected:
    MessageBoxTest() : texts(0, locale, AppPaths::Portable(folder.Path())) {}

    // A message skin with these controls, each 20 x 10, side by side.
    void WriteMessageSkin(const std::string& file, const std::vector<std::string>& names) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < names.size(); ++i)
            lines.push_back(names[i] + "," + std::to_string((i % 5) * 22) + "," + std::to_string((i / 5) * 12) + ",20,10");
        folder.WriteSkin(file, kWidth, kHeight, lines);
    }
    // Clicks a control of the showing message box with the mouse.
    void Click(const std::string& name) {
        TSkin* skin = box.MessageSkin();
        ASSERT_NE(skin, nullptr);
        TSkinButton* c = skin->FindControl(name);
        ASSERT_NE(c, nullptr) << name;
        const int x = c->Area.Rect.left + 5, y = c->Area.Rect.top + 5;
        skin->MouseUpdate(x, y, false, true);
        skin->MouseUpdate(x, y, true, true);
        skin->MouseUpdate(x, y, false, true);
    }
    MessageBoxAnswer Show(const std::string& file, std::u16string title = u"") {
        return box.ShowMessageBox(file, u"The message", title, u"The second line");
    }

    SkinFolder folder;
    EnglishLocale locale;
    Localisation texts;
    FakeMessageWindow window;
    PixelRect owner{100, 50, 839, 534};
    SkinnedMessageBox box{folder.Folder(), texts, window, nullptr, [this] { return owner; }};
};

const std::vector<std::string> kAllButtons = {"Caption Title", "Caption Message", "Caption Message1", "BUTTON_OK1",
                                              "BUTTON_OK",     "BUTTON_CANCEL",   "BUTTON_EXIT",      "Other"};

// The table of closing buttons read both ways: each name gives its own answer, no name is
// there twice, each answer has a button, and other names close nothing.
TEST(MessageBoxButtons, EachNameGivesItsAnswerAndEachAnswerHasAButton) {
    std::set<std::string_view> names;
    std::set<MessageBoxAnswer> answers;
    for (const MessageBoxButton& button : kMessageBoxButtons) {
        SCOPED_TRACE(std::string(button.Name));
        EXPECT_EQ(AnswerOfButton(button.Name), button.Answer);
        EXPECT_TRUE(names.insert(button.Name).second) << "a button named twice";
        answers.insert(button.Answer);
    }
    EXPECT_EQ(answers, (std::set<MessageBoxAnswer>{MessageBoxAnswer::Ok, MessageBoxAnswer::Cancel}));
    for (const char* name : {"Caption Title", "Caption Message1", "Other", "", "button_ok", "BUTTON_OK2"})
        EXPECT_EQ(AnswerOfButton(name), std::nullopt) << name;
}

TEST_F(MessageBoxTest, ResultOfEachWayOfClosing) {
    WriteMessageSkin("m.ini", kAllButtons);
    const std::pair<const char*, MessageBoxAnswer> cases[] = {
        {"BUTTON_OK1", MessageBoxAnswer::Ok},        {"BUTTON_OK", MessageBoxAnswer::Ok},
        {"BUTTON_CANCEL", MessageBoxAnswer::Cancel}, {"BUTTON_EXIT", MessageBoxAnswer::Cancel},
        {nullptr, MessageBoxAnswer::Cancel},  // closed another way
    };
    for (const auto& [button, result] : cases) {
        SCOPED_TRACE(button ? button : "closed");
        window.ends = 0;
        window.user = [&, button = button] {
            if (button != nullptr) Click(button);
        };
        EXPECT_EQ(Show("m.ini"), result);
        EXPECT_EQ(window.ends, button != nullptr ? 1 : 0);
        EXPECT_EQ(box.MessageSkin(), nullptr);  // the skin goes with the window
    }
}

TEST_F(MessageBoxTest, OtherControlsAndTheLabelsDoNotCloseIt) {
    WriteMessageSkin("m.ini", kAllButtons);
    window.user = [&] {
        for (const char* name : {"Caption Title", "Caption Message", "Caption Message1", "Other"}) Click(name);
        EXPECT_EQ(window.ends, 0);
        Click("BUTTON_OK1");
    };
    EXPECT_EQ(Show("m.ini"), MessageBoxAnswer::Ok);
    EXPECT_EQ(window.ends, 1);
}

TEST_F(MessageBoxTest, OnlyOneConfirmingButton) {
    WriteMessageSkin("hint.ini", {"Caption Message", "BUTTON_OK1"});
    window.user = [&] { Click("BUTTON_OK1"); };
    EXPECT_EQ(Show("hint.ini"), MessageBoxAnswer::Ok);
    window.user = nullptr;
    EXPECT_EQ(Show("hint.ini"), MessageBoxAnswer::Cancel);
}

TEST_F(MessageBoxTest, CaptionsAndStyles) {
    WriteMessageSkin("m.ini", kAllButtons);
    struct Case {
        const char* name;
        const char* text;
        int size;
        TColor colour;
        bool enabled, wrap;
    };
    const Case cases[] = {
        {"Caption Title", "Warning!", 14, 0xFF6400, false, false},
        {"Caption Message", "The message", 12, 0xFFFFFF, false, true},
        {"Caption Message1", "The second line", 10, 0xFFFFFF, false, false},
        {"BUTTON_OK1", "OK", 10, 0xFFFFFF, true, false},
        {"BUTTON_OK", "OK", 10, 0xFFFFFF, true, false},
        {"BUTTON_CANCEL", "Cancel", 10, 0xFFFFFF, true, false},
    };
    window.user = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const TSkinButton* control = box.MessageSkin()->FindControl(c.name);
            EXPECT_EQ(Utf16ToUtf8(control->Caption), c.text);
            EXPECT_EQ(control->TextAlign, 0);
            EXPECT_EQ(control->FontSize, c.size);
            EXPECT_EQ(control->TextColor, c.colour);
            EXPECT_EQ(control->Enabled, c.enabled);
            EXPECT_EQ(control->WordWrap, c.wrap);
        }
        EXPECT_TRUE(box.MessageSkin()->FindControl("BUTTON_EXIT")->Caption.empty());
    };
    Show("m.ini");
    window.user = [&] { EXPECT_EQ(Utf16ToUtf8(box.MessageSkin()->FindControl("Caption Title")->Caption), "Reset"); };
    Show("m.ini", u"Reset");
}

// A file notice's second line in a 120-pixel control (20 characters of the recording
// painter): the path's middle gives way, the reason never; a reason wider than the box, or
// a plain second line that is, is wrapped whole.
TEST_F(MessageBoxTest, TheSecondLineShowsTheWholeReason) {
    folder.WriteSkin("skin_message_hint.ini", kWidth, kHeight, {"Caption Message1,0,20,120,10", "BUTTON_OK1,0,40,20,10"});
    RecordingPainter painter;
    SkinnedMessageBox measured{folder.Folder(), texts, window, &painter, [this] { return owner; }};
    struct Case {
        const char* name;
        std::string line, path;  // path empty: a plain second line
        std::string shown;
        bool wrapped;
    };
    const Case cases[] = {
        {"fits", "/t/a.pro: bad", "/t/a.pro", "/t/a.pro: bad", false},
        {"long path", "/home/someone/profiles/a.pro: bad", "/home/someone/profiles/a.pro",
         "/hom\u2026iles/a.pro: bad", false},
        {"reason wider than the box", "/home/x/a.pro: the reason is long", "/home/x/a.pro",
         "\u2026/a.pro: the reason is long", true},
        {"plain line wider than the box", "Unable to write to two files", "", "Unable to write to two files", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.user = [&] {
            const TSkinButton* control = measured.MessageSkin()->FindControl("Caption Message1");
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(Utf16ToUtf8(control->Caption), c.shown);
            EXPECT_EQ(control->WordWrap, c.wrapped);
            EXPECT_EQ(control->FontSize, 10);
            // Drawn as shown, wrapped or as one line.
            const auto drawn = std::find_if(painter.draws.begin(), painter.draws.end(),
                                            [&](const auto& d) { return Utf16ToUtf8(d.text) == c.shown; });
            ASSERT_NE(drawn, painter.draws.end());
            EXPECT_EQ(drawn->format.wordWrap, c.wrapped);
        };
        painter.draws.clear();
        if (c.path.empty())
            measured.ShowMessageBox(kNoticeSkin, u"", u"", Utf8ToUtf16(c.line));
        else
            measured.ShowFileNotice(u"", u"", MakeFileNoticeLine(c.line, c.path));
        EXPECT_EQ(window.runs, static_cast<int>(&c - cases) + 1);
    }
    // Without a painter nothing can be measured: the line is shown whole.
    window.user = [&] {
        EXPECT_EQ(Utf16ToUtf8(box.MessageSkin()->FindControl("Caption Message1")->Caption),
                  "/home/someone/profiles/a.pro: bad");
    };
    box.ShowFileNotice(u"", u"", MakeFileNoticeLine("/home/someone/profiles/a.pro: bad", "/home/someone/profiles/a.pro"));
}

TEST_F(MessageBoxTest, CentredOverTheMainWindow) {
    WriteMessageSkin("m.ini", {"BUTTON_OK"});
    const std::pair<PixelRect, PixelRect> cases[] = {
        {{100, 50, 839, 534}, {409, 262, 409 + kWidth, 262 + kHeight}},
        {{0, 0, 121, 61}, {0, 0, kWidth, kHeight}},
        {{-300, -20, -200, 20}, {-310, -30, -310 + kWidth, -30 + kHeight}},  // smaller than the box
    };
    for (const auto& [main, expected] : cases) {
        owner = main;
        Show("m.ini");
        EXPECT_EQ(window.placed.left, expected.left);
        EXPECT_EQ(window.placed.top, expected.top);
        EXPECT_EQ(window.placed.Width(), kWidth);
        EXPECT_EQ(window.placed.Height(), kHeight);
    }
}

TEST_F(MessageBoxTest, EveryMessageReadsItsSkinAgain) {
    WriteMessageSkin("m.ini", {"BUTTON_OK"});
    window.user = [&] { EXPECT_EQ(box.MessageSkin()->FindControl("BUTTON_CANCEL"), nullptr); };
    Show("m.ini");
    WriteMessageSkin("m.ini", {"BUTTON_OK", "BUTTON_CANCEL"});
    // A hover left over from the first message would show as Over on the fresh skin.
    window.user = [&] {
        ASSERT_NE(box.MessageSkin()->FindControl("BUTTON_CANCEL"), nullptr);
        EXPECT_FALSE(box.MessageSkin()->FindControl("BUTTON_OK")->Area.Over);
        Click("BUTTON_CANCEL");
    };
    EXPECT_EQ(Show("m.ini"), MessageBoxAnswer::Cancel);
    EXPECT_EQ(window.runs, 2);
}

TEST_F(MessageBoxTest, ASkinWithoutPicturesIsNotShown) {
    folder.WriteText("empty.ini", "[BUTTONPOS]\nb0=BUTTON_OK,0,0,20,10\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Show("missing.ini"), MessageBoxAnswer::Cancel);
    EXPECT_EQ(Show("empty.ini"), MessageBoxAnswer::Cancel);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(window.runs, 0);
    EXPECT_NE(err.find("missing.ini"), std::string::npos);
    EXPECT_NE(err.find("empty.ini"), std::string::npos);
    EXPECT_EQ(box.MessageSkin(), nullptr);
}

TEST_F(MessageBoxTest, TheWindowTakesTheShapeOfTheMask) {
    WriteMessageSkin("m.ini", {"BUTTON_OK"});
    TBitmap mask(kWidth, kHeight, PixelFromRgb(0, 0, 0));
    for (int x = 0; x < kWidth; ++x) mask.SetPixel(x, 0, PixelFromRgb(255, 255, 255));  // the top row is cut away
    folder.WriteBitmap("mask.bmp", mask);
    std::string text = test::ReadFile(folder.Path() / "m.ini");
    text.insert(text.find("[BUTTONPOS]"), "Mask=mask.bmp\n");
    folder.WriteText("m.ini", text);
    Show("m.ini");
    ASSERT_FALSE(window.host.region.empty());
    for (const PixelRect& r : window.host.region) EXPECT_GE(r.top, 1);
}

TEST_F(MessageBoxTest, ABoxShownOverAnotherLeavesItAsItWasWhenItCloses) {
    WriteMessageSkin("question.ini", kAllButtons);
    // A smaller notice with pictures of its own.
    folder.WriteFlat("hint-n.bmp", 60, 30, kNormal);
    folder.WriteFlat("hint-o.bmp", 60, 30, kOver);
    folder.WriteText("hint.ini", "[SCREEN]\nNormal=hint-n.bmp\nOver=hint-o.bmp\nDown=hint-o.bmp\n[BUTTONPOS]\n"
                                 "b0=Caption Message,0,0,40,10\nb1=BUTTON_OK1,0,12,20,10\n");
    std::optional<MessageBoxAnswer> inner;
    TSkin* outerSkin = nullptr;
    PixelRect outerPlace{};
    window.user = [&] {
        outerSkin = box.MessageSkin();
        outerPlace = window.placed;
        // A handler inside this box's loop shows another box; its user confirms it.
        inner = box.ShowMessageBox("hint.ini", u"Over it", u"", u"");
        // The first box is back: its skin, its place, its input; and it still answers.
        EXPECT_EQ(box.MessageSkin(), outerSkin);
        EXPECT_EQ(window.placed, outerPlace);
        EXPECT_EQ(window.host.inputOwner, outerSkin);
        EXPECT_EQ(window.host.surface, (PixelRect{0, 0, kWidth, kHeight}));  // the whole box again
        EXPECT_FALSE(window.ending);
        Click("BUTTON_CANCEL");
    };
    window.over = {[&] {
        ASSERT_NE(box.MessageSkin(), outerSkin);
        EXPECT_EQ(window.host.surface, (PixelRect{0, 0, 60, 30}));
        EXPECT_EQ(window.placed.Width(), 60);  // placed for itself, over the same owner
        Click("BUTTON_OK1");
    }};
    EXPECT_EQ(Show("question.ini"), MessageBoxAnswer::Cancel);
    EXPECT_EQ(inner, MessageBoxAnswer::Ok);
    EXPECT_EQ(window.runs, 2);
    EXPECT_EQ(box.MessageSkin(), nullptr);
    EXPECT_EQ(window.host.inputOwner, nullptr);
}

}  // namespace
}  // namespace quelvard::testing
