// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder with a recording fake hook, a fake event list with row geometry, and a fake
// dialog: keys in, events, key field and hook state out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "macros/key_table.h"
#include "macros/macro_recorder.h"

namespace quelvard {
namespace {

class FakeHook : public KeyboardHook {
public:
    bool Install(KeyHandler handler) override {
        if (refuse) return false;
        handler_ = std::move(handler);
        return true;
    }
    void Remove() override { handler_ = {}; }
    bool Installed() const override { return static_cast<bool>(handler_); }
    void SetActivationHandler(std::function<void(bool)> handler) override { activation = std::move(handler); }

    // A key event from the keyboard; what the hook answers (false when not installed).
    bool Key(unsigned virtualKey, unsigned flags) { return handler_ ? handler_(virtualKey, flags) : false; }

    bool refuse = false;
    std::function<void(bool)> activation;

private:
    KeyHandler handler_;
};

struct Row {
    std::string caption;
    int data;
    int image;
    bool operator==(const Row&) const = default;
};

class FakeList : public RecorderEventList {
public:
    static constexpr int kRowHeight = 18;
    int Count() const override { return static_cast<int>(rows.size()); }
    void Insert(int index, std::string_view caption, int data, int image) override {
        rows.insert(rows.begin() + index, Row{std::string(caption), data, image});
    }
    void SelectAndFocus(int index) override { selected = index; }
    int ItemTop(int index) const override { return index * kRowHeight - scroll; }
    int TopItemTop() const override { return (scroll / kRowHeight) * kRowHeight - scroll; }
    int Height() const override { return 100; }
    void ScrollBy(int dy) override {
        scrolls.push_back(dy);
        scroll = std::max(0, scroll + dy);
    }
    void ScrollToEnd() override { ++scrolledToEnd; }

    std::vector<Row> rows;
    int selected = -1;
    int scroll = 0;
    std::vector<int> scrolls;
    int scrolledToEnd = 0;
};

class FakeDialog : public RecorderHost {
public:
    bool DialogActive() const override { return active; }
    bool KeyFieldCapturing() const override { return capturing; }
    void SetKeyField(std::string_view name, std::uint8_t code) override {
        fieldName = std::string(name);
        fieldCode = code;
    }
    bool DelayOn() const override { return delayOn; }
    void ShowRecording(bool on) override { shown.push_back(on); }
    void RecordingStarted(bool fromRecordButton) override { started.push_back(fromRecordButton); }
    void RecordingStopped() override { ++stopped; }

    bool active = true, capturing = false, delayOn = false;
    std::string fieldName;
    int fieldCode = 0;
    std::vector<bool> shown, started;
    int stopped = 0;
};

// A key of the key table by its key code.
struct Key {
    unsigned vk;
    unsigned flags;
};
Key KeyOf(std::uint8_t code) {
    const VirtualKey k = VirtualKeyOfCode(code);
    EXPECT_TRUE(k.Found) << int(code);
    return {k.Key, k.Extended ? kKeyExtended : 0u};
}
Row Press(std::uint8_t code) { return {KeyCodeName(code), code + 256, 0}; }
Row Release(std::uint8_t code) { return {KeyCodeName(code), code, 1}; }

constexpr unsigned kF13 = 0x7C;  // the mouse cannot send it

class MacroRecorderTest : public ::testing::Test {
protected:
    void Down(Key k) { swallowed.push_back(hook.Key(k.vk, k.flags)); }
    void Up(Key k) { swallowed.push_back(hook.Key(k.vk, k.flags | kKeyReleased)); }
    void StartFromRecordButton() {
        recorder.InsertIndex = -1;
        recorder.SetRecording(true, true);
    }

    FakeHook hook;
    FakeDialog dialog;
    FakeList list;
    MacroRecorder recorder{hook, dialog, list};
    std::vector<bool> swallowed;
};

TEST_F(MacroRecorderTest, RecordingKeepsTheOrderOfPressesAndReleases) {
    const Key a = KeyOf(KeyNameAndCode('A', false).Code), rctrl = KeyOf(128), lctrl = KeyOf(127);
    const Key npadEnter = KeyOf(108), enter = KeyOf(50), npad7 = KeyOf(100);
    const std::uint8_t codeA = KeyNameAndCode('A', false).Code;
    StartFromRecordButton();
    EXPECT_EQ(dialog.started, std::vector<bool>{true});
    EXPECT_TRUE(hook.Installed());
    // Held: the auto-repeat is one press.
    Down(a), Down(a), Down(a), Up(a);
    // Twice: two presses, two releases.
    Down(a), Up(a), Down(a), Up(a);
    // Left and right Ctrl, keypad Enter and the main one, keypad 7 told apart.
    Down(rctrl), Up(rctrl), Down(lctrl), Up(lctrl), Down(npadEnter), Up(npadEnter), Down(enter), Up(enter);
    Down(npad7), Up(npad7);
    // A key without a code: swallowed, nothing recorded.
    Down({kF13, 0}), Up({kF13, kKeyReleased});
    const std::vector<Row> expected{Press(codeA),  Release(codeA), Press(codeA), Release(codeA), Press(codeA),
                                    Release(codeA), Press(128),    Release(128), Press(127),     Release(127),
                                    Press(108),    Release(108),   Press(50),    Release(50),    Press(100),
                                    Release(100)};
    EXPECT_EQ(list.rows, expected);
    EXPECT_EQ(swallowed, std::vector<bool>(swallowed.size(), true));
    EXPECT_EQ(list.scrolledToEnd, static_cast<int>(expected.size()));
    EXPECT_EQ(list.selected, -1);  // appending selects nothing
}

TEST_F(MacroRecorderTest, KeysPassWhenTheDialogIsNotActiveOrNothingIsCapturedOrRecorded) {
    const Key a = KeyOf(KeyNameAndCode('A', false).Code);
    recorder.SetKeyHook(true, true);
    Down(a), Up(a);  // neither capturing nor recording
    dialog.active = false;
    dialog.capturing = true;
    Down(a), Up(a);  // capturing, but another window is active
    EXPECT_EQ(swallowed, std::vector<bool>(4, false));
    EXPECT_TRUE(list.rows.empty());
}

TEST_F(MacroRecorderTest, TheKeyFieldTakesAPressAndNeverARelease) {
    dialog.capturing = true;
    recorder.SetKeyHook(true, true);
    const Key rctrl = KeyOf(128), b = KeyOf(KeyNameAndCode('B', false).Code);
    Up(b);  // a release alone
    EXPECT_EQ(dialog.fieldCode, 0);
    Down(rctrl);
    EXPECT_EQ(dialog.fieldName, "R-CTRL");
    EXPECT_EQ(dialog.fieldCode, 128);
    Up(rctrl);
    Down({kF13, 0});  // no code: the field keeps its key
    EXPECT_EQ(dialog.fieldCode, 128);
    EXPECT_EQ(swallowed, std::vector<bool>(4, true));
    EXPECT_TRUE(list.rows.empty());  // capturing records nothing
}

TEST_F(MacroRecorderTest, RecordingStopsByItselfAtTheEventLimit) {
    struct Case {
        bool delayOn;
        int before, limit;
    };
    for (const Case c : {Case{true, 35, 39}, Case{false, 35, 40}, Case{false, 39, 40}}) {
        SCOPED_TRACE(::testing::Message() << "DelayOn " << c.delayOn << ", " << c.before << " events before");
        FakeHook h;
        FakeDialog d;
        FakeList l;
        MacroRecorder r(h, d, l);
        d.delayOn = c.delayOn;
        for (int i = 0; i < c.before; ++i) l.Insert(i, "x", 1, 0);
        r.InsertIndex = c.before;  // recording after the last event keeps them
        r.SetRecording(true, true);
        const Key a = KeyOf(KeyNameAndCode('A', false).Code), b = KeyOf(KeyNameAndCode('B', false).Code);
        std::vector<bool> taken;
        for (int i = 0; i < 5; ++i) {
            taken.push_back(h.Key(a.vk, a.flags)), taken.push_back(h.Key(a.vk, a.flags | kKeyReleased));
            taken.push_back(h.Key(b.vk, b.flags)), taken.push_back(h.Key(b.vk, b.flags | kKeyReleased));
        }
        EXPECT_EQ(l.Count(), c.limit);
        // The keys before the last event are swallowed; the one that makes it is recorded and
        // passed on, and so is every key after it.
        std::vector<bool> expected(taken.size(), false);
        std::fill_n(expected.begin(), c.limit - c.before - 1, true);
        EXPECT_EQ(taken, expected);
        EXPECT_FALSE(r.Recording());
        EXPECT_EQ(d.stopped, 1);
        EXPECT_FALSE(h.Installed());
        EXPECT_EQ(d.shown.back(), false);
    }
}

TEST_F(MacroRecorderTest, RecordingAfterAnEventInsertsInTypedOrderAndBringsTheRowToTheMiddle) {
    for (int i = 0; i < 5; ++i) list.Insert(i, "old " + std::to_string(i + 1), i + 1, 0);
    list.scroll = 0;
    recorder.InsertIndex = 2;  // "Start Record after" event 2
    recorder.SetRecording(true, true);
    EXPECT_EQ(dialog.started, std::vector<bool>{false});  // the macro's events are kept
    const std::uint8_t codeA = KeyNameAndCode('A', false).Code, codeB = KeyNameAndCode('B', false).Code;
    const Key a = KeyOf(codeA), b = KeyOf(codeB);
    Down(a), Down(b), Up(a), Up(b);
    std::vector<std::string> captions;
    for (const Row& r : list.rows) captions.push_back(r.caption + (r.image == 0 ? " down" : " up"));
    EXPECT_EQ(captions, (std::vector<std::string>{"old 1 down", "old 2 down", "A down", "B down", "A up", "B up",
                                                  "old 3 down", "old 4 down", "old 5 down"}));
    EXPECT_EQ(recorder.InsertIndex, 6);
    EXPECT_EQ(list.selected, 5);
    // Each new row's top measured from the top row's, less half the list's height (50): 36
    // (above the middle: up, held at the top), 54, then 72 twice as the list scrolls along.
    EXPECT_EQ(list.scrolls, (std::vector<int>{-14, 4, 22, 22}));
    EXPECT_EQ(list.scrolledToEnd, 0);
}

TEST_F(MacroRecorderTest, TheHookFollowsTheApplicationsActivationOnlyWhileWanted) {
    ASSERT_TRUE(hook.activation);
    hook.activation(true);
    EXPECT_FALSE(hook.Installed());  // not wanted: activation installs nothing
    recorder.SetKeyHook(true, true);
    EXPECT_TRUE(hook.Installed());
    hook.activation(false);  // another application: keys typed there are not seen
    EXPECT_FALSE(hook.Installed());
    EXPECT_TRUE(recorder.HookWanted());
    hook.activation(true);
    EXPECT_TRUE(hook.Installed());
    recorder.SetKeyHook(false, true);
    EXPECT_FALSE(hook.Installed());
    hook.activation(true);
    EXPECT_FALSE(hook.Installed());
}

TEST_F(MacroRecorderTest, AnAutoRepeatAfterTheHookReturnsIsANewPress) {
    // The last key is forgotten whenever the hook is set: the first press after the
    // application comes back is recorded even if it repeats the last event.
    const std::uint8_t codeA = KeyNameAndCode('A', false).Code;
    const Key a = KeyOf(codeA);
    StartFromRecordButton();
    Down(a);
    hook.activation(false);
    hook.activation(true);
    Down(a);
    EXPECT_EQ(list.rows, (std::vector<Row>{Press(codeA), Press(codeA)}));
}

TEST_F(MacroRecorderTest, StoppingFromTheRecordButtonEndsTheRecordingAndAHookThatCannotBeInstalledRecordsNothing) {
    hook.refuse = true;
    StartFromRecordButton();
    EXPECT_TRUE(recorder.Recording());
    EXPECT_FALSE(hook.Installed());
    Down(KeyOf(KeyNameAndCode('A', false).Code));
    EXPECT_TRUE(list.rows.empty());
    recorder.SetRecording(false, true);
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(dialog.stopped, 1);
    EXPECT_EQ(dialog.shown, (std::vector<bool>{true, false}));
    // Shown without acting: the dialog opens with the control reset, nothing else happens.
    recorder.SetRecording(false, false);
    EXPECT_EQ(dialog.stopped, 1);
}

}  // namespace
}  // namespace quelvard
