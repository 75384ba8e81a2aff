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

// Every leaf action of menu and its sub-menus.
template <typename F>
void ForEachItem(QMenu& menu, F&& f) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            ForEachItem(*sub, f);
        else
            f(*action);
    }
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
    // Macros are chosen through the macro manager; their own sub-menu never shows.
    Submenu(menu, "Macro").menuAction()->setVisible(false);
}

void ShowFunctionItemsForSlot(QMenu& menu, int slot) {
    ForEachItem(menu, [slot](QAction& action) {
        if (const std::optional<MenuItem> item = FunctionItemOf(&action))
            action.setVisible(IsMenuItemVisibleForSlot(*item, slot));
    });
}

std::optional<MenuItem> FunctionItemOf(const QAction* action) {
    if (action == nullptr || action->menu() != nullptr) return std::nullopt;
    bool ok = false;
    const int value = action->data().toInt(&ok);
    if (!ok || value < 0 || value >= kMenuItemCount) return std::nullopt;
    return static_cast<MenuItem>(value);
}

}  // namespace quelvard
