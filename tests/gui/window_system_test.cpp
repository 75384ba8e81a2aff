// SPDX-License-Identifier: GPL-3.0-or-later
// What the window system lets the application do, by Qt platform, and the keyboard hook on
// a platform without a keyboard grab: it asks for none, so Qt prints nothing.

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/qt_keyboard_hook.h"
#include "platform/qt/window_system.h"

namespace quelvard {
namespace {

struct PlatformCase {
    const char16_t* name;
    bool placesWindows, grabsKeyboard, restoresMinimised;
};

TEST(WindowSystemTest, AbilitiesByPlatform) {
    const std::vector<PlatformCase> cases{
        {u"xcb", true, true, true},
        // Wayland under each of Qt's names: the compositor places windows, no grab, and a
        // minimised window is mapped anew.
        {u"wayland", false, false, false},
        {u"wayland-egl", false, false, false},
        {u"wayland-brcm", false, false, false},
        // The tests' platform keeps positions; it has no grab.
        {u"offscreen", true, false, true},
        {u"minimal", true, false, true},
        // A name that merely contains "wayland" is another platform.
        {u"xwayland", true, false, true},
        {u"", true, false, true},
    };
    for (const PlatformCase& c : cases) {
        const WindowSystemAbilities a = AbilitiesOfPlatform(c.name);
        const std::string label = QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(a.PlacesWindows, c.placesWindows) << label;
        EXPECT_EQ(a.GrabsKeyboard, c.grabsKeyboard) << label;
        EXPECT_EQ(a.RestoresMinimised, c.restoresMinimised) << label;
    }
}

TEST(WindowSystemTest, TheRunningPlatformIsAsked) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const WindowSystemAbilities a = ThisWindowSystem();
    EXPECT_TRUE(a.PlacesWindows);
    EXPECT_FALSE(a.GrabsKeyboard);
}

std::vector<std::string>* warnings = nullptr;
void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (warnings != nullptr && type != QtDebugMsg && type != QtInfoMsg) warnings->push_back(text.toStdString());
}

TEST(WindowSystemTest, TheKeyboardHookAsksNoGrabWhereThereIsNone) {
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
    std::vector<std::string> seen;
    warnings = &seen;
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    QtKeyboardHook hook;
    const bool installed = hook.Install([](unsigned, unsigned) { return false; });
    const QWindow* grabbed = hook.GrabbedWindow();
    hook.Remove();
    qInstallMessageHandler(previous);
    warnings = nullptr;
    EXPECT_TRUE(installed);
    EXPECT_EQ(grabbed, nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{});
}

}  // namespace
}  // namespace quelvard
