// SPDX-License-Identifier: GPL-3.0-or-later
// The KWin focus route's plain parts: the script's copy for one caller, and the Focus call's
// texts read as the focused application (untrusted: any length, any bytes).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kde/kwin_focus_script.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

TEST(KWinFocusScript, OnlyAUniqueBusNameIsFilledIn) {
    const std::string templ = "var service = \"@QUELVARD_BUS_NAME@\";\ncallDBus(service);\n";
    struct Case {
        std::string name;
        bool ok;
    };
    const std::vector<Case> cases{
        {":1.42", true},
        {":1.42-x_y", true},
        {"org.kde.KWin", false},         // a well-known name: whoever owns it would be called
        {":", false},
        {"", false},
        {":1.42\";evil();\"", false},    // out of the JavaScript string
        {":1.42\\", false},
        {":1.4 2", false},
        {":1.42\n", false},
        {":" + std::string(255, '1'), false},
        {":" + std::string(254, '1'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script, error;
        EXPECT_EQ(FillKWinFocusScript(templ, c.name, script, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(script, "var service = \"" + c.name + "\";\ncallDBus(service);\n");
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(KWinFocusScript, ATemplateWithoutOneMarkerIsRefused) {
    for (const std::string& templ : {std::string("callDBus(\":1.1\");"),
                                    std::string("\"@QUELVARD_BUS_NAME@\" \"@QUELVARD_BUS_NAME@\"")}) {
        std::string script, error;
        EXPECT_FALSE(FillKWinFocusScript(templ, ":1.7", script, error)) << templ;
        EXPECT_NE(error.find("@QUELVARD_BUS_NAME@"), std::string::npos);
    }
}

// The installed template has its marker once, where the callback's service is named.
TEST(KWinFocusScript, TheShippedTemplateNamesItsCallerOnce) {
    const std::string templ = test::ReadFile(QUELVARD_KWIN_SCRIPT);
    std::string script, error;
    ASSERT_TRUE(FillKWinFocusScript(templ, ":1.42", script, error)) << error;
    EXPECT_NE(script.find("var service = \":1.42\";"), std::string::npos);
    EXPECT_NE(script.find(kKWinFocusPath), std::string::npos);
    EXPECT_NE(script.find(kKWinFocusInterface), std::string::npos);
    EXPECT_EQ(script.find("caption"), script.rfind("caption"));  // only the comment names it
}

TEST(KWinFocusScript, TheCallsTextsAreTheApplication) {
    struct Case {
        std::vector<std::string> texts;  // class, name, .desktop name, pid
        std::vector<std::string> ids;
        std::optional<std::int64_t> pid;
    };
    const std::string longId(kMaxKWinAppId + 1, 'a');
    const std::vector<Case> cases{
        // Wayland: the app id is class and .desktop name alike.
        {{"org.kde.dolphin", "dolphin", "org.kde.dolphin", "4242"}, {"org.kde.dolphin", "dolphin"}, 4242},
        // X11: the .desktop name first, then the class and instance (each once, whatever case).
        {{"Firefox", "Navigator", "firefox.desktop", "17"}, {"firefox", "Navigator"}, 17},
        {{"steam_app_570", "dota2", "", "99"}, {"steam_app_570", "dota2"}, 99},
        // Nothing active.
        {{"", "", "", ""}, {}, std::nullopt},
        // A window that names no application.
        {{"", "", "", "5"}, {}, 5},
        // Pids that are none.
        {{"a", "", "", "0"}, {"a"}, std::nullopt},
        {{"a", "", "", "-3"}, {"a"}, std::nullopt},
        {{"a", "", "", "12x"}, {"a"}, std::nullopt},
        {{"a", "", "", "0012"}, {"a"}, std::nullopt},
        {{"a", "", "", "99999999999"}, {"a"}, std::nullopt},
        {{"a", "", "", "2147483648"}, {"a"}, std::nullopt},
        {{"a", "", "", "2147483647"}, {"a"}, 2147483647},
        // An id too long is dropped, not cut; other bytes are kept as they are.
        {{longId, "b\xff\n", ".desktop", ""}, {".desktop", "b\xff\n"}, std::nullopt},
        {{std::string(kMaxKWinAppId, 'c'), "", "", ""}, {std::string(kMaxKWinAppId, 'c')}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + "|" + c.texts[1] + "|" + c.texts[2] + "|" + c.texts[3]);
        FocusedApp app{{"stale"}, 1};
        ASSERT_TRUE(FocusedAppFromKWin(c.texts, app));
        EXPECT_EQ(app.AppIds, c.ids);
        EXPECT_EQ(app.Pid, c.pid);
    }
    FocusedApp app;
    EXPECT_FALSE(FocusedAppFromKWin({"a", "b", "c"}, app));
    EXPECT_FALSE(FocusedAppFromKWin({"a", "b", "c", "1", "e"}, app));
}

}  // namespace
}  // namespace quelvard
