// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/app_rules_window_model.h"

#include <algorithm>
#include <array>

#include "core/utf_text.h"
#include "ui/i18n/switching_texts.h"

namespace quelvard {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kTitleBlue = 0xFF6400;  // red 0, green 100, blue 255
constexpr int kAlignLeft = -1, kAlignCentre = 0;
constexpr int kProfileGroup = 1;
// The five profile buttons in skin order: the button at index i stands for profile index i.
constexpr std::array<const char*, kAppRuleProfileCount> kProfileControls = {
    "AppProfile1", "AppProfile2", "AppProfile3", "AppProfile4", "AppProfile5"};
constexpr const char* kRulesList = "BUTTON_List_Rules";
constexpr const char* kRecentList = "BUTTON_List_Recent";

// Returns -1 for any name that is not a profile button, so callers can fall through to their other
// cases.
int ProfileControlIndex(std::string_view name) {
    for (std::size_t i = 0; i < kProfileControls.size(); ++i)
        if (name == kProfileControls[i]) return static_cast<int>(i);
    return -1;
}

// to_string yields only ASCII digits, so widening each char gives the same text in UTF-16; for
// example 12 becomes u"12".
std::u16string Number(std::size_t n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

// An empty id, or one not in ids, gives -1 and so no row selected; otherwise the first exact match
// wins.
int IndexOf(const std::vector<std::string>& ids, const std::string& id) {
    if (id.empty()) return -1;
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

}  // namespace

// skin_ and source_ must stay valid until End; the id lists are cleared so Selected finds nothing
// before ShowLists fills them.
void AppRulesWindowModel::Begin(TSkin& skin, AppRulesSource& source, TextLanguage language) {
    skin_ = &skin;
    source_ = &source;
    language_ = language;
    ruleIds_.clear();
    recentIds_.clear();
    const SwitchingTexts& texts = SwitchingTextsOf(language);
    struct Caption {
        const char* Control;
        std::u16string_view Text;
        int Align, Size, Color;
        bool Label;
    };
    const Caption captions[] = {
        {"Caption Title", texts.TrayItem, kAlignCentre, 14, kTitleBlue, true},
        {"Caption Rules", texts.RulesCaption, kAlignLeft, 9, kWhite, true},
        {"Caption Recent", texts.RecentCaption, kAlignLeft, 9, kWhite, true},
        {"Caption Profile", texts.ProfileCaption, kAlignLeft, 9, kWhite, true},
        {"Caption Switching", texts.SwitchingCheck, kAlignLeft, 9, kWhite, true},
        {"BUTTON_Add", texts.Add, kAlignCentre, 10, kWhite, false},
        {"BUTTON_Remove", texts.Remove, kAlignCentre, 10, kWhite, false},
        {"BUTTON_CANCEL", texts.Close, kAlignCentre, 10, kWhite, false},
    };
    for (const Caption& c : captions) skin.SetControlText(c.Control, c.Text, c.Align, c.Size, c.Color, c.Label, false, TRect{});
    // The route and problems lines start empty; ShowLines fills them on every Refresh.
    for (const char* line : {"Caption Route", "Caption Problems"})
        skin.SetControlText(line, u"", kAlignLeft, 8, kWhite, true, true, TRect{});
    for (std::size_t i = 0; i < kProfileControls.size(); ++i)
        skin.SetControlText(kProfileControls[i], Number(i + 1), kAlignCentre, 10, kWhite, false, false, TRect{});
    // The five profile buttons share group 1, and the switching check is put in group -1, outside
    // that group.
    skin.SetControlsGroup(kProfileControls.data(), static_cast<int>(kProfileControls.size()), kProfileGroup);
    skin.SetControlGroup("BUTTON_Switching", -1);
    // Spoken names where a caption says too little or there is none.
    skin.OnDescribe = [language](const TSkinButton& c, SkinControlInfo& info) {
        const SwitchingTexts& spoken = SwitchingTextsOf(language);
        if (c.Name == "BUTTON_Switching") info.Name = spoken.SwitchingCheck;
        if (c.Name == "BUTTON_EXIT") info.Name = spoken.Close;
        // A profile button is described by its profile's name rather than its bare digit caption.
        if (const int index = ProfileControlIndex(c.Name); index >= 0)
            info.Name = SwitchingProfileName(language, index);
    };
    // The lists wear their controls' colours: white text on black, as the macro manager's.
    for (const auto& [control, list, name] : {std::tuple{kRulesList, AppRulesList::Rules, texts.RulesCaption},
                                              std::tuple{kRecentList, AppRulesList::Recent, texts.RecentCaption}}) {
        // A list is placed only over a control the skin actually has; a skin without one gets no
        // list.
        if (const TSkinButton* c = skin.FindControl(control)) {
            // The list widget over it takes the keyboard and speaks for it.
            skin.SetControlRole(control, SkinControlRole::Label);
            skin.SetControlColors(control, kWhite, 0, false);
            view_.PlaceList(list, c->Area.Rect, 0, kWhite, name);
        }
    }
    // profile_ is not reset by Begin, so the profile chosen when the window was last open is shown
    // again, clamped to the valid range.
    ChooseProfile(profile_);
    Refresh();
}

void AppRulesWindowModel::End() {
    if (skin_ != nullptr) skin_->OnDescribe = nullptr;
    skin_ = nullptr;
    source_ = nullptr;
}

// Does nothing once End has run. Selections are carried over by id, not by row, so a rule or
// application that moves in its list stays selected.
void AppRulesWindowModel::Refresh() {
    if (!Open()) return;
    // Both selected ids are read before ShowLists replaces ruleIds_ and recentIds_; read
    // afterwards, the old row numbers would point into the new lists.
    ShowLists(Selected(AppRulesList::Rules), Selected(AppRulesList::Recent));
    skin_->SetControlChecked("BUTTON_Switching", source_->Enabled());
    ShowLines();
    UpdateButtons();
    skin_->RedrawAll();
}

// Each list's rows are built parallel to its id vector, so row i is id i; Selected depends on
// that.
void AppRulesWindowModel::ShowLists(const std::string& rule, const std::string& recent) {
    const AppRules& rules = source_->Rules();
    std::vector<std::u16string> rows;
    ruleIds_.clear();
    for (const AppRule& r : rules.Rules()) {
        ruleIds_.push_back(r.AppId);
        rows.push_back(SwitchingProfileName(language_, r.ProfileIndex) + u"  " + Utf8ToUtf16(r.AppId));
    }
    view_.ShowRows(AppRulesList::Rules, rows, IndexOf(ruleIds_, rule));

    const SwitchingTexts& texts = SwitchingTextsOf(language_);
    rows.clear();
    recentIds_ = source_->RecentApps();
    for (const std::string& id : recentIds_) {
        const std::u16string app = Utf8ToUtf16(id);
        // A recent application with a rule gets the RecentWithRule template, with {app} and
        // {profile} filled in; one without a rule shows its bare id.
        const std::optional<int> profile = rules.ProfileFor(id);
        rows.push_back(profile ? SwitchingText(SwitchingText(texts.RecentWithRule, u"{app}", app), u"{profile}",
                                               SwitchingProfileName(language_, *profile))
                               : app);
    }
    view_.ShowRows(AppRulesList::Recent, rows, IndexOf(recentIds_, recent));
}

void AppRulesWindowModel::ShowLines() {
    const SwitchingTexts& texts = SwitchingTextsOf(language_);
    const std::u16string status = Utf8ToUtf16(source_->RouteStatus());
    const std::string route = source_->RouteName();
    const std::u16string line =
        route.empty() ? SwitchingText(texts.RouteNone, u"{status}", status)
                      : SwitchingText(SwitchingText(texts.RouteInUse, u"{route}", Utf8ToUtf16(route)), u"{status}", status);
    skin_->SetControlCaption("Caption Route", line);

    const std::vector<std::string> problems = source_->Problems();
    std::u16string shown;
    if (!problems.empty()) {
        // The file is named without its folder: the line has room for the reason.
        std::string first = problems.front();
        const std::string file = source_->RulesFile().string(), name = source_->RulesFile().filename().string();
        for (std::size_t at = file.empty() ? std::string::npos : first.find(file); at != std::string::npos;
             at = first.find(file, at + name.size()))
            first.replace(at, file.size(), name);
        shown = std::u16string(texts.Problems) + u" " + Utf8ToUtf16(first);
        // Only the first problem is shown; with three problems, {n} becomes 2.
        if (problems.size() > 1) shown += u" " + SwitchingText(texts.MoreProblems, u"{n}", Number(problems.size() - 1));
    }
    skin_->SetControlCaption("Caption Problems", shown);
}

// Clamps into 0..4 before the array index, so 7 selects profile 5's button and -1 selects the
// first.
void AppRulesWindowModel::ChooseProfile(int index) {
    profile_ = std::clamp(index, 0, kAppRuleProfileCount - 1);
    skin_->SetControlChecked(kProfileControls[static_cast<std::size_t>(profile_)], true);
}

// Add needs a selected recent application and Remove a selected rule.
void AppRulesWindowModel::UpdateButtons() {
    skin_->SetControlEnabled("BUTTON_Add", !Selected(AppRulesList::Recent).empty());
    skin_->SetControlEnabled("BUTTON_Remove", !Selected(AppRulesList::Rules).empty());
}

// Empty when the list has no selection or its row lies beyond the stored ids.
std::string AppRulesWindowModel::Selected(AppRulesList list) const {
    const std::vector<std::string>& ids = list == AppRulesList::Rules ? ruleIds_ : recentIds_;
    const int row = view_.SelectedRow(list);
    return row >= 0 && row < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(row)] : std::string();
}

void AppRulesWindowModel::SelectionChanged(AppRulesList list) {
    if (!Open()) return;
    // A recent application that has a rule shows its profile as the one chosen.
    if (list == AppRulesList::Recent)
        if (const std::optional<int> profile = source_->Rules().ProfileFor(Selected(list))) ChooseProfile(*profile);
    UpdateButtons();
}

void AppRulesWindowModel::OnControlEvent(TSkinButton& control) {
    if (!Open()) return;
    const std::string& name = control.Name;
    if (name == "BUTTON_Add") {
        Add();
    } else if (name == "BUTTON_Remove") {
        Remove();
    } else if (name == "BUTTON_Switching") {
        SwitchingPressed();
    } else if (const int index = ProfileControlIndex(name); index >= 0) {
        // Only the remembered index changes here; the button's checked state is left to the skin.
        profile_ = index;
    } else if (name == "BUTTON_CANCEL" || name == "BUTTON_EXIT") {
        view_.EndWindow();
    }
}

void AppRulesWindowModel::Add() {
    const std::string id = Selected(AppRulesList::Recent);
    if (id.empty()) return;
    std::string error;
    if (!source_->SetRule(id, profile_, error)) Report(error);
    if (!Open()) return;  // the window was closed meanwhile
    // The new rule is the one selected.
    ShowLists(source_->Rules().Find(id) != nullptr ? source_->Rules().Find(id)->AppId : std::string(), id);
    Refresh();
}

void AppRulesWindowModel::Remove() {
    const std::string id = Selected(AppRulesList::Rules);
    if (id.empty()) return;
    std::string error;
    // The rule list is rebuilt by Refresh; the removed id no longer appears in it, so no rule
    // stays selected.
    if (!source_->RemoveRule(id, error)) Report(error);
    Refresh();
}

void AppRulesWindowModel::SwitchingPressed() {
    std::string error;
    // The check's state after the click is what gets written; Refresh then sets the check from
    // source_->Enabled(), so a refused change shows the file's state again.
    if (!source_->SetEnabled(skin_->GetControlChecked("BUTTON_Switching"), error)) Report(error);
    Refresh();  // the check shows what the file holds
}

// The source's UTF-8 error text becomes the body of a notice box.
void AppRulesWindowModel::Report(const std::string& error) {
    const SwitchingTexts& texts = SwitchingTextsOf(language_);
    messages_.ShowMessageBox(kNoticeSkin, texts.NotChanged, texts.TrayItem, Utf8ToUtf16(error));
}

}  // namespace quelvard
