// SPDX-License-Identifier: GPL-3.0-or-later
// The rules window in the tray application as the program builds it: opened from the tray
// menu's item, a rule made from an application the session's route reported as focused,
// removed again, switching turned off and on, the route line, the window following what
// changes while it is open, Escape closing it wherever the keyboard is, and what a screen
// reader hears of its lists and labels.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <set>
#include <sstream>

#include "core/utf_text.h"
#include "shell_fixture.h"
#include "tray_application_fixture.h"

namespace quelvard {
namespace {

constexpr int kWaitMs = 20000;  // a bound only: each wait ends at its positive sign

std::vector<std::string> Rows(const QListWidget& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
    return rows;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppRulesWindowTest : public TrayApplicationTest {
protected:
    AppRulesWindowTest() : TrayApplicationTest(StartMode::Hide) {}

    QtAppRulesWindow& Rules() { return app->RulesWindow(); }
    TSkin& Skin() { return *Rules().Skin(); }
    QAction& TrayItem() {
        QAction* item = app->Form().findChild<QAction*>(QStringLiteral("AppRules"));
        EXPECT_NE(item, nullptr);
        return *item;
    }
    // Opens the window from the tray item (or by open); drive runs once it is up and
    // active, and must close it. Returns when the window has closed.
    void OpenFromTray(const std::function<void()>& drive, const std::function<void()>& open = {}) {
        bool driven = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!Rules().IsOpen() || !Rules().Window().isVisible()) return;
            poll.stop();
            Rules().Window().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Rules().Window()));
            driven = true;
            drive();
            // Closed, the window is hidden at once and its loop ends after this event.
            if (Rules().Window().isVisible()) {
                ADD_FAILURE() << "the window is still open";
                Rules().Close();
            }
        });
        poll.start(10);
        if (open) {
            open();
        } else {
            TrayItem().trigger();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return driven && !Rules().IsOpen(); }, kWaitMs));
        EXPECT_FALSE(Rules().Window().isVisible());
    }
    void Click(const char* control) {
        const TSkinButton* c = Skin().FindControl(control);
        ASSERT_NE(c, nullptr) << control;
        ClickView(&Rules().View(), Centre(c->Area.Rect));
    }
    void ClickRow(AppRulesList which, int row) {
        QListWidget& list = Rules().List(which);
        ASSERT_LT(row, list.count());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
};

TEST_F(AppRulesWindowTest, ARuleIsMadeFromAFocusedApplicationRemovedAndSwitchingTurnedOffFromTheTray) {
    ASSERT_TRUE(app->Start());
    ASSERT_NE(route, nullptr);
    route->onFocus(FocusedApp{{"game", "game-launcher"}, 77});
    route->onFocus(FocusedApp{{"org.example.Editor"}, 78});
    EXPECT_EQ(TrayItem().text().toStdString(), "Application rules…");

    OpenFromTray([&] {
        EXPECT_EQ(Utf16ToUtf8(Skin().FindControl("Caption Route")->Caption),
                  "Focus route in use: scripted (a test's session)");
        EXPECT_EQ(Utf16ToUtf8(Skin().FindControl("Caption Problems")->Caption), "");
        QListWidget& recent = Rules().List(AppRulesList::Recent);
        QListWidget& rules = Rules().List(AppRulesList::Rules);
        EXPECT_EQ(Rows(recent), (std::vector<std::string>{"org.example.Editor", "game"}));
        EXPECT_TRUE(Rows(rules).empty());
        EXPECT_TRUE(recent.hasFocus()) << "the keyboard starts on the applications to make a rule from";
        EXPECT_FALSE(Skin().FindControl("BUTTON_Add")->Enabled);

        // game, Profile 3, Add: the rules file holds it.
        ClickRow(AppRulesList::Recent, 1);
        EXPECT_TRUE(Skin().FindControl("BUTTON_Add")->Enabled);
        Click("AppProfile3");
        Click("BUTTON_Add");
        EXPECT_EQ(app->Switching()->Rules().ProfileFor("game"), 2);
        EXPECT_EQ(Rows(rules), (std::vector<std::string>{"Profile 3  game"}));
        EXPECT_EQ(Rows(recent), (std::vector<std::string>{"org.example.Editor", "game  (Profile 3)"}));

        // Another application focused while the window is open shows at once.
        route->onFocus(FocusedApp{{"third"}, 79});
        EXPECT_EQ(Rows(recent).front(), "third");

        // Switching off by the keyboard: the check, Space; the tray's item follows.
        ASSERT_TRUE(Skin().FocusControl("BUTTON_Switching"));
        QTest::keyClick(&Rules().View(), Qt::Key_Space);
        EXPECT_FALSE(app->Switching()->Enabled());
        EXPECT_NE(ReadAll(app->Switching()->RulesFile()).find("switching = off"), std::string::npos);
        QAction* check = app->Form().findChild<QAction*>(QStringLiteral("SwitchPerApplication"));
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(check->isChecked());
        // The tray's item turns it on again: the open window follows.
        check->trigger();
        EXPECT_TRUE(Skin().GetControlChecked("BUTTON_Switching"));

        // Remove the rule.
        ClickRow(AppRulesList::Rules, 0);
        Click("BUTTON_Remove");
        EXPECT_EQ(app->Switching()->Rules().ProfileFor("game"), std::nullopt);
        EXPECT_TRUE(Rows(rules).empty());

        // Escape on a list closes the window.
        recent.setFocus();
        QTest::keyClick(&recent, Qt::Key_Escape);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(AppRulesWindowTest, EscapeOnTheSkinClosesItAndAScreenReaderHearsTheListsAndLabelsInTheLanguage) {
    ASSERT_TRUE(app->Start());
    route->onFocus(FocusedApp{{"game"}, 77});
    QAction* chinese = app->Form().findChild<QAction*>(QStringLiteral("LanguageChS"));
    ASSERT_NE(chinese, nullptr);
    chinese->trigger();
    EXPECT_EQ(TrayItem().text().toStdString(), "应用程序规则…");

    OpenFromTray([&] {
        EXPECT_EQ(Rules().List(AppRulesList::Rules).accessibleName().toStdString(), "规则");
        EXPECT_EQ(Rules().List(AppRulesList::Recent).accessibleName().toStdString(), "最近使用的应用程序");
        QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&Rules().View());
        ASSERT_NE(surface, nullptr);
        std::set<std::pair<std::string, QAccessible::Role>> heard;
        for (int i = 0; i < surface->childCount(); ++i)
            if (QAccessibleInterface* child = surface->child(i))
                heard.emplace(child->text(QAccessible::Name).toStdString(), child->role());
        const std::pair<std::string, QAccessible::Role> expected[] = {
            {"按应用程序切换配置文件", QAccessible::StaticText},
            {"新规则的配置文件", QAccessible::StaticText},
            {"配置文件 3", QAccessible::RadioButton},
            // The check and its label say the same.
            {"按当前应用程序自动切换配置文件", QAccessible::CheckBox},
            {"按当前应用程序自动切换配置文件", QAccessible::StaticText},
            {"添加规则", QAccessible::PushButton},
            {"关闭", QAccessible::PushButton},
        };
        for (const auto& want : expected) EXPECT_EQ(heard.count(want), 1u) << want.first << " " << want.second;
        // Tab from the lists reaches the skin's controls; Escape there closes the window.
        Rules().View().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Rules().View().hasFocus());
        ASSERT_NE(Skin().FocusedControl(), nullptr);
        QTest::keyClick(&Rules().View(), Qt::Key_Escape);
    });
    // Open again: the window is made once and shows anew.
    OpenFromTray([&] { Click("BUTTON_CANCEL"); });
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(AppRulesWindowTest, AFolderWhereTheRulesFileShouldBeIsShownAndAnAddItRefusesIsANotice) {
    const std::filesystem::path file = AppPaths::Portable(dir.path()).AppProfilesFile();
    std::filesystem::create_directories(file);
    ASSERT_TRUE(app->Start());
    route->onFocus(FocusedApp{{"game"}, 77});
    OpenFromTray([&] {
        const std::string problems = Utf16ToUtf8(Skin().FindControl("Caption Problems")->Caption);
        EXPECT_EQ(problems, "The rules file has problems: Unable to read app-profiles.conf: it is a folder, not a file");
        ClickRow(AppRulesList::Recent, 0);
        // The notice the refused Add shows runs a loop of its own over the window: it is
        // answered from there.
        bool noticed = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || box == &Rules().Window() || !box->isVisible()) return;
            answer.stop();
            noticed = true;
            box->close();
        });
        answer.start(10);
        Click("BUTTON_Add");
        EXPECT_TRUE(noticed);
        EXPECT_TRUE(Rows(Rules().List(AppRulesList::Rules)).empty());
        EXPECT_TRUE(std::filesystem::is_directory(file));
        Click("BUTTON_EXIT");
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(AppRulesWindowTest, TheApplicationsEndClosesTheOpenWindowAndOpensItNoMore) {
    ASSERT_TRUE(app->Start());
    OpenFromTray([&] { app->RequestExit(); });
    EXPECT_TRUE(app->Form().ExitRequested());
    // Asked for once the end has begun, it does not open: the step queued after the one
    // the item posts finds it closed (and closes it if not, so the test goes on).
    TrayItem().trigger();
    bool after = false, opened = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            opened = Rules().IsOpen();
            Rules().Close();
            after = true;
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, kWaitMs));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(AppRulesWindowTest, TheAdvPagesButtonOpensItWithItsCaptionInTheLanguage) {
    ASSERT_TRUE(app->Start());
    app->Connect();
    const Configuration config;
    auto receiver = backend->Plug(VirtualReceiverConfig{}, config.Vid, config.Pid);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return app->Link().Sync.SyncCount() == 1 && !app->Link().Sync.Writing(); }, kWaitMs));
    app->Window().ShowMainWindow(true, false);
    ASSERT_TRUE(app->Form().isVisible());
    app->Window().ShowPage(kAdvPage);
    TSkin& adv = *app->Window().PageSkin(kAdvPage);
    const std::optional<SkinControlInfo> button = adv.DescribeControl(kAppRulesControl);
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(Utf16ToUtf8(button->Name), "Application rules…");
    EXPECT_TRUE(button->Focusable);

    // Pressed as a screen reader or a key does: the window opens after the click.
    OpenFromTray([&] {
        EXPECT_EQ(Utf16ToUtf8(Skin().FindControl("Caption Title")->Caption), "Profile per application");
        QTest::keyClick(&Rules().List(AppRulesList::Rules), Qt::Key_Escape);
    }, [&] { ASSERT_TRUE(adv.Act(kAppRulesControl, SkinAction::Press)); });

    QAction* traditional = app->Form().findChild<QAction*>(QStringLiteral("LanguageChT"));
    ASSERT_NE(traditional, nullptr);
    traditional->trigger();
    EXPECT_EQ(Utf16ToUtf8(adv.FindControl(kAppRulesControl)->Caption), "應用程式規則…");
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace quelvard

