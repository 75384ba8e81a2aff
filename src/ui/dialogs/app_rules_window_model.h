// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules window of a profile per application, as plain logic over its skin
// ("skin_app_rules.ini"), a view (its two lists) and the source of the rules.
//
// - The rules list shows "Profile N  app-id" in the rules file's order; Remove takes the
//   selected one away.
// - The recent list offers the applications focused lately, most recent first. One that
//   has a rule already is listed too, marked with its profile: adding it again gives it the
//   profile chosen, and selecting it chooses its profile. Add makes a rule of the selected
//   one for the profile chosen (the five radio controls, Profile 1 at first).
// - The check control turns switching on and off; the route line says which focus route is
//   in use, or why there is none (the route's own words, such as the step to take); the
//   rules file's problems show under them, the file named without its folder.
// - A change the rules file did not take is shown in a notice box with its reason, and the
//   window then shows what the file holds. Refresh (the source changed) keeps the
//   selections by application id.

#include <string>
#include <vector>

#include "skin/skin.h"
#include "ui/dialogs/app_rules_source.h"
#include "ui/dialogs/app_rules_window_view.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/text_tables.h"

namespace quelvard {

inline constexpr std::string_view kAppRulesSkin = "skin_app_rules.ini";

class AppRulesWindowModel {
public:
    // The references must outlive the model.
    AppRulesWindowModel(AppRulesWindowView& view, MessageBoxes& messages) : view_(view), messages_(messages) {}

    // Sets skin up (captions, roles, the radio group, the spoken names, the lists) and
    // shows what source holds. skin and source must live until End.
    void Begin(TSkin& skin, AppRulesSource& source, TextLanguage language);
    void End();
    bool Open() const { return skin_ != nullptr; }

    // What source holds now (it changed).
    void Refresh();
    // A control of the skin was pressed (by the mouse or a key).
    void OnControlEvent(TSkinButton& control);
    // The user selected another row of a list.
    void SelectionChanged(AppRulesList list);

    int ChosenProfile() const { return profile_; }
    // The application ids behind the rows shown.
    const std::vector<std::string>& RuleIds() const { return ruleIds_; }
    const std::vector<std::string>& RecentIds() const { return recentIds_; }

private:
    void ShowLists(const std::string& rule, const std::string& recent);
    void ShowLines();
    void ChooseProfile(int index);
    void UpdateButtons();
    void Add();
    void Remove();
    void SwitchingPressed();
    // Shows the notice of a change the file did not take.
    void Report(const std::string& error);
    std::string Selected(AppRulesList list) const;

    AppRulesWindowView& view_;
    MessageBoxes& messages_;
    TSkin* skin_ = nullptr;
    AppRulesSource* source_ = nullptr;
    TextLanguage language_ = TextLanguage::English;
    int profile_ = 0;
    std::vector<std::string> ruleIds_, recentIds_;
};

}  // namespace quelvard
