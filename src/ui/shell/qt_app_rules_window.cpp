// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_app_rules_window.h"

#include <QPalette>

#include <iostream>
#include <utility>

#include "platform/qt/guarded_call.h"
#include "platform/qt/modal_guard.h"
#include "platform/qt/screen_placement.h"
#include "platform/qt/window_system.h"
#include "ui/shell/qt_text.h"

namespace quelvard {
namespace {

constexpr TColor kWindowTransparent = 0xFFFFFF;

QColor QColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

QtAppRulesWindow::QtAppRulesWindow(QWidget* owner, std::string skinPath, TextPainter* painter,
                                   MessageBoxes& messages, std::function<PixelRect()> ownerRect)
    : owner_(owner), skinPath_(std::move(skinPath)), painter_(painter), ownerRect_(std::move(ownerRect)),
      model_(*this, messages) {}

QtAppRulesWindow::~QtAppRulesWindow() {
    model_.End();
    if (view_ != nullptr) view_->ReleaseBuffer();
    skin_.reset();
    delete window_;
}

// The window is made at the first opening: a tray application never asked for it does not
// hold it.
void QtAppRulesWindow::EnsureWindow() {
    if (window_ != nullptr) return;
    window_ = new QDialog(owner_, Qt::Dialog | Qt::FramelessWindowHint);
    window_->setObjectName(QStringLiteral("AppRulesWindow"));
    window_->setWindowModality(Qt::ApplicationModal);
    view_ = new SkinView(window_);
    // Tab goes from the skin's controls to the rules, then to the recent applications.
    rules_ = new QListWidget(window_);
    recent_ = new QListWidget(window_);
    rules_->setObjectName(QStringLiteral("AppRulesList"));
    recent_->setObjectName(QStringLiteral("RecentAppsList"));
    for (const auto& [widget, list] : {std::pair{rules_, AppRulesList::Rules}, std::pair{recent_, AppRulesList::Recent}}) {
        widget->setFrameShape(QFrame::NoFrame);
        widget->setUniformItemSizes(true);
        widget->setSelectionMode(QAbstractItemView::SingleSelection);
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->hide();
        // The selection, not the current row: a click makes the row current before it
        // selects it.
        QObject::connect(widget, &QListWidget::itemSelectionChanged, window_, [this, which = list] {
            if (!showingRows_) GuardedCall([&] { model_.SelectionChanged(which); });
        });
    }
    // Escape on a list closes the window as on the skin (QDialog's own reject).
}

bool QtAppRulesWindow::Open(AppRulesSource& source, TextLanguage language) {
    if (IsOpen()) return false;
    EnsureWindow();
    skin_ = std::make_unique<TSkin>(skinPath_, kAppRulesSkin, 0, 0, view_, painter_,
                                    [this](TSkin&, TSkinButton& c) { model_.OnControlEvent(c); });
    const TPictureParts* normal = skin_->NormalImage();
    if (normal == nullptr || normal->Width() < 1 || normal->Height() < 1) {
        skin_.reset();
        std::cerr << "quelvard-mouse: window skin \"" << skinPath_ << kAppRulesSkin << "\" has no Normal picture\n";
        return false;
    }
    // Centred on the main window; a Wayland compositor places it itself.
    const int width = normal->Width(), height = normal->Height();
    const PixelRect owner = ownerRect_ ? ownerRect_() : PixelRect{};
    window_->setFixedSize(width, height);
    const TSkinButton* close = skin_->FindControl("BUTTON_EXIT");
    MoveTopLevel(*window_, PlacedOnScreen(*window_,
                                          QRect(owner.left + (owner.Width() - width) / 2,
                                                owner.top + (owner.Height() - height) / 2, width, height),
                                          close != nullptr ? close->Area.Rect : PixelRect{}));
    skin_->SetWindowRegion(kWindowTransparent);
    for (QListWidget* list : {rules_, recent_}) list->hide();
    model_.Begin(*skin_, source, language);
    view_->lower();  // the lists lie over the skin's picture
    // The keyboard starts on the applications to make a rule from, or on the rules.
    (recent_->count() > 0 ? recent_ : rules_)->setFocus();
    {
        const ModalScope modal;
        window_->exec();
    }
    model_.End();
    view_->ReleaseBuffer();
    skin_.reset();
    return true;
}

void QtAppRulesWindow::Close() {
    if (IsOpen()) window_->reject();
}

void QtAppRulesWindow::PlaceList(AppRulesList list, const TRect& area, TColor back, TColor text,
                                 std::u16string_view name) {
    QListWidget* widget = ListOf(list);
    widget->setGeometry(area.left, area.top, area.Width(), area.Height());
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) palette.setColor(role, QColorOf(back));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) palette.setColor(role, QColorOf(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setAccessibleName(ToQString(name));
    widget->show();
    widget->raise();
}

void QtAppRulesWindow::ShowRows(AppRulesList list, const std::vector<std::u16string>& rows, int selected) {
    QListWidget* widget = ListOf(list);
    showingRows_ = true;
    widget->clear();
    for (const std::u16string& row : rows) widget->addItem(ToQString(row));
    if (selected >= 0) widget->setCurrentRow(selected);
    showingRows_ = false;
}

int QtAppRulesWindow::SelectedRow(AppRulesList list) const {
    const QListWidget* widget = ListOf(list);
    const QList<QListWidgetItem*> selected = widget->selectedItems();
    return selected.isEmpty() ? -1 : widget->row(selected.front());
}

void QtAppRulesWindow::EndWindow() { window_->reject(); }

}  // namespace quelvard
