// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules window of a profile per application: one borderless skinned window
// ("skin_app_rules.ini"), shown modally, with two Qt lists placed on the skin's list
// controls (the rules, the applications focused lately). What it does is
// AppRulesWindowModel's (src/ui/dialogs); this class holds the window, the lists and the
// modal loop, and forwards their events. Escape closes it wherever the keyboard is; the
// application's end closes it too (Close).

#include <QDialog>
#include <QListWidget>

#include <functional>
#include <memory>
#include <string>

#include "platform/qt/skin_view.h"
#include "platform/text_painter.h"
#include "skin/skin.h"
#include "ui/dialogs/app_rules_window_model.h"
#include "ui/dialogs/message_boxes.h"

namespace quelvard {

class QtAppRulesWindow final : private AppRulesWindowView {
public:
    // owner: the main window, over which the window is centred (ownerRect: its rectangle on
    // the screen). skinPath: the skins folder with its trailing separator. The references
    // must outlive the window.
    QtAppRulesWindow(QWidget* owner, std::string skinPath, TextPainter* painter, MessageBoxes& messages,
                     std::function<PixelRect()> ownerRect);
    ~QtAppRulesWindow() override;
    QtAppRulesWindow(const QtAppRulesWindow&) = delete;
    QtAppRulesWindow& operator=(const QtAppRulesWindow&) = delete;

    // Shows the window over what source holds, in language, and returns when it has closed.
    // False at once when it is open already or its skin has no picture (the cause goes to
    // standard error); a picture that does not decode throws (PictureError).
    bool Open(AppRulesSource& source, TextLanguage language);
    // What the source holds now, when the window is open.
    void Refresh() { model_.Refresh(); }
    // Ends the open window.
    void Close();
    bool IsOpen() const { return skin_ != nullptr; }

    // What the tests look at (the window is made when first asked for).
    QDialog& Window() { return (EnsureWindow(), *window_); }
    SkinView& View() { return (EnsureWindow(), *view_); }
    TSkin* Skin() const { return skin_.get(); }
    QListWidget& List(AppRulesList list) { return (EnsureWindow(), *ListOf(list)); }
    const AppRulesWindowModel& Model() const { return model_; }

private:
    void EnsureWindow();
    QListWidget* ListOf(AppRulesList list) const { return list == AppRulesList::Rules ? rules_ : recent_; }

    // AppRulesWindowView
    void PlaceList(AppRulesList list, const TRect& area, TColor back, TColor text, std::u16string_view name) override;
    void ShowRows(AppRulesList list, const std::vector<std::u16string>& rows, int selected) override;
    int SelectedRow(AppRulesList list) const override;
    void EndWindow() override;

    QWidget* owner_;
    std::string skinPath_;
    TextPainter* painter_;
    std::function<PixelRect()> ownerRect_;
    AppRulesWindowModel model_;
    // Made at the first opening; the lists and the view are the window's children.
    QDialog* window_ = nullptr;
    SkinView* view_ = nullptr;
    QListWidget* rules_ = nullptr;
    QListWidget* recent_ = nullptr;
    std::unique_ptr<TSkin> skin_;  // while the window is open
    bool showingRows_ = false;     // the rows change by the model, not the user
};

}  // namespace quelvard
