// SPDX-License-Identifier: GPL-3.0-or-later
// The rules window's logic over a skin of its controls, a recording view and a table of
// rules: the rows it lists, a rule added from an application focused lately and removed,
// the switch, the route line and the rules file's problems, a change the file refused
// reported in a notice box, and the keyboard's and the screen reader's view of it.

#include "ui/dialogs/app_rules_window_model.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "unit/skin/skin_fixture.h"

namespace quelvard::testing {
namespace {

// The rules file and the session as a table; a change fails with the reason set for it.
class TableSource : public AppRulesSource {
public:
    // The table that Rules and Enabled read. SetEnabled, SetRule and RemoveRule edit it only while
    // refuse is empty, so a refused change leaves it exactly as the window last showed it.
    AppRules rules;
    std::vector<std::string> recent;
    std::string route = "x11", status = "XDG_SESSION_TYPE is x11";
    std::vector<std::string> problems;
    std::filesystem::path file = "/home/u/.config/quelvard-mouse/app-profiles.conf";
    std::string refuse;  // not empty: every change fails with it
    // Each change asked for, in the order asked. The entry is pushed before Change runs, so a
    // refused change is recorded too, as the refusal test expects.
    std::vector<std::string> calls;
    std::function<void()> onChange;  // the application's refresh, run inside a change

    const AppRules& Rules() const override { return rules; }
    std::vector<std::string> RecentApps() const override { return recent; }
    std::string RouteName() const override { return route; }
    std::string RouteStatus() const override { return status; }
    std::vector<std::string> Problems() const override { return problems; }
    std::filesystem::path RulesFile() const override { return file; }
    // The switch is read from the table itself, so SetEnabled's edit is what the check shows the
    // next time the model reads it.
    bool Enabled() const override { return rules.Switching; }
    bool SetEnabled(bool enabled, std::string& error) override {
        calls.push_back(std::string("enabled ") + (enabled ? "on" : "off"));
        // The lambda captures by reference, which holds because Change runs it before returning.
        return Change(error, [&] { rules.Switching = enabled; });
    }
    bool SetRule(const std::string& appId, int profileIndex, std::string& error) override {
        calls.push_back("rule " + appId + " " + std::to_string(profileIndex));
        return Change(error, [&] { rules.Set(appId, profileIndex); });
    }
    bool RemoveRule(const std::string& appId, std::string& error) override {
        calls.push_back("remove " + appId);
        return Change(error, [&] { rules.Remove(appId); });
    }

private:
    template <class F>
    bool Change(std::string& error, F change) {
        if (!refuse.empty()) {
            error = refuse;
            return false;
        }
        change();
        // This runs after the edit, so a Refresh called from here already sees the new rule. The
        // refresh test relies on that order.
        if (onChange) onChange();
        return true;
    }
};

// Stands in for the two list widgets. It keeps the rows and row last shown per list, where and
// under what name each list was placed, and how often the window was ended.
class RecordingView : public AppRulesWindowView {
public:
    std::map<AppRulesList, std::vector<std::u16string>> rows;
    // Both lists start at -1, meaning no row selected. They are seeded because SelectedRow uses
    // at(), which throws for a list not in the map.
    std::map<AppRulesList, int> selected{{AppRulesList::Rules, -1}, {AppRulesList::Recent, -1}};
    std::map<AppRulesList, TRect> placed;
    std::map<AppRulesList, std::u16string> names;
    int ends = 0;
    void PlaceList(AppRulesList list, const TRect& area, TColor, TColor, std::u16string_view name) override {
        placed[list] = area;
        names[list] = name;
    }
    // The rows and the selected row are replaced together, so the selection recorded always
    // belongs to the rows recorded with it.
    void ShowRows(AppRulesList list, const std::vector<std::u16string>& shown, int row) override {
        rows[list] = shown;
        selected[list] = row;
    }
    // The model reads the selection back from here, so a test changes a selection by writing this
    // map and then notifying the model.
    int SelectedRow(AppRulesList list) const override { return selected.at(list); }
    void EndWindow() override { ++ends; }
};

// Records every notice as UTF-8 for plain string comparison, and always answers Ok.
class RecordingBoxes : public MessageBoxes {
public:
    struct Box {
        std::string skin, message, title, second;
    };
    std::vector<Box> shown;
    MessageBoxAnswer ShowMessageBox(std::string_view skin, std::u16string_view message, std::u16string_view title,
                                    std::u16string_view second) override {
        shown.push_back({std::string(skin), Utf16ToUtf8(message), Utf16ToUtf8(title), Utf16ToUtf8(second)});
        return MessageBoxAnswer::Ok;
    }
};

// The window's controls where the default skin has them.
const std::vector<std::pair<std::string, std::string>> kControls = {
    {"Caption Title", "50,9,480,28"},        {"BUTTON_EXIT", "544,8,28,28"},
    {"Caption Route", "16,52,548,36"},       {"Caption Rules", "16,96,264,18"},
    {"BUTTON_List_Rules", "16,118,264,222"}, {"BUTTON_Remove", "16,348,264,30"},
    {"Caption Recent", "300,96,264,18"},     {"BUTTON_List_Recent", "300,118,264,140"},
    {"Caption Profile", "300,264,264,18"},   {"AppProfile1", "300,286,48,28"},
    {"AppProfile2", "354,286,48,28"},        {"AppProfile3", "408,286,48,28"},
    {"AppProfile4", "462,286,48,28"},        {"AppProfile5", "516,286,48,28"},
    {"BUTTON_Add", "300,348,264,30"},        {"BUTTON_Switching", "16,392,18,18"},
    {"Caption Switching", "42,388,400,26"},  {"Caption Problems", "16,418,420,36"},
    {"BUTTON_CANCEL", "472,418,92,30"}};

// Writes a skin with kControls, and fills the source with two rules and three recent applications.
// A test calls Open once the source is set as it wants.
class AppRulesWindowModelTest : public SkinSurfaceTest {
protected:
    AppRulesWindowModelTest() {
        std::vector<std::string> lines;
        for (const auto& [name, rect] : kControls) lines.push_back(name + "," + rect);
        // Each skin line is name, left, top, width, height. For example BUTTON_List_Recent
        // 300,118,264,140 becomes the rect 300,118 to 564,258.
        folder.WriteSkin(std::string(kAppRulesSkin), 580, 460, lines);
        // Profile indexes are zero-based, and the window shows them one higher. Index 1 is listed
        // as Profile 2 and index 4 as Profile 5.
        source.rules.Set("firefox", 1);
        source.rules.Set("steam_app_570", 4);
        // steam_app_570 is both recent and ruled, so its recent row carries its profile mark while
        // the other two rows do not.
        source.recent = {"steam_app_570", "code", "org.gnome.Terminal"};
    }
    // The model was begun on *skin, so it is ended before the skin is destroyed.
    ~AppRulesWindowModelTest() override {
        model.End();
        skin.reset();
    }
    // Builds a fresh skin each time and forwards every control event to the model. A test that
    // opens again first calls model.End.
    void Open(TextLanguage language = TextLanguage::English) {
        skin = std::make_unique<TSkin>(folder.Folder(), kAppRulesSkin, 0, 0, &host, nullptr,
                                       [this](TSkin&, TSkinButton& c) { model.OnControlEvent(c); });
        model.Begin(*skin, source, language);
    }
    std::vector<std::string> Rows(AppRulesList list) {
        std::vector<std::string> out;
        for (const std::u16string& row : view.rows[list]) out.push_back(Utf16ToUtf8(row));
        return out;
    }
    // Writes the row into the view first, because the model learns the new selection by calling
    // SelectedRow.
    void Select(AppRulesList list, int row) {
        view.selected[list] = row;
        model.SelectionChanged(list);
    }
    std::string Caption(const std::string& control) { return Utf16ToUtf8(skin->FindControl(control)->Caption); }
    bool Enabled(const std::string& control) { return skin->FindControl(control)->Enabled; }
    // Fails the test, naming the control, when the skin reports it could not press it.
    void Press(const std::string& control) { ASSERT_TRUE(skin->Act(control, SkinAction::Press)) << control; }

    FakeHost host;
    TableSource source;
    RecordingView view;
    RecordingBoxes boxes;
    // Declared after view and boxes, so both are constructed before the model takes references to
    // them.
    AppRulesWindowModel model{view, boxes};
};

TEST_F(AppRulesWindowModelTest, ListsTheRulesInTheFilesOrderAndTheRecentOnesMarkedWithTheirProfile) {
    struct Row {
        TextLanguage Language;
        std::vector<std::string> Rules, Recent;
        std::string Title, Add;
    };
    const Row rows[] = {
        {TextLanguage::English,
         {"Profile 2  firefox", "Profile 5  steam_app_570"},
         {"steam_app_570  (Profile 5)", "code", "org.gnome.Terminal"},
         "Profile per application", "Add rule"},
        {TextLanguage::SimplifiedChinese,
         {"配置文件 2  firefox", "配置文件 5  steam_app_570"},
         {"steam_app_570（配置文件 5）", "code", "org.gnome.Terminal"},
         "按应用程序切换配置文件", "添加规则"},
        {TextLanguage::TraditionalChinese,
         {"設定檔 2  firefox", "設定檔 5  steam_app_570"},
         {"steam_app_570（設定檔 5）", "code", "org.gnome.Terminal"},
         "依應用程式切換設定檔", "新增規則"},
    };
    // Each language ends the model and opens it again, so every caption and row is built in that
    // language from the same table.
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.Language));
        model.End();
        Open(r.Language);
        EXPECT_EQ(Rows(AppRulesList::Rules), r.Rules);
        EXPECT_EQ(Rows(AppRulesList::Recent), r.Recent);
        EXPECT_EQ(Caption("Caption Title"), r.Title);
        EXPECT_EQ(Caption("BUTTON_Add"), r.Add);
        // The ids follow the file's order whatever the language.
        EXPECT_EQ(model.RuleIds(), (std::vector<std::string>{"firefox", "steam_app_570"}));
    }
    // The lists lie on their controls and are named by their captions.
    EXPECT_EQ(view.placed[AppRulesList::Rules], (TRect{16, 118, 280, 340}));
    EXPECT_EQ(view.placed[AppRulesList::Recent], (TRect{300, 118, 564, 258}));
    // The last loop pass opened in Traditional Chinese, so the recorded name is that language's
    // caption for the recent list.
    EXPECT_EQ(Utf16ToUtf8(view.names[AppRulesList::Recent]), "最近使用的應用程式");
}

TEST_F(AppRulesWindowModelTest, AddsARuleForTheRecentApplicationSelectedWithTheProfileChosen) {
    Open();
    // Nothing is selected yet, so the first profile, index 0, is chosen and its radio button is
    // checked.
    EXPECT_EQ(model.ChosenProfile(), 0);
    EXPECT_TRUE(skin->GetControlChecked("AppProfile1"));
    // Nothing selected: nothing to add or remove.
    EXPECT_FALSE(Enabled("BUTTON_Add"));
    EXPECT_FALSE(Enabled("BUTTON_Remove"));

    // Row 1 of the recent list is code, which has no rule, so the chosen profile stays as it was.
    Select(AppRulesList::Recent, 1);  // code
    EXPECT_TRUE(Enabled("BUTTON_Add"));
    // AppProfile3 is index 2, which SetRule receives below and the rules list shows as Profile 3.
    Press("AppProfile3");
    EXPECT_EQ(model.ChosenProfile(), 2);
    Press("BUTTON_Add");
    EXPECT_EQ(source.calls, (std::vector<std::string>{"rule code 2"}));
    EXPECT_EQ(Rows(AppRulesList::Rules),
              (std::vector<std::string>{"Profile 2  firefox", "Profile 5  steam_app_570", "Profile 3  code"}));
    // The recent row gains its profile mark as soon as the rule exists.
    EXPECT_EQ(Rows(AppRulesList::Recent)[1], "code  (Profile 3)");
    // The new rule is the one selected, so Remove takes it away again.
    EXPECT_EQ(view.selected[AppRulesList::Rules], 2);
    EXPECT_TRUE(Enabled("BUTTON_Remove"));

    // A recent one that has a rule shows its profile; Add then gives it the one chosen.
    Select(AppRulesList::Recent, 0);
    // steam_app_570's rule holds index 4, so selecting it chooses that profile and checks
    // AppProfile5.
    EXPECT_EQ(model.ChosenProfile(), 4);
    EXPECT_TRUE(skin->GetControlChecked("AppProfile5"));
    Press("AppProfile2");
    Press("BUTTON_Add");
    // Setting a rule for an id that already has one changes its profile and keeps its place. Row 1
    // stays steam_app_570, now Profile 2.
    EXPECT_EQ(source.rules.ProfileFor("steam_app_570"), 1);
    EXPECT_EQ(Rows(AppRulesList::Rules)[1], "Profile 2  steam_app_570");
    // A change that succeeds shows no notice.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppRulesWindowModelTest, RemovesTheSelectedRule) {
    Open();
    // Row 0 of the rules list is firefox.
    Select(AppRulesList::Rules, 0);
    ASSERT_TRUE(Enabled("BUTTON_Remove"));
    Press("BUTTON_Remove");
    EXPECT_EQ(source.calls, (std::vector<std::string>{"remove firefox"}));
    EXPECT_EQ(Rows(AppRulesList::Rules), (std::vector<std::string>{"Profile 5  steam_app_570"}));
    // The removed rule's row is gone and no other is taken in its place.
    EXPECT_EQ(view.selected[AppRulesList::Rules], -1);
    // With no rule selected, there is nothing for Remove to act on.
    EXPECT_FALSE(Enabled("BUTTON_Remove"));
}

TEST_F(AppRulesWindowModelTest, TheCheckTurnsSwitchingOffAndOnInTheFile) {
    Open();
    // The fixture never sets Switching, so the check starts from AppRules' default, which this
    // test expects to be on.
    EXPECT_TRUE(skin->GetControlChecked("BUTTON_Switching"));
    Press("BUTTON_Switching");
    EXPECT_FALSE(source.rules.Switching);
    EXPECT_FALSE(skin->GetControlChecked("BUTTON_Switching"));
    Press("BUTTON_Switching");
    EXPECT_TRUE(source.rules.Switching);
    // Each press sends one SetEnabled call with the value opposite to what the check showed.
    EXPECT_EQ(source.calls, (std::vector<std::string>{"enabled off", "enabled on"}));
}

TEST_F(AppRulesWindowModelTest, AChangeTheFileRefusedIsShownWithItsReasonAndTheWindowShowsWhatTheFileHolds) {
    struct Row {
        const char* Name;
        std::function<void()> Do;
        std::string Call;
    };
    // Each action is tried on a freshly opened window. Add uses recent row 2 with the default
    // profile 0, and Remove uses rules row 1.
    const Row rows[] = {
        {"add",
         [this] {
             Select(AppRulesList::Recent, 2);
             Press("BUTTON_Add");
         },
         "rule org.gnome.Terminal 0"},
        {"remove",
         [this] {
             Select(AppRulesList::Rules, 1);
             Press("BUTTON_Remove");
         },
         "remove steam_app_570"},
        {"switch", [this] { Press("BUTTON_Switching"); }, "enabled off"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        // The model, calls and notices are reset for each action, and refuse is set before Open,
        // so only this action's refusal is seen.
        model.End();
        source.calls.clear();
        boxes.shown.clear();
        source.refuse = "app-profiles.conf: Permission denied";
        Open(TextLanguage::SimplifiedChinese);
        r.Do();
        // The call is still made, since the source records it before it refuses.
        EXPECT_EQ(source.calls, (std::vector<std::string>{r.Call}));
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The notice uses the notice skin. Its title is the window's title, and its second line is
        // the source's error text, passed on unchanged.
        EXPECT_EQ(boxes.shown[0].skin, kNoticeSkin);
        EXPECT_EQ(boxes.shown[0].message, "规则文件未被修改。");
        EXPECT_EQ(boxes.shown[0].title, "按应用程序切换配置文件");
        EXPECT_EQ(boxes.shown[0].second, "app-profiles.conf: Permission denied");
        // The rows and the check match the unchanged table, with no trace of the refused edit.
        EXPECT_EQ(Rows(AppRulesList::Rules), (std::vector<std::string>{"配置文件 2  firefox", "配置文件 5  steam_app_570"}));
        EXPECT_TRUE(skin->GetControlChecked("BUTTON_Switching"));
    }
}

TEST_F(AppRulesWindowModelTest, TheRouteLineAndTheProblemsSayWhatTheSessionAndTheFileGive) {
    struct Row {
        const char* Name;
        TextLanguage Language;
        std::string Route, Status;
        std::vector<std::string> Problems;
        std::string RouteLine, ProblemLine;
    };
    const std::string file = "/home/u/.config/quelvard-mouse/app-profiles.conf";
    const std::string extension =
        "gnome-shell: the extension is not active: run gnome-extensions enable focus@quelvard, then log in again";
    // An empty route means no switching, and the status follows the sentence as given. A problem's
    // path is cut to the file name, and with more than one problem only the first is quoted. Three
    // problems show the first plus a count of 2 others.
    const Row rows[] = {
        {"a route in use", TextLanguage::English, "x11", "XDG_SESSION_TYPE is x11", {},
         "Focus route in use: x11 (XDG_SESSION_TYPE is x11)", ""},
        {"the step the route asks for", TextLanguage::English, "", extension, {},
         "No profile per application: " + extension, ""},
        {"none, in Chinese", TextLanguage::TraditionalChinese, "", "no focus route: no display", {},
         "無法依應用程式切換：no focus route: no display", ""},
        {"one problem, the file without its folder", TextLanguage::English, "x11", "s",
         {file + ":3: no profile number"}, "Focus route in use: x11 (s)",
         "The rules file has problems: app-profiles.conf:3: no profile number"},
        {"more problems counted", TextLanguage::SimplifiedChinese, "wlroots", "s",
         {file + ":3: a", file + ":9: b", file + ":12: c"}, "正在使用的焦点来源：wlroots（s）",
         "规则文件有问题： app-profiles.conf:3: a （另有 2 个）"},
        {"a file that could not be read", TextLanguage::English, "x11", "s",
         {"Unable to read " + file + ": Permission denied"}, "Focus route in use: x11 (s)",
         "The rules file has problems: Unable to read app-profiles.conf: Permission denied"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        model.End();
        source.route = r.Route;
        source.status = r.Status;
        source.problems = r.Problems;
        Open(r.Language);
        EXPECT_EQ(Caption("Caption Route"), r.RouteLine);
        EXPECT_EQ(Caption("Caption Problems"), r.ProblemLine);
        // The route caption wraps, since a status such as the extension step is longer than one
        // line.
        EXPECT_TRUE(skin->FindControl("Caption Route")->WordWrap);
    }
}

TEST_F(AppRulesWindowModelTest, RefreshKeepsTheSelectionsByIdAndRunsInsideAChange) {
    Open();
    // Rules row 1 is steam_app_570, and recent row 2 is org.gnome.Terminal.
    Select(AppRulesList::Rules, 1);   // steam_app_570
    Select(AppRulesList::Recent, 2);  // org.gnome.Terminal
    // Another application focused and a rule added from outside move the rows.
    source.recent.insert(source.recent.begin(), "game");
    source.rules.Set("aaa", 0);
    model.Refresh();
    // The ids are looked up through the row now selected, so this checks that the selection
    // followed the id.
    EXPECT_EQ(model.RecentIds()[static_cast<std::size_t>(view.selected[AppRulesList::Recent])], "org.gnome.Terminal");
    EXPECT_EQ(model.RuleIds()[static_cast<std::size_t>(view.selected[AppRulesList::Rules])], "steam_app_570");
    // Gone from the list: nothing selected, nothing to remove.
    source.rules.Remove("steam_app_570");
    // Once the selected rule's id has left the table, no row is selected rather than a neighbour.
    model.Refresh();
    EXPECT_EQ(view.selected[AppRulesList::Rules], -1);
    EXPECT_FALSE(Enabled("BUTTON_Remove"));

    // The application refreshes the window while the change is written.
    source.onChange = [this] { model.Refresh(); };
    // After the insert above, recent row 0 is game.
    Select(AppRulesList::Recent, 0);
    Press("BUTTON_Add");
    EXPECT_EQ(model.RuleIds().back(), "game");
    // Even with a Refresh inside the change, the rule just added ends up selected. New rules go
    // last, so that is the last row.
    EXPECT_EQ(view.selected[AppRulesList::Rules], static_cast<int>(model.RuleIds().size()) - 1);
}

TEST_F(AppRulesWindowModelTest, KeysReachEveryControlAndEscapeClosesAndTheControlsHaveSpokenNames) {
    Open(TextLanguage::SimplifiedChinese);
    Select(AppRulesList::Recent, 1);
    Select(AppRulesList::Rules, 0);
    // Tab goes through the controls in reading order: the labels and the lists' controls
    // (their widgets take the keyboard) are passed over.
    skin->FocusIn(SkinFocusEntry::First);
    std::vector<std::string> order;
    // Stops when focus is lost or a Tab leaves it where it was. The cap of 20 ends the loop if
    // focus keeps cycling instead.
    for (int i = 0; i < 20; ++i) {
        const TSkinButton* focused = skin->FocusedControl();
        if (focused == nullptr || (!order.empty() && order.back() == focused->Name)) break;
        order.push_back(focused->Name);
        skin->KeyPress(SkinKey::Tab);
    }
    // The order has no captions and no list buttons.
    EXPECT_EQ(order, (std::vector<std::string>{"BUTTON_EXIT", "AppProfile1", "AppProfile2", "AppProfile3",
                                               "AppProfile4", "AppProfile5", "BUTTON_Remove", "BUTTON_Add",
                                               "BUTTON_Switching", "BUTTON_CANCEL"}));
    // The arrows step the profile; Space presses the focused control.
    ASSERT_TRUE(skin->FocusControl("AppProfile1"));
    // Two steps right from AppProfile1 reach AppProfile3, which is index 2.
    skin->KeyPress(SkinKey::Right);
    skin->KeyPress(SkinKey::Right);
    EXPECT_EQ(model.ChosenProfile(), 2);
    ASSERT_TRUE(skin->FocusControl("BUTTON_Add"));
    // Space presses Add with recent row 1, code, still selected, so code gets the rule for profile
    // index 2.
    skin->KeyPress(SkinKey::Space);
    EXPECT_EQ(source.rules.ProfileFor("code"), 2);

    std::map<std::string, std::pair<SkinControlRole, std::string>> spoken;
    // Maps each control's key to its role and spoken name, so a control described twice would keep
    // only its last entry.
    for (const SkinControlInfo& info : skin->DescribeControls()) spoken[info.Key] = {info.Role, Utf16ToUtf8(info.Name)};
    const std::map<std::string, std::pair<SkinControlRole, std::string>> expected = {
        {"BUTTON_Switching", {SkinControlRole::CheckBox, "按当前应用程序自动切换配置文件"}},
        {"Caption Switching", {SkinControlRole::Label, "按当前应用程序自动切换配置文件"}},
        {"AppProfile3", {SkinControlRole::RadioButton, "配置文件 3"}},
        {"BUTTON_EXIT", {SkinControlRole::Button, "关闭"}},
        {"BUTTON_CANCEL", {SkinControlRole::Button, "关闭"}},
        {"BUTTON_Add", {SkinControlRole::Button, "添加规则"}},
        {"Caption Rules", {SkinControlRole::Label, "规则"}},
        {"Caption Profile", {SkinControlRole::Label, "新规则的配置文件"}},
    };
    for (const auto& [key, want] : expected) {
        SCOPED_TRACE(key);
        // Each expected control must be described.
        ASSERT_EQ(spoken.count(key), 1u);
        EXPECT_EQ(spoken[key], want);
    }

    // Escape and BUTTON_EXIT each end the window once.
    EXPECT_EQ(view.ends, 0);
    skin->KeyPress(SkinKey::Escape);
    EXPECT_EQ(view.ends, 1);
    Press("BUTTON_EXIT");
    EXPECT_EQ(view.ends, 2);
}

}  // namespace
}  // namespace quelvard::testing
