// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/function_menu.h"

#include <QString>

namespace quelvard {
namespace {

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The sub-menu of that name, made at the place of its first item.
QMenu& Submenu(QMenu& menu, std::string_view name) {
    const QString objectName = Latin1(name);
    for (QAction* action : menu.actions())
        if (QMenu* sub = action->menu(); sub != nullptr && sub->objectName() == objectName) return *sub;
    QMenu* sub = menu.addMenu(QString());
    sub->setObjectName(objectName);
    sub->menuAction()->setObjectName(objectName);
    return *sub;
}

// Shows the items of menu that the catalogue shows for slot, and each sub-menu only while
// it has an item to show (the catalogue decides, for the Macro sub-menu too). True when
// menu has an item shown.
bool ShowItemsForSlot(QMenu& menu, int slot) {
    bool any = false;
    for (QAction* action : menu.actions()) {
        bool shown = true;
        if (QMenu* sub = action->menu())
            shown = ShowItemsForSlot(*sub, slot);
        else if (const std::optional<MenuItem> item = FunctionItemOf(action))
            shown = IsMenuItemVisibleForSlot(*item, slot);
        action->setVisible(shown);
        any = any || (shown && !action->isSeparator());
    }
    return any;
}

}  // namespace

void BuildFunctionMenu(QMenu& menu) {
    menu.setObjectName(QString::fromLatin1(kFunctionMenuName));
    for (const MenuItemInfo& info : MenuItems()) {
        QMenu& parent = info.Submenu.empty() ? menu : Submenu(menu, info.Submenu);
        QAction* action = parent.addAction(QString());
        action->setObjectName(Latin1(info.Name));
        action->setData(static_cast<int>(info.Item));
    }
}

void ShowFunctionItemsForSlot(QMenu& menu, int slot) { static_cast<void>(ShowItemsForSlot(menu, slot)); }

std::optional<MenuItem> FunctionItemOf(const QAction* action) {
    if (action == nullptr || action->menu() != nullptr) return std::nullopt;
    bool ok = false;
    const int value = action->data().toInt(&ok);
    if (!ok || value < 0 || value >= kMenuItemCount) return std::nullopt;
    return static_cast<MenuItem>(value);
}

}  // namespace quelvard
