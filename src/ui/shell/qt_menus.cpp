#include "ui/shell/qt_menus.h"

#include "ui/i18n/caption_tables.h"

namespace quelvard {
namespace {

QString FromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtMenus::QtMenus(QWidget* form) : form_(form), language_(form), tray_(form) {
    for (int number = 0; number < 3; ++number) {
        QAction* item = language_.addAction(QString());
        item->setObjectName(QString::fromLatin1(kLanguageMenuItems[number].data(),
                                                static_cast<qsizetype>(kLanguageMenuItems[number].size())));
        QObject::connect(item, &QAction::triggered, [this, number] {
            if (OnLanguage) OnLanguage(number);
        });
    }
    config_ = tray_.addAction(QStringLiteral("Config"));
    config_->setObjectName(QStringLiteral("Config"));
    tray_.addSeparator();
    exit_ = tray_.addAction(QStringLiteral("Exit"));
    exit_->setObjectName(QStringLiteral("Exit"));
}

void QtMenus::ShowControlMenu(PopupMenuId menu, TSkin& skin, TSkinButton& control) {
    if (menu != PopupMenuId::Language) return;  // the function menu belongs to the Button page
    const TRect r = control.Area.Rect;
    const QPoint below = form_->mapToGlobal(QPoint(skin.ImageLeft() + r.left, skin.ImageTop() + r.bottom));
    language_.exec(below);
}

void QtMenus::SetMenuItemCaption(std::string_view item, std::u16string_view caption) {
    const QString name = QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
    for (QMenu* menu : {&language_, &tray_})
        for (QAction* action : menu->actions())
            if (action->objectName() == name) action->setText(FromUtf16(caption));
}

}  // namespace quelvard
