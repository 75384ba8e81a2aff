// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt keyboard hook on the offscreen platform: key events reach the handler once, at
// their window, mapped to Windows codes; a swallowed key reaches no widget; shortcuts do not
// act while the hook is installed; after Remove everything is as before.

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/qt_keyboard_hook.h"

namespace quelvard {
namespace {

struct Seen {
    unsigned vk, flags;
    bool operator==(const Seen&) const = default;
};

class KeyboardHookTest : public ::testing::Test {
protected:
    KeyboardHookTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    // A key event as X11 delivers it: the keysym and the keycode (evdev code + 8).
    void Send(QEvent::Type type, Qt::Key key, quint32 keysym, quint32 scanCode, const QString& text,
              bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, scanCode, keysym, 0, text, autoRepeat);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    void Type(Qt::Key key, quint32 keysym, quint32 scanCode, const QString& text) {
        Send(QEvent::KeyPress, key, keysym, scanCode, text);
        Send(QEvent::KeyRelease, key, keysym, scanCode, text);
    }

    QWidget window;
    QLineEdit* field = new QLineEdit;
    QtKeyboardHook hook;
    std::vector<Seen> seen;
    bool swallow = true;
};

constexpr quint32 kKeysymA = 0x61, kScanA = 38;
constexpr quint32 kKeysymControlR = 0xffe4, kScanControlR = 105;

TEST_F(KeyboardHookTest, KeysReachTheHandlerOnceMappedAndASwallowedKeyReachesNoWidget) {
    ASSERT_TRUE(hook.Install([this](unsigned vk, unsigned flags) {
        seen.push_back({vk, flags});
        return swallow;
    }));
    EXPECT_TRUE(hook.Installed());
    Type(Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"));
    Type(Qt::Key_Control, kKeysymControlR, kScanControlR, QString());
    EXPECT_EQ(seen, (std::vector<Seen>{{'A', 0}, {'A', kKeyReleased}, {0xA3, kKeyExtended},
                                        {0xA3, kKeyExtended | kKeyReleased}}));
    EXPECT_EQ(field->text(), QString());  // swallowed

    swallow = false;  // neither capturing nor recording: the key goes on
    Type(Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_EQ(seen.size(), 6u);  // once per event, not again at the widget
}

TEST_F(KeyboardHookTest, AnAutoRepeatReleaseIsNotPassedOnAndIsSwallowedLikeItsKey) {
    ASSERT_TRUE(hook.Install([this](unsigned vk, unsigned flags) {
        seen.push_back({vk, flags});
        return swallow;
    }));
    Send(QEvent::KeyPress, Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"));
    for (int i = 0; i < 3; ++i) {
        Send(QEvent::KeyRelease, Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"), true);
        Send(QEvent::KeyPress, Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"), true);
    }
    Send(QEvent::KeyRelease, Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"));
    // The repeated presses reach the handler (which takes them as one), the repeat's
    // releases do not; nothing reached the field.
    EXPECT_EQ(seen, (std::vector<Seen>{{'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', kKeyReleased}}));
    EXPECT_EQ(field->text(), QString());
}

TEST_F(KeyboardHookTest, ShortcutsDoNotActWhileInstalledAndAfterRemoveAllIsAsBefore) {
    QAction save(&window);
    save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(&save);
    int saves = 0;
    QObject::connect(&save, &QAction::triggered, [&] { ++saves; });

    ASSERT_TRUE(hook.Install([this](unsigned vk, unsigned flags) {
        seen.push_back({vk, flags});
        return true;
    }));
    EXPECT_FALSE(hook.Install([](unsigned, unsigned) { return false; }));  // one hook at a time
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(seen.empty());  // the keys went to the handler instead

    hook.Remove();
    EXPECT_FALSE(hook.Installed());
    EXPECT_EQ(hook.GrabbedWindow(), nullptr);
    seen.clear();
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    Type(Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(KeyboardHookTest, AHandlerThatRemovesTheHookIsSafe) {
    // The handler's own state lives on the heap: a hook that called it after freeing it
    // would read freed memory (AddressSanitizer reports that).
    std::string stopped;
    ASSERT_TRUE(hook.Install([this, &stopped, tag = std::string(64, 'x')](unsigned vk, unsigned flags) {
        seen.push_back({vk, flags});
        hook.Remove();  // as the recorder does when the event limit ends a recording
        stopped = tag;
        return true;
    }));
    Type(Qt::Key_A, kKeysymA, kScanA, QStringLiteral("a"));
    EXPECT_EQ(seen, (std::vector<Seen>{{'A', 0}}));
    EXPECT_EQ(stopped, std::string(64, 'x'));
    EXPECT_EQ(field->text(), QStringLiteral(""));  // the press was swallowed; the release went on
}

}  // namespace
}  // namespace quelvard
