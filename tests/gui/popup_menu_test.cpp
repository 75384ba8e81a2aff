// SPDX-License-Identifier: GPL-3.0-or-later
// The popup menus that open under a skin control, on the offscreen platform over the
// default skin set: where they open, how their items are measured, which function items a
// button is offered, what a click in them chooses, their captions and their colours.

#include <QApplication>
#include <QKeySequence>
#include <QStyleFactory>
#include <QTimer>

#include <functional>
#include <vector>

#include "core/utf_text.h"
#include "shell_fixture.h"
#include "skin/menu_colors.h"
#include "support/skin_fixture.h"
#include "ui/shell/menu_item_style.h"

namespace quelvard {
namespace {

// What a test saw of the popup that was open.
struct OpenMenu {
    QMenu* menu = nullptr;
    QRect geometry;
    std::vector<QString> visibleItems;  // object names, in order
    std::vector<QRect> itemRects;       // of the visible items
};

// Runs `open`, which opens a popup modally; while it is open, `whileOpen` sees it (then
// it is closed unless whileOpen chose an item). The popup is looked for at every turn of
// the event loop, as opening it may take several.
OpenMenu WithOpenMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& whileOpen = {}) {
    OpenMenu seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || seen.menu != nullptr) return;
        poll.stop();
        seen.menu = menu;
        seen.geometry = menu->geometry();
        for (QAction* action : menu->actions()) {
            if (!action->isVisible()) continue;
            seen.visibleItems.push_back(action->objectName());
            seen.itemRects.push_back(menu->actionGeometry(action));
        }
        if (whileOpen) whileOpen(*menu);
        if (menu->isVisible()) menu->close();
    });
    poll.start(0);
    open();
    poll.stop();
    return seen;
}

QMenu* Submenu(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions())
        if (action->objectName() == name) return action->menu();
    return nullptr;
}

QAction* Item(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name) return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = Item(*sub, name)) return found;
    }
    return nullptr;
}

class PopupMenuTest : public ShellWindowTest {
protected:
    PopupMenuTest() {
        // At the screen's corner: every menu fits below its control on the 800 x 600 screen
        // of the offscreen platform, so none is moved.
        form.move(0, 0);
        texts.ApplyLanguageCaptions(window.Captions(&menus), config.DpiIndicator);
        connected = true;
        window.ShowMainWindow(true, false);  // on the Button page
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    TSkin& ButtonPage() { return *window.PageSkin(kButtonPage); }
    // Where a control's point (x, y) of its surface is on the screen.
    QPoint OnScreen(const TSkin& skin, int x, int y) {
        return form.mapToGlobal(QPoint(skin.ImageLeft() + x, skin.ImageTop() + y));
    }
    // Checks the menu's placement and item sizes under a control with rectangle r.
    void ExpectMeasuredUnder(const OpenMenu& seen, const TSkin& skin, const TRect& r) {
        ASSERT_NE(seen.menu, nullptr);
        EXPECT_EQ(seen.geometry.topLeft(), OnScreen(skin, r.left + 1, r.bottom));
        // The menu ends where the control ends.
        EXPECT_EQ(seen.geometry.left() + seen.geometry.width(), OnScreen(skin, r.right, r.bottom).x());
        ASSERT_FALSE(seen.itemRects.empty());
        for (const QRect& item : seen.itemRects) {
            EXPECT_EQ(item.width(), r.Width() - 19);
            EXPECT_EQ(item.height(), 19);
        }
    }
};

TEST_F(PopupMenuTest, FunctionMenuIsMeasuredToItsButtonAndOpensBelowIt) {
    const TRect btn2 = ButtonPage().FindControl("Btn2")->Area.Rect;
    ASSERT_NE(btn2.Width(), 120);
    // The real row, then a narrower and a wider control at the same place: the same menu
    // measured anew each time.
    const TRect rects[] = {btn2, TRect{btn2.left, btn2.top, btn2.left + 120, btn2.bottom},
                           TRect{btn2.left + 10, btn2.top, btn2.left + 310, btn2.bottom}, btn2};
    for (const TRect& r : rects) {
        SCOPED_TRACE(r.Width());
        TSkinButton control("Btn2", THitArea{r});
        std::optional<MenuItem> chosen = MenuItem::KeyDisable;
        QRect editorItem;
        int editorWidth = 0;
        const OpenMenu seen = WithOpenMenu([&] { chosen = menus.ShowFunctionMenu(ButtonPage(), control, 1); },
                                           [&](QMenu& menu) {
                                               QMenu* editor = Submenu(menu, "Editor");
                                               ASSERT_NE(editor, nullptr);
                                               editorItem = editor->actionGeometry(editor->actions().front());
                                               editorWidth = editor->sizeHint().width();
                                           });
        EXPECT_EQ(seen.menu, &menus.FunctionMenu());
        ExpectMeasuredUnder(seen, ButtonPage(), r);
        // A sub-menu has the top level's width.
        EXPECT_EQ(editorItem.width(), r.Width() - 19);
        EXPECT_EQ(editorItem.height(), 19);
        EXPECT_EQ(editorWidth, seen.geometry.width());
        EXPECT_EQ(chosen, std::nullopt);  // closed without a choice
    }
}

// A control of 19 pixels or less would leave the items no width: the menu would show as an
// empty strip. Its items take the minimum width, and the menu still opens below the control.
TEST_F(PopupMenuTest, ANarrowControlsMenuShowsItsItemsAtTheMinimumWidth) {
    const TRect btn2 = ButtonPage().FindControl("Btn2")->Area.Rect;
    for (const int width : {19, 8, 1}) {
        SCOPED_TRACE(width);
        const TRect r{btn2.left, btn2.top, btn2.left + width, btn2.bottom};
        TSkinButton control("Btn2", THitArea{r});
        const OpenMenu seen = WithOpenMenu([&] { menus.ShowFunctionMenu(ButtonPage(), control, 1); });
        ASSERT_EQ(seen.menu, &menus.FunctionMenu());
        EXPECT_EQ(seen.geometry.topLeft(), OnScreen(ButtonPage(), r.left + 1, r.bottom));
        EXPECT_GT(seen.geometry.width(), kMinimumMenuItemWidth);
        ASSERT_FALSE(seen.itemRects.empty());
        for (const QRect& item : seen.itemRects) {
            EXPECT_EQ(item.width(), kMinimumMenuItemWidth);
            EXPECT_EQ(item.height(), 19);
        }
    }
}

TEST_F(PopupMenuTest, LanguageMenuOpensOnePixelRightOfItsControlAndIsMeasuredToIt) {
    TSkin& frame = *window.MainSkin();
    const TRect r = frame.FindControl("Language")->Area.Rect;
    const OpenMenu seen = WithOpenMenu([&] { ClickView(&form.FrameView(), Centre(r)); });
    EXPECT_EQ(seen.menu, &menus.LanguageMenu());
    EXPECT_EQ(seen.visibleItems, (std::vector<QString>{"LanguageEng", "LanguageChS", "LanguageChT"}));
    ExpectMeasuredUnder(seen, frame, r);
}

TEST_F(PopupMenuTest, EveryLanguageCaptionFitsItsItemUnderTheLanguageControl) {
    texts.ApplyLanguageCaptions(window.Captions(&menus), config.DpiIndicator);
    TSkin& frame = *window.MainSkin();
    const TRect r = frame.FindControl("Language")->Area.Rect;
    int checked = 0;
    WithOpenMenu([&] { ClickView(&form.FrameView(), Centre(r)); },
                 [&](QMenu& menu) {
                     const QFontMetrics metrics(menu.font());
                     for (QAction* action : menu.actions()) {
                         const QRect caption = MenuItemStyle::CaptionRect(menu.actionGeometry(action), false);
                         EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
                         EXPECT_LE(metrics.horizontalAdvance(action->text()), caption.width())
                             << action->text().toStdString() << " in an item of " << caption.width() << " px";
                         ++checked;
                     }
                 });
    EXPECT_EQ(checked, 3);
}

TEST_F(PopupMenuTest, AClickInTheLanguageMenuChoosesThatLanguage) {
    std::vector<int> chosen;
    menus.OnLanguage = [&](int number) { chosen.push_back(number); };
    const TRect r = window.MainSkin()->FindControl("Language")->Area.Rect;
    WithOpenMenu([&] { ClickView(&form.FrameView(), Centre(r)); },
                 [&](QMenu& menu) {
                     QAction* simplified = Item(menu, "LanguageChS");
                     ASSERT_NE(simplified, nullptr);
                     QTest::mouseMove(&menu, menu.actionGeometry(simplified).center());
                     QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(simplified).center());
                 });
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(menus.LanguageMenu().isVisible());
}

TEST_F(PopupMenuTest, SeparatorsKeepTheHeightTheStyleGivesThem) {
    MenuItemStyle style;
    style.SetItemSize(MenuItemSizeFor(TRect{0, 0, 120, 20}));
    QMenu measured, plain;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    plain.setStyle(fusion.get());
    for (QMenu* menu : {&measured, &plain}) {
        menu->addAction(QStringLiteral("First"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Second"));
    }
    style.Apply(measured);
    QAction* separator = measured.actions()[1];
    ASSERT_TRUE(separator->isSeparator());
    const int ownHeight = plain.actionGeometry(plain.actions()[1]).height();
    ASSERT_NE(ownHeight, 19);  // else this would show nothing
    EXPECT_EQ(measured.actionGeometry(separator).height(), ownHeight);
    EXPECT_EQ(measured.actionGeometry(separator).width(), 101);
    EXPECT_EQ(measured.actionGeometry(measured.actions()[2]).height(), 19);
}

TEST_F(PopupMenuTest, EachButtonIsOfferedItsOwnFunctionsInMenuOrder) {
    const std::vector<QString> common = {"MacroManagement", "MouseBtnLeft",   "MouseBtnRight", "MouseBtnMid",
                                         "MouseBtn5F",      "MouseBtn4B",     "MouseBtnLDBClick", "HotKey",
                                         "KeyboardRepeat",  "MouseBtnRepeat", "Editor",        "MultiMedia",
                                         "Window"};
    // The items only one button gets, by slot.
    const std::pair<int, QString> own[] = {{12, "DpiCycle"}, {4, "DpiInc"}, {3, "DpiDec"}, {9, "FireKey"}};
    for (int slot = 0; slot < kButtonCount; ++slot) {
        SCOPED_TRACE(slot);
        std::vector<QString> expected = common;
        for (const auto& [owner, name] : own)
            if (owner == slot) expected.push_back(name);
        expected.push_back("KeyDisable");
        TSkinButton& control = *ButtonPage().FindControl("Btn" + std::to_string(slot + 1));
        const OpenMenu seen = WithOpenMenu([&] { menus.ShowFunctionMenu(ButtonPage(), control, slot); });
        EXPECT_EQ(seen.visibleItems, expected);
    }
    // The sub-menus hold their items; the macro selection is never offered.
    QMenu* editor = Submenu(menus.FunctionMenu(), "Editor");
    QMenu* window = Submenu(menus.FunctionMenu(), "Window");
    QMenu* macro = Submenu(menus.FunctionMenu(), "Macro");
    ASSERT_TRUE(editor && window && macro);
    EXPECT_EQ(editor->actions().size(), 14);
    EXPECT_EQ(Submenu(menus.FunctionMenu(), "MultiMedia")->actions().size(), 8);
    EXPECT_EQ(window->actions().size(), 11);
    EXPECT_EQ(window->actions().front()->objectName(), "MyComputer");
    EXPECT_EQ(window->actions().back()->objectName(), "Execute");
    EXPECT_FALSE(macro->menuAction()->isVisible());
    EXPECT_EQ(macro->actions().front()->objectName(), "MacroSelect");
}

struct ClickCase {
    int slot;
    std::vector<QString> path;  // sub-menu names, then the item
    MenuItem chosen;
};

TEST_F(PopupMenuTest, AClickOnAnItemIsTheChoice) {
    const ClickCase cases[] = {
        {1, {"MouseBtnLeft"}, MenuItem::MouseBtnLeft},
        {4, {"DpiInc"}, MenuItem::DpiInc},
        {2, {"Editor", "Paste"}, MenuItem::Paste},
        {6, {"Window", "Execute"}, MenuItem::Execute},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.path.back().toStdString());
        TSkinButton& control = *ButtonPage().FindControl("Btn" + std::to_string(c.slot + 1));
        std::optional<MenuItem> chosen;
        // Clicks through the path: each sub-menu opens at the click on its item.
        std::function<void(QMenu&, std::size_t)> clickFrom = [&](QMenu& menu, std::size_t step) {
            QAction* action = nullptr;
            for (QAction* a : menu.actions())
                if (a->objectName() == c.path[step]) action = a;
            ASSERT_NE(action, nullptr);
            QTest::mouseMove(&menu, menu.actionGeometry(action).center());
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            if (step + 1 < c.path.size()) {
                QMenu* sub = action->menu();
                ASSERT_NE(sub, nullptr);
                ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }));
                clickFrom(*sub, step + 1);
            }
        };
        WithOpenMenu([&] { chosen = menus.ShowFunctionMenu(ButtonPage(), control, c.slot); },
                     [&](QMenu& menu) { clickFrom(menu, 0); });
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_FALSE(menus.FunctionMenu().isVisible());
    }
}

TEST_F(PopupMenuTest, ChoosingInTheMenuUnderAButtonAssignsItsFunction) {
    const TSkinButton& btn2 = *ButtonPage().FindControl("Btn2");
    auto* view = dynamic_cast<SkinView*>(form.Surfaces(&painter).Pages[kButtonPage]);
    ASSERT_NE(view, nullptr);
    WithOpenMenu([&] { ClickView(view, Centre(btn2.Area.Rect)); },
                 [&](QMenu& menu) {
                     QAction* copy = Item(menu, "Copy");
                     ASSERT_NE(copy, nullptr);
                     // Keyboard: into the "Editor" sub-menu, where "Copy" comes first.
                     menu.setActiveAction(Submenu(menu, "Editor")->menuAction());
                     QTest::keyClick(&menu, Qt::Key_Right);
                     QMenu* editor = Submenu(menu, "Editor");
                     ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isVisible(); }));
                     QTest::keyClick(editor, Qt::Key_Return);
                 });
    EXPECT_EQ(store.Current().Buttons[1].Function.NameIndex, CatalogueRecord(MenuItem::Copy).NameIndex);
    EXPECT_EQ(Utf16ToUtf8(btn2.Caption), "Copy");
}

TEST_F(PopupMenuTest, CaptionsFollowTheLanguage) {
    struct Expected {
        const char* item;
        int text;
    };
    // Items, sub-menus and the hidden macro selection alike.
    const Expected expected[] = {{"MouseBtnLeft", 13}, {"Editor", 11}, {"Copy", 36}, {"MultiMedia", 8},
                                 {"VolInc", 28},       {"Window", 12},  {"Execute", 53}, {"Macro", 7},
                                 {"MacroSelect", 55},  {"DpiInc", 31},  {"KeyDisable", 56}};
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        if (language == 1) {
            ASSERT_TRUE(texts.SetLanguage(1, window.Captions(&menus), config.DpiIndicator));
        }
        for (const Expected& e : expected) {
            QAction* action = Item(menus.FunctionMenu(), e.item);
            ASSERT_NE(action, nullptr) << e.item;
            EXPECT_EQ(action->text().toStdU16String(), texts.LocalText(e.text)) << e.item;
        }
        // No item of the menu is left without its caption (they are made without one).
        std::function<void(QMenu&)> check = [&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
                if (QMenu* sub = action->menu()) check(*sub);
            }
        };
        check(menus.FunctionMenu());
    }
    EXPECT_EQ(Item(menus.FunctionMenu(), "Copy")->text(), QString::fromUtf16(u"复制"));
    EXPECT_EQ(Item(menus.LanguageMenu(), "LanguageEng")->text(), "English");
}

TEST_F(PopupMenuTest, AnAmpersandInACaptionIsShownAndMakesNoAccessKey) {
    menus.SetMenuItemCaption("Copy", u"Copy & Paste");
    menus.SetMenuItemCaption("Editor", u"&Edit");
    QAction* copy = Item(menus.FunctionMenu(), "Copy");
    QAction* editor = Submenu(menus.FunctionMenu(), "Editor")->menuAction();
    EXPECT_EQ(copy->iconText(), "Copy & Paste");
    EXPECT_EQ(editor->iconText(), "&Edit");
    EXPECT_TRUE(QKeySequence::mnemonic(copy->text()).isEmpty());
    EXPECT_TRUE(QKeySequence::mnemonic(editor->text()).isEmpty());
}

TEST_F(PopupMenuTest, MenusWearTheSkinsDarkLookWithItsAccentOnTheHighlightedItem) {
    TSkinButton& control = *ButtonPage().FindControl("Btn2");
    QImage picture;
    QRect first, second;
    WithOpenMenu([&] { menus.ShowFunctionMenu(ButtonPage(), control, 1); },
                 [&](QMenu& menu) {
                     const QList<QAction*> items = menu.actions();
                     menu.setActiveAction(items[0]);
                     first = menu.actionGeometry(items[0]);
                     second = menu.actionGeometry(items[1]);
                     picture = menu.grab().toImage();
                 });
    ASSERT_FALSE(picture.isNull());
    // Right of the text, inside each item.
    const QColor highlighted = picture.pixelColor(first.right() - 4, first.center().y());
    const QColor plain = picture.pixelColor(second.right() - 4, second.center().y());
    EXPECT_LT(plain.lightness(), 60) << plain.name().toStdString();
    EXPECT_GT(highlighted.red(), highlighted.green() + 60) << highlighted.name().toStdString();
    EXPECT_GT(highlighted.red(), highlighted.blue() + 60) << highlighted.name().toStdString();
    // The text is light on the dark ground.
    int lightPixels = 0;
    for (int x = second.left(); x < second.right(); ++x) {
        for (int y = second.top(); y < second.bottom(); ++y) {
            if (picture.pixelColor(x, y).lightness() > 180) ++lightPixels;
        }
    }
    EXPECT_GT(lightPixels, 10);
}

// What a menu shows: the colour of a plain item's ground, of the highlighted (first) item's
// ground, and how many of the plain item's pixels are far from its ground (its caption).
struct ShownColours {
    QColor ground, highlighted;
    int captionPixels = 0;
};

ShownColours ShownUnder(QtMenus& menus, TSkin& skin, TSkinButton& control) {
    ShownColours shown;
    QImage picture;
    QRect first, second;
    WithOpenMenu([&] { menus.ShowFunctionMenu(skin, control, 1); },
                 [&](QMenu& menu) {
                     const QList<QAction*> items = menu.actions();
                     menu.setActiveAction(items[0]);
                     first = menu.actionGeometry(items[0]);
                     second = menu.actionGeometry(items[1]);
                     picture = menu.grab().toImage();
                 });
    if (picture.isNull()) return shown;
    // Right of the text, inside each item.
    shown.highlighted = picture.pixelColor(first.right() - 4, first.center().y());
    shown.ground = picture.pixelColor(second.right() - 4, second.center().y());
    for (int x = second.left(); x < second.right(); ++x)
        for (int y = second.top(); y < second.bottom(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.lightness() - shown.ground.lightness()) > 100) ++shown.captionPixels;
        }
    return shown;
}

QColor QColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A second skin set of other colours: a light ground, a green hover bar. Its menus wear
// its colours, the default set's menus the default set's, whichever opened before.
TEST_F(PopupMenuTest, MenusTakeTheirColoursFromTheSkinOfTheirControl) {
    testing::SkinFolder other;
    const std::uint32_t ground = PixelFromRgb(0xF4, 0xEE, 0xDC), bar = PixelFromRgb(0x1E, 0x9E, 0x46);
    TBitmap normal(300, 60, ground), over(300, 60, ground);
    for (int y = 10; y < 34; ++y) {
        normal.SetPixel(10, y, PixelFromRgb(0x80, 0x80, 0x80));  // a border line
        for (int x = 10; x < 16; ++x) over.SetPixel(x, y, bar);  // the hover's bar
    }
    other.WriteBitmap("n.bmp", normal);
    other.WriteBitmap("o.bmp", over);
    other.WriteText("s.ini", "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\n[BUTTONPOS]\na=Other,10,10,200,24\n");
    TSkin light(other.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    TSkinButton& otherControl = *light.FindControl("Other");
    TSkinButton& btn2 = *ButtonPage().FindControl("Btn2");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ShownColours shownLight = ShownUnder(menus, light, otherControl);
        EXPECT_EQ(shownLight.ground, QColor(0xF4, 0xEE, 0xDC)) << shownLight.ground.name().toStdString();
        EXPECT_EQ(shownLight.highlighted, QColor(0x1E, 0x9E, 0x46)) << shownLight.highlighted.name().toStdString();
        EXPECT_GT(shownLight.captionPixels, 10);  // dark text on the light ground

        const MenuColors skinColours = MenuColorsFor(ButtonPage(), btn2);
        const ShownColours shownDefault = ShownUnder(menus, ButtonPage(), btn2);
        EXPECT_EQ(shownDefault.ground, QColorOf(skinColours.Background)) << shownDefault.ground.name().toStdString();
        EXPECT_EQ(shownDefault.highlighted, QColorOf(skinColours.Highlight))
            << shownDefault.highlighted.name().toStdString();
        EXPECT_GT(shownDefault.captionPixels, 10);
        EXPECT_NE(shownDefault.ground, shownLight.ground);
    }
}

}  // namespace
}  // namespace quelvard
