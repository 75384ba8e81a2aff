// SPDX-License-Identifier: GPL-3.0-or-later
// The macro manager's widgets: the event menu, the new macro's name box, and the macro list,
// which mirrors the library (MacroListObserver). What they do is AssignmentDialogModel's
// (macro_manager_handlers.cpp).

#include <QAction>

#include "platform/qt/guarded_call.h"
#include "ui/dialogs/macro_event_menu.h"
#include "ui/shell/qt_assignment_dialog.h"
#include "ui/shell/qt_text.h"

namespace quelvard {
namespace {

constexpr const char* kEventListControl = "BUTTON_List_key_sequence";

QAction* Item(QMenu& menu, const QString& name) { return menu.findChild<QAction*>(name); }

}  // namespace

void QtAssignmentDialog::BuildEventMenu() {
    eventMenu_.setObjectName(QStringLiteral("TntPopupMenuMacroEdit"));
    for (const EventMenuItem& entry : kEventMenuItems) {
        const QString name = QString::fromLatin1(entry.Name);
        if (name == QLatin1String("InsertMouseEvent")) {
            QMenu* mouse = eventMenu_.addMenu(QString());
            mouse->menuAction()->setObjectName(name);
            for (const EventMenuMouseButton& button : kEventMenuMouseButtons) {
                QMenu* sub = mouse->addMenu(QString());
                sub->menuAction()->setObjectName(QString::fromLatin1(button.Name));
                for (const EventMenuMouseAction& action : kEventMenuMouseActions) {
                    QAction* item = sub->addAction(QString());
                    item->setObjectName(QString::fromLatin1(button.Name) + QString::fromLatin1(action.Suffix));
                    item->setParent(&eventMenu_);  // found by name from the menu
                }
            }
            continue;
        }
        eventMenu_.addAction(QString())->setObjectName(name);
    }
    // Sub-menu actions are children of their menus; make them all findable from the top.
    for (QMenu* sub : eventMenu_.findChildren<QMenu*>()) sub->menuAction()->setParent(&eventMenu_);
}

void QtAssignmentDialog::SetEventMenuCaptions() {
    const auto caption = [this](int text) { return ToQString(texts_.LocalText(text)).replace('&', QStringLiteral("&&")); };
    for (const EventMenuItem& entry : kEventMenuItems)
        if (QAction* item = Item(eventMenu_, QString::fromLatin1(entry.Name))) item->setText(caption(entry.Text));
    for (const EventMenuMouseButton& button : kEventMenuMouseButtons) {
        if (QAction* sub = Item(eventMenu_, QString::fromLatin1(button.Name))) sub->setText(caption(button.Text));
        for (const EventMenuMouseAction& action : kEventMenuMouseActions)
            if (QAction* item = Item(eventMenu_, QString::fromLatin1(button.Name) + QString::fromLatin1(action.Suffix)))
                item->setText(caption(action.Text));
    }
}

// Opens at the right press on the event list (eventMenuAt_).
std::string QtAssignmentDialog::OpenEventMenu(bool insertions) {
    if (!menus_.At) return {};
    for (const char* name : kEventMenuInsertions) Item(eventMenu_, QString::fromLatin1(name))->setVisible(insertions);
    for (const char* name : kEventMenuHidden) Item(eventMenu_, QString::fromLatin1(name))->setVisible(false);
    // Measured and coloured as the menus under the skin's controls: items 19 pixels high
    // and as wide as the last of those menus stored (the event list's control gives the
    // width before any), in the colours of the list's control.
    TSkin* skin = model_->Skin();
    const TSkinButton* list = skin != nullptr ? skin->FindControl(kEventListControl) : nullptr;
    if (MenuItemStyle::ItemSize().width <= 0 && list != nullptr) MenuItemStyle::SetItemSize(MenuItemSizeFor(list->Area.Rect));
    if (list != nullptr) menuStyle_.SetColors(MenuColorsFor(*skin, *list));
    menuStyle_.Apply(eventMenu_);
    MenuItemStyle::Remeasure(eventMenu_);
    const QAction* item = menus_.At(eventMenu_, eventMenuAt_);
    return item != nullptr ? item->objectName().toStdString() : std::string();
}

// The name box.

void QtAssignmentDialog::StartNameEntry(int index) {
    QListWidgetItem* item = macroList_->item(index);
    if (item == nullptr) return;
    macroList_->scrollToItem(item);
    const QRect row = macroList_->visualItemRect(item);
    nameEdit_->setGeometry(row.translated(macroList_->viewport()->mapTo(window_, QPoint(0, 0))));
    nameEdit_->show();
    nameEdit_->raise();
    nameEdit_->setFocus();
}

bool QtAssignmentDialog::NameEntryKey(int key) {
    // Keys reach the box only while it is shown: a hidden one takes no part in the dialog.
    if (!nameEdit_->isVisible()) return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape) return false;
    model_->NameEntryEnded(enter, ToU16(nameEdit_->text()));
    return true;
}

void QtAssignmentDialog::EndNameEntry() {
    macroList_->setFocus();
    nameEdit_->hide();
}

bool QtAssignmentDialog::NameEntryOpen() const { return nameEdit_->isVisible(); }

int QtAssignmentDialog::MacroListCount() const { return macroList_->count(); }

// MacroListObserver: the macro list follows the library.

void QtAssignmentDialog::MacroListReset(const std::vector<std::u16string>& names) {
    listUpdating_ = true;
    macroList_->clear();
    for (const std::u16string& name : names) macroList_->addItem(ToQString(name));
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroItemAdded(int index, const std::u16string& name) {
    listUpdating_ = true;
    macroList_->insertItem(index, ToQString(name));
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroItemChanged(int index, const std::u16string& name) {
    if (QListWidgetItem* item = macroList_->item(index)) item->setText(ToQString(name));
}

void QtAssignmentDialog::MacroItemDeleted(int index) {
    listUpdating_ = true;
    delete macroList_->takeItem(index);
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroSelectionChanged(int index) {
    listUpdating_ = true;
    // Through the view, which then leaves the current row as it is when the list takes
    // the keyboard: else the first macro would become current, a choice nobody made.
    macroList_->setCurrentIndex(macroList_->model()->index(index, 0));
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroNameShown(const std::u16string& name) { nameEdit_->setText(ToQString(name)); }

}  // namespace quelvard
