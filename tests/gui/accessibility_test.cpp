// SPDX-License-Identifier: GPL-3.0-or-later
// The main window for assistive technology and the keyboard, on the offscreen platform over
// the default skin set: the controls as children of their surfaces (names, roles, states,
// values), the Button page's rows, only the page in front reachable, interfaces held across
// a rebuild of the skins, and keys that do what the equivalent clicks do.

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/qt/skin_view.h"
#include "shell_fixture.h"
#include "ui/i18n/app_version.h"
#include "ui/main_window/key_sequence_text.h"

namespace quelvard {
namespace {

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child != nullptr && child->text(QAccessible::Name) == name) return child;
    }
    return nullptr;
}

// The position of the popup menu that `open` shows modally (it is closed at once), or a
// null rectangle when none opened.
QRect MenuOpenedBy(const std::function<void()>& open) {
    QRect seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) return;
        poll.stop();
        seen = popup->geometry();
        popup->close();
    });
    poll.start(0);
    open();
    poll.stop();
    return seen;
}

class AccessibilityTest : public ShellWindowTest {
protected:
    AccessibilityTest()
        : ShellWindowTest(
              [this](bool save) {
                  syncs.push_back(std::string(reinterpret_cast<const char*>(&store.Current()), sizeof(TProfile)) +
                                  (save ? "+save" : ""));
                  return true;
              },
              [this] { return connected; }) {
        form.move(0, 0);
        texts.ApplyLanguageCaptions(window.Captions(&menus), config.DpiIndicator);
        connected = true;
        window.ShowMainWindow(true, false);  // on the Button page
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        startProfile = store.CurrentProfileIndex;
    }
    SkinView* Frame() { return &form.FrameView(); }
    SkinView* Page(int page) {
        return dynamic_cast<SkinView*>(form.Surfaces(&painter).Pages[static_cast<std::size_t>(page)]);
    }
    // The window active again (a menu or a box may have taken the activation).
    void Activate() {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The offscreen platform leaves a closed popup menu as the widgets' active window.
        QApplication::setActiveWindow(&form);
    }
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    // A left click on control of the surface on view, or else of the frame.
    void Click(SkinView* view, TSkin& skin, const char* control) {
        if (const TSkinButton* c = skin.FindControl(control)) {
            ClickView(view, Centre(c->Area.Rect));
            return;
        }
        const TSkinButton* c = window.MainSkin()->FindControl(control);
        ASSERT_NE(c, nullptr) << control;
        ClickView(Frame(), Centre(c->Area.Rect));
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }
    // Tabs from the first control of view until skin's focus mark is on control.
    void TabTo(SkinView* view, TSkin& skin, const char* control) {
        Activate();
        view->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80 && (skin.FocusedControl() == nullptr || skin.FocusedControl()->Name != control); ++i)
            Key(Qt::Key_Tab);
        ASSERT_TRUE(skin.FocusedControl() != nullptr && skin.FocusedControl()->Name == control) << control;
        ASSERT_TRUE(view->hasFocus());
    }
    // What a click or key changed: the current profile, the writes to the mouse, the page
    // in front and whether the window shows.
    std::string Outcome() {
        std::string s(reinterpret_cast<const char*>(&store.Current()), sizeof(TProfile));
        for (const std::string& sync : syncs) s += "|sync " + sync;
        return s + "|page " + std::to_string(window.CurrentPage()) + (form.isVisible() ? "|shown" : "|hidden");
    }
    // Back to the state before: profiles from their files, the Button page, shown.
    void Revert() {
        syncs.clear();
        ASSERT_TRUE(store.LoadProfiles(-1).Ok());
        window.SelectProfile(startProfile);
        window.ShowPage(kButtonPage);
        window.ShowMainWindow(true, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    std::vector<std::string> syncs;
    int startProfile = 0;
};

TEST_F(AccessibilityTest, TheFramesControlsAreChildrenWithRoleNameAndState) {
    window.MainSkin()->SetProgress("Battery", 0, 200, 74, 0, true, false);
    QAccessibleInterface* frame = Of(Frame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Pane);
    struct Expected {
        const char* name;
        QAccessible::Role role;
        bool checked;  // checked (check boxes, radios) or selected (page tabs)
    };
    const Expected expected[] = {
        {"Home Base", QAccessible::PageTab, false},       {"Button Setting", QAccessible::PageTab, true},
        {"DPI / LIGHT", QAccessible::PageTab, false},     {"Minimise", QAccessible::PushButton, false},
        {"Close", QAccessible::PushButton, false},        {"PROFILE 1", QAccessible::RadioButton, true},
        {"PROFILE 2", QAccessible::RadioButton, false},   {"Battery", QAccessible::ProgressBar, false},
        {"Language: English", QAccessible::ButtonMenu, false}, {"OK", QAccessible::PushButton, false},
        {"Website", QAccessible::PushButton, false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        QAccessibleInterface* child = ChildNamed(frame, QString::fromUtf8(e.name));
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->isValid());
        EXPECT_EQ(child->role(), e.role);
        EXPECT_EQ(child->parent(), frame);
        EXPECT_EQ(frame->indexOfChild(child) >= 0, true);
        const QAccessible::State state = child->state();
        EXPECT_EQ(e.role == QAccessible::PageTab ? bool(state.selected) : bool(state.checked), e.checked);
        EXPECT_FALSE(state.disabled);
        EXPECT_TRUE(Frame()->rect().translated(Frame()->mapToGlobal(QPoint(0, 0))).contains(child->rect()));
    }
    // The battery reads as its percentage.
    QAccessibleInterface* battery = ChildNamed(frame, QStringLiteral("Battery"));
    ASSERT_NE(battery->valueInterface(), nullptr);
    EXPECT_EQ(battery->valueInterface()->currentValue().toInt(), 37);
    EXPECT_EQ(battery->text(QAccessible::Value), QStringLiteral("37%"));
    // Artwork-only and decoration controls are not there; labels read as text.
    EXPECT_EQ(ChildNamed(frame, QString()), nullptr) << "a control without a name";
    QAccessibleInterface* version = ChildNamed(frame, QStringLiteral("VERSION: ") + Q(ApplicationVersion()));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->role(), QAccessible::StaticText);
    // The page tabs' press shows the page, as their click does.
    QAccessibleInterface* dpiTab = ChildNamed(frame, QStringLiteral("DPI / LIGHT"));
    ASSERT_TRUE(dpiTab->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    dpiTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window.CurrentPage(), kDpiPage);
    EXPECT_TRUE(dpiTab->state().selected);
}

TEST_F(AccessibilityTest, TheButtonPagesRowsReadAsTheButtonAndItsFunction) {
    QAccessibleInterface* page = Of(Page(kButtonPage));
    ASSERT_NE(page, nullptr);
    for (int j = 1; j <= kButtonCount; ++j) {
        SCOPED_TRACE(j);
        const QString expected = QStringLiteral("Button %1: ").arg(j) + Q(ButtonCaption(store.Current().Buttons[j - 1], texts));
        QAccessibleInterface* row = ChildNamed(page, expected);
        ASSERT_NE(row, nullptr) << expected.toStdString();
        EXPECT_EQ(row->role(), QAccessible::ButtonMenu);
        EXPECT_TRUE(row->state().hasPopup);
    }
    // The factory's second button is the right click.
    EXPECT_NE(ChildNamed(page, QStringLiteral("Button 2: Right Click")), nullptr);
    EXPECT_NE(ChildNamed(page, QStringLiteral("Light colour")), nullptr);
}

TEST_F(AccessibilityTest, OnlyThePageInFrontCanBeReached) {
    for (int shown : {kAdvPage, kDpiPage, kHomePage, kButtonPage}) {
        SCOPED_TRACE(shown);
        window.ShowPage(shown);
        int reachable = 0;
        QAccessibleInterface* top = Of(&form);
        for (int i = 0; i < top->childCount(); ++i) {
            QAccessibleInterface* child = top->child(i);
            if (child->role() == QAccessible::Pane && !child->state().invisible) ++reachable;
        }
        EXPECT_EQ(reachable, 2) << "the frame and the page in front";
        for (int page = 0; page < kPageCount; ++page) EXPECT_EQ(Page(page)->isVisible(), page == shown) << page;
    }
    // Tab from the frame's last control goes into the page in front.
    window.ShowPage(kAdvPage);
    TabTo(Frame(), *window.MainSkin(), "BUTTON_APPLY");  // the frame's last control
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Page(kAdvPage)->hasFocus());
    EXPECT_NE(window.PageSkin(kAdvPage)->FocusedControl(), nullptr);
}

TEST_F(AccessibilityTest, PageKeysTakeTheKeyboardToTheNewPagesTabAndNeverIntoAHiddenPage) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;  // in front afterwards
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, kAdvPage},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kButtonPage},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kHomePage},
        {Qt::Key_Tab, Qt::ControlModifier, kButtonPage},
    };
    TabTo(Page(kButtonPage), *window.PageSkin(kButtonPage), "Btn1");  // the keyboard on a page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Key(c.key, c.mods);
        ASSERT_EQ(window.CurrentPage(), c.page);
        EXPECT_TRUE(Frame()->hasFocus());
        const TSkinButton* focused = window.MainSkin()->FocusedControl();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Name, kPageTabs[static_cast<std::size_t>(c.page)]);
        EXPECT_TRUE(window.MainSkin()->FocusMarkShown());
        // Twice round the window: Tab reaches the page in front and nothing hidden.
        bool reachedPage = false;
        for (int i = 0; i < 80; ++i) {
            Key(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            ASSERT_TRUE(focus->isVisible()) << "Tab " << i + 1 << " went to a hidden surface";
            reachedPage = reachedPage || focus == Page(c.page);
            for (int other = 0; other < kPageCount; ++other)
                ASSERT_FALSE(other != c.page && window.PageSkin(other)->FocusMarkShown()) << other;
        }
        EXPECT_TRUE(reachedPage);
    }
    // A click on a page tab while a page has the keyboard: the keyboard leaves the page
    // that goes behind.
    TabTo(Page(kButtonPage), *window.PageSkin(kButtonPage), "Btn1");
    Click(Frame(), *window.MainSkin(), kPageTabs[kAdvPage]);
    ASSERT_EQ(window.CurrentPage(), kAdvPage);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    EXPECT_FALSE(window.PageSkin(kButtonPage)->FocusMarkShown());
}

TEST_F(AccessibilityTest, AnInterfaceHeldAcrossARebuildIsInvalidAndDoesNothing) {
    QAccessibleInterface* ok = ChildNamed(Of(Frame()), QStringLiteral("OK"));
    QAccessibleInterface* close = ChildNamed(Of(Frame()), QStringLiteral("Close"));
    ASSERT_TRUE(ok && close);
    // A language change keeps the skins: the same interface speaks the new language.
    window.ChooseLanguage(1, &menus);
    EXPECT_TRUE(close->isValid());
    EXPECT_EQ(close->text(QAccessible::Name), QString::fromUtf16(u"关闭"));
    ASSERT_TRUE(window.BuildMainWindow());
    for (QAccessibleInterface* held : {ok, close}) {
        EXPECT_FALSE(held->isValid());
        EXPECT_TRUE(held->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(held->role(), QAccessible::NoRole);
        EXPECT_TRUE(held->state().invalid);
        EXPECT_EQ(held->parent(), nullptr);
        held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_TRUE(syncs.empty()) << "the held OK pressed the new skin's";
    EXPECT_TRUE(form.isVisible());
    QAccessibleInterface* fresh = ChildNamed(Of(Frame()), QString::fromUtf16(u"关闭"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, close);
    window.DestroySkins();
    EXPECT_FALSE(fresh->isValid());
    EXPECT_EQ(Of(Frame())->childCount(), 0);
    EXPECT_EQ(fresh->rect(), QRect());
}

// A key against the equivalent click, each from the same start.
struct KeyCase {
    const char* what;
    int page;             // the surface: a page, or -1 for the frame
    const char* focusOn;  // Tab to this control first
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    const char* click;    // the control clicked instead
};

class KeysLikeClicks : public AccessibilityTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysLikeClicks, ChangeTheProfileAndWriteTheMouseAlike) {
    const KeyCase& c = GetParam();
    const std::string before = Outcome();
    const int page = c.page < 0 ? kButtonPage : c.page;
    window.ShowPage(page);
    SkinView* view = c.page < 0 ? Frame() : Page(c.page);
    TSkin& skin = c.page < 0 ? *window.MainSkin() : *window.PageSkin(c.page);
    Click(view, skin, c.click);
    const std::string clicked = Outcome();
    EXPECT_NE(clicked, before) << "the click changed nothing: a bad case";

    Revert();
    window.ShowPage(page);
    TabTo(view, skin, c.focusOn);
    for (const auto& [key, mods] : c.keys) Key(key, mods);
    // (Not printed: the profile is 2289 bytes.)
    EXPECT_TRUE(Outcome() == clicked) << c.what << ": " << syncs.size() << " writes, page " << window.CurrentPage()
                                      << (form.isVisible() ? ", shown" : ", hidden");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysLikeClicks,
    ::testing::Values(
        KeyCase{"space on a profile tab", -1, "Profile3", {{Qt::Key_Space, {}}}, "Profile3"},
        KeyCase{"arrow through the report rates", kAdvPage, "250Hz", {{Qt::Key_Right, {}}}, "500Hz"},
        KeyCase{"space on a check box", kAdvPage, "Enhance pointer precision", {{Qt::Key_Space, {}}},
                "Enhance pointer precision"},
        KeyCase{"enter on the apply button", -1, "BUTTON_APPLY", {{Qt::Key_Return, {}}}, "BUTTON_APPLY"},
        KeyCase{"ctrl+tab to the next page", -1, "Profile1", {{Qt::Key_Tab, Qt::ControlModifier}}, "ADV Page"},
        KeyCase{"ctrl+shift+tab to the previous page", -1, "Profile1",
                {{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}}, "Home Page"},
        KeyCase{"escape hides the window", kButtonPage, "Btn1", {{Qt::Key_Escape, {}}}, "BUTTON_CANCEL"},
        KeyCase{"arrow on a DPI stage radio", kDpiPage, "Mode1", {{Qt::Key_Right, {}}}, "Mode2"}));

TEST_F(AccessibilityTest, SpinBoxesAndSlidersStepLikeTheirArrowsAndTrack) {
    TSkin& adv = *window.PageSkin(kAdvPage);
    window.ShowPage(kAdvPage);
    // The spin box's up arrow: its upper right corner.
    const TRect spin = adv.FindControl("Spin Pointer Speed")->SpinUpArea.Rect;
    ClickView(Page(kAdvPage), Centre(spin));
    const std::string clicked = Outcome();
    const int value = adv.FindControl("Spin Pointer Speed")->SpinValue;
    Revert();
    window.ShowPage(kAdvPage);
    TabTo(Page(kAdvPage), adv, "Spin Pointer Speed");
    Key(Qt::Key_Up);
    EXPECT_EQ(adv.FindControl("Spin Pointer Speed")->SpinValue, value);
    EXPECT_TRUE(Outcome() == clicked);
    // Assistive technology's increase on the slider moves it one step, as the Right key.
    QAccessibleInterface* slider = nullptr;
    QAccessibleInterface* page = Of(Page(kAdvPage));
    for (int i = 0; i < page->childCount(); ++i)
        if (page->child(i)->role() == QAccessible::Slider) slider = slider ? slider : page->child(i);
    ASSERT_NE(slider, nullptr);
    const int before = slider->valueInterface()->currentValue().toInt();
    slider->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), before + 1);
    slider->valueInterface()->setCurrentValue(before - 1);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), before - 1);
}

TEST_F(AccessibilityTest, TheFunctionMenuOpensFromTheKeyboardWhereTheClickOpensIt) {
    TSkin& buttons = *window.PageSkin(kButtonPage);
    const QRect clicked = MenuOpenedBy([&] { Click(Page(kButtonPage), buttons, "Btn2"); });
    ASSERT_FALSE(clicked.isNull());
    const TRect r = buttons.FindControl("Btn2")->Area.Rect;
    EXPECT_EQ(clicked.topLeft(), form.mapToGlobal(QPoint(buttons.ImageLeft() + r.left + 1, buttons.ImageTop() + r.bottom)));
    for (const auto& [key, mods] : {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                                    std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_Space, Qt::KeyboardModifiers()}}) {
        SCOPED_TRACE(key);
        TabTo(Page(kButtonPage), buttons, "Btn2");
        EXPECT_EQ(MenuOpenedBy([&] { Key(key, mods); }), clicked);
    }
    // Alt+Down on a control without a menu opens none.
    TabTo(Page(kButtonPage), buttons, "Macro Edit");
    EXPECT_TRUE(MenuOpenedBy([&] { Key(Qt::Key_Down, Qt::AltModifier); }).isNull());
}

TEST_F(AccessibilityTest, TabWhileTheWindowIsKeptOutOfAWritePressesNothing) {
    TabTo(Page(kButtonPage), *window.PageSkin(kButtonPage), "Macro Edit");
    form.setEnabled(false);  // as during a profile write
    for (int key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) QTest::keyClick(Page(kButtonPage), static_cast<Qt::Key>(key));
    form.setEnabled(true);
    EXPECT_TRUE(syncs.empty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace quelvard
