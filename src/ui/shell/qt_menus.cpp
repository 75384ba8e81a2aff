// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_menus.h"
#include "platform/qt/guarded_call.h"

#include "ui/i18n/caption_tables.h"
#include "ui/shell/function_menu.h"
#include "platform/qt/modal_guard.h"

namespace quelvard {
namespace {

// The caption as the menu's text: doubled '&' shows one '&' and marks no access key.
QString MenuText(std::u16string_view caption) {
    // For example, "A&B" becomes "A&&B", which the menu shows as A&B.
    QString text = QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size()));
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Recurses into sub-menus, so a nested item is found by name too; every action with that name gets
// the text.
void SetCaption(QMenu& menu, const QString& name, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name) action->setText(text);
        if (QMenu* sub = action->menu()) SetCaption(*sub, name, text);
    }
}

}  // namespace

QtMenus::QtMenus(QWidget* form) : form_(form), function_(form), language_(form), tray_(form) {
    BuildFunctionMenu(function_);
    language_.setObjectName(QStringLiteral("TntPopupMenuLanguage"));
    // The three items take their object names from kLanguageMenuItems in order, and each handler
    // captures its own number.
    for (int number = 0; number < 3; ++number) {
        QAction* item = language_.addAction(QString());
        item->setObjectName(QString::fromLatin1(kLanguageMenuItems[number].data(),
                                                static_cast<qsizetype>(kLanguageMenuItems[number].size())));
        QObject::connect(item, &QAction::triggered, [this, number] {
            // OnLanguage runs only when set, and inside GuardedCall.
            if (OnLanguage) GuardedCall([&] { OnLanguage(number); });
        });
    }
    style_.Apply(function_);
    style_.Apply(language_);
    // The tray shows its menu by itself; while it is open it is a modal like the others.
    QObject::connect(&tray_, &QMenu::aboutToShow, [this] {
        // trayMenuOpen_ pairs the two signals, so EnterModal and LeaveModal stay balanced even if
        // either signal repeats.
        if (!trayMenuOpen_) EnterModal();
        trayMenuOpen_ = true;
    });
    QObject::connect(&tray_, &QMenu::aboutToHide, [this] {
        if (trayMenuOpen_) LeaveModal();
        trayMenuOpen_ = false;
    });
    config_ = tray_.addAction(QStringLiteral("Config"));
    config_->setObjectName(QStringLiteral("Config"));
    // Their captions are the switching texts' (in the three languages), set by their owner.
    switching_ = tray_.addAction(QStringLiteral("Profile per application"));
    switching_->setObjectName(QStringLiteral("SwitchPerApplication"));
    switching_->setCheckable(true);
    rules_ = tray_.addAction(QStringLiteral("Application rules…"));
    rules_->setObjectName(QStringLiteral("AppRules"));
    tray_.addSeparator();
    exit_ = tray_.addAction(QStringLiteral("Exit"));
    exit_->setObjectName(QStringLiteral("Exit"));
}

QtMenus::~QtMenus() {
    // Signals are cut first so no handler runs on this object while it is destroyed. A tray menu
    // still open leaves its modal here.
    QObject::disconnect(&tray_, nullptr, nullptr, nullptr);
    if (trayMenuOpen_) LeaveModal();
}

QAction* QtMenus::OpenUnder(QMenu& menu, QWidget* window, TSkin& skin, const TSkinButton& control) {
    // A skin without a normal picture opens nothing.
    if (skin.NormalImage() == nullptr) return nullptr;
    const TRect r = control.Area.Rect;
    style_.SetItemSize(MenuItemSizeFor(r));
    style_.SetColors(MenuColorsFor(skin, control));
    style_.Apply(menu);
    MenuItemStyle::Remeasure(menu);
    // One pixel right of the control's left edge and on its bottom edge, offset by where the
    // skin's picture lies in window. With the picture at (10, 20) and a control with left 5 and
    // bottom 30, the menu opens at window point (16, 50).
    const QPoint below = window->mapToGlobal(QPoint(skin.ImageLeft() + r.left + 1, skin.ImageTop() + r.bottom));
    // The modal scope lasts only for exec, which returns the chosen action or null.
    const ModalScope modal;
    return menu.exec(below);
}

void QtMenus::ShowControlMenu(PopupMenuId menu, TSkin& skin, TSkinButton& control) {
    switch (menu) {
    case PopupMenuId::Language:
        // The result is ignored because the item's triggered connection has already done the work.
        OpenUnder(language_, form_, skin, control);  // the chosen item's action has run
        break;
    }
}

std::optional<MenuItem> QtMenus::ShowFunctionMenu(TSkin& skin, TSkinButton& control, int slot) {
    // Items are shown or hidden for slot before the menu opens; FunctionItemOf maps the chosen
    // action, or null, to the result.
    ShowFunctionItemsForSlot(function_, slot);
    return FunctionItemOf(OpenUnder(function_, form_, skin, control));
}

void QtMenus::SetMenuItemCaption(std::string_view item, std::u16string_view caption) {
    const QString name = QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
    const QString text = MenuText(caption);
    // Every menu is searched, since the name alone decides which item takes the caption.
    for (QMenu* menu : {&function_, &language_, &tray_}) SetCaption(*menu, name, text);
}

}  // namespace quelvard
