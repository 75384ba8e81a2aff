// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the windows on the offscreen platform, over the generated default skin
// set: the main form hosting the five surfaces, the message box's modal window, and closing
// the main form.

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "core/configuration.h"
#include "device/device_link.h"
#include "device/run_state.h"
#include "macros/button_transfer.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "core/utf_text.h"
#include "platform/fake/fake_pointer_settings.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/qt_text_painter.h"
#include "support/temp_dir.h"
#include "ui/dialogs/skinned_message_box.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/device_wiring.h"
#include "shell_device_fixture.h"
#include "fake_tray_presence.h"
#include "shell_fixture.h"
#include "ui/shell/instance_requests.h"
#include "ui/shell/desktop_tray_presence.h"
#include "ui/shell/tray_icon.h"

namespace quelvard {
namespace {

// The channel as the running instance sees it: only its listener matters.
struct ListenedChannel : InstanceChannel {
    bool TryBecomePrimary() override { return true; }
    void SetListener(InstanceChannelListener* l) override { listener = l; }
    std::int64_t RunningPid() override { return 0; }
    bool SendToRunning(const InstanceMessage&) override { return false; }
    bool WaitForRunningToEnd(int) override { return true; }
    bool KillRunning() override { return false; }
    InstanceChannelListener* listener = nullptr;
};

// What Qt prints while an object exists.
class QtMessages {
public:
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::Record); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    static QStringList& Seen() {
        static QStringList seen;
        return seen;
    }

private:
    static void Record(QtMsgType, const QMessageLogContext&, const QString& text) { Seen().append(text); }
    QtMessageHandler previous_;
};


TEST_F(ShellTest, MessageBoxAnswersWithTheButtonClickedInItsWindow) {
    form.show();
    QtMessageWindow window(&form);
    SkinnedMessageBox box(kSkins, texts, window, &painter, [this] { return form.WindowRect(); });
    struct Case {
        const char* skin;
        const char* button;  // null: the window is closed
        MessageBoxAnswer result;
    };
    const Case cases[] = {
        {"skin_message.ini", "BUTTON_OK", MessageBoxAnswer::Ok},
        {"skin_message.ini", "BUTTON_CANCEL", MessageBoxAnswer::Cancel},
        {"skin_message.ini", "BUTTON_EXIT", MessageBoxAnswer::Cancel},
        {"skin_message_hint.ini", "BUTTON_OK1", MessageBoxAnswer::Ok},
        {"skin_message_hint.ini", nullptr, MessageBoxAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + " " + (c.button ? c.button : "closed"));
        bool clicked = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            if (c.button == nullptr) {
                window.close();
            } else {
                const TSkinButton* control = box.MessageSkin()->FindControl(c.button);
                ASSERT_NE(control, nullptr);
                ClickView(window.findChild<SkinView*>(), Centre(control->Area.Rect));
            }
            clicked = true;
        });
        EXPECT_EQ(box.ShowMessageBox(c.skin, u"Message", u"", u"Second"), c.result);
        EXPECT_TRUE(clicked);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(ShellTest, MessageBoxOpensWithTheKeyboardOnItsFirstAnswer) {
    form.show();
    QtMessageWindow window(&form);
    SkinnedMessageBox box(kSkins, texts, window, &painter, [this] { return form.WindowRect(); });
    struct Case {
        const char* skin;
        const char* focused;  // where the focus mark is at the opening
        std::vector<Qt::Key> keys;
        MessageBoxAnswer result;
    };
    const Case cases[] = {
        {"skin_message.ini", "BUTTON_OK", {Qt::Key_Return}, MessageBoxAnswer::Ok},
        {"skin_message.ini", "BUTTON_OK", {Qt::Key_Space}, MessageBoxAnswer::Ok},
        {"skin_message.ini", "BUTTON_OK", {Qt::Key_Escape}, MessageBoxAnswer::Cancel},
        {"skin_message.ini", "BUTTON_OK", {Qt::Key_Tab, Qt::Key_Return}, MessageBoxAnswer::Cancel},
        {"skin_message_hint.ini", "BUTTON_OK1", {Qt::Key_Space}, MessageBoxAnswer::Ok},
        {"skin_message_hint.ini", "BUTTON_OK1", {Qt::Key_Escape}, MessageBoxAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + " " + std::to_string(c.keys.size()) + " keys, last " +
                     std::to_string(c.keys.back()));
        bool typed = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            // The offscreen platform does not activate the widgets of a window shown again
            // while its platform window still has the focus; a window system does.
            QApplication::setActiveWindow(&window);
            auto* view = window.findChild<SkinView*>();
            ASSERT_TRUE(view->hasFocus());
            const TSkinButton* focused = box.MessageSkin()->FocusedControl();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->Name, c.focused);
            EXPECT_TRUE(box.MessageSkin()->FocusMarkShown());
            typed = true;
            for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
        });
        // A box that the keys did not end is closed after a while (and the case fails).
        bool forced = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!window.isVisible()) return;
            forced = true;
            window.close();
        });
        closer.start(2000);
        EXPECT_EQ(box.ShowMessageBox(c.skin, u"Message", u"", u"Second"), c.result);
        EXPECT_TRUE(typed);
        EXPECT_FALSE(forced) << "the keys did not end the box";
    }
}

TEST_F(ShellTest, MessageBoxIsCentredOverTheMainForm) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QtMessageWindow window(&form);
    SkinnedMessageBox box(kSkins, texts, window, &painter, [this] { return form.WindowRect(); });
    QRect placed;
    QTimer::singleShot(0, [&] {
        placed = window.geometry();
        window.close();
    });
    box.ShowMessageBox("skin_message.ini", u"Message", u"Title", u"");
    const QRect main = form.frameGeometry();
    EXPECT_EQ(placed.left(), main.left() + (main.width() - placed.width()) / 2);
    EXPECT_EQ(placed.top(), main.top() + (main.height() - placed.height()) / 2);
    EXPECT_GT(placed.width(), 0);
}

TEST_F(ShellTest, ClosingTheMainFormHidesItUnlessTheApplicationExits) {
    int closes = 0;
    form.OnClose = [&] { ++closes; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.close());  // the close is refused: the form only hides
    EXPECT_FALSE(form.isVisible());
    form.show();
    form.SetExitRequested();
    EXPECT_TRUE(form.close());
    EXPECT_EQ(closes, 2);
}

TEST_F(ShellTest, MainFormHostsTheFrameAndPagesOfTheDefaultSkin) {
    NoDialogs dialogs;
    NoMenus menus;
    NoUrls urls;
    NoColors colors;
    QtMessageWindow messageWindow(&form);
    SkinnedMessageBox messages(kSkins, texts, messageWindow, &painter, [this] { return form.WindowRect(); });
    int syncs = 0;
    MainWindow window(MainWindowContext{kSkins, config, store, texts, form, messages, dialogs, menus, urls, colors,
                                        [&](bool) { return ++syncs > 0; }, [] { return true; }, nullptr, {}},
                      form.Surfaces(&painter));
    ASSERT_TRUE(window.BuildMainWindow());
    window.ShowMainWindow(true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.mask().isEmpty());  // shaped by the frame's mask

    const TRect pagePosition = window.MainSkin()->FindControl("Page position")->Area.Rect;
    const QPoint pageCentre = Centre(pagePosition);
    for (int page : {int{kAdvPage}, int{kDpiPage}, int{kHomePage}, int{kButtonPage}}) {
        SCOPED_TRACE(page);
        const TRect tab = window.MainSkin()->FindControl(kPageTabs[static_cast<std::size_t>(page)])->Area.Rect;
        ClickView(&form.FrameView(), Centre(tab));
        // The page's surface is on top at the page position.
        const auto* top = dynamic_cast<SkinView*>(form.childAt(pageCentre));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->geometry(), QRect(pagePosition.left, pagePosition.top, pagePosition.Width(),
                                         pagePosition.Height()));
        EXPECT_EQ(static_cast<SkinHost*>(const_cast<SkinView*>(top)),
                  form.Surfaces(&painter).Pages[static_cast<std::size_t>(page)]);
    }
    // Apply on the frame writes the profile and keeps the window; OK hides it.
    ClickView(&form.FrameView(), Centre(window.MainSkin()->FindControl("BUTTON_APPLY")->Area.Rect));
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(form.isVisible());
    ClickView(&form.FrameView(), Centre(window.MainSkin()->FindControl("BUTTON_OK")->Area.Rect));
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(form.isVisible());
    window.DestroySkins();
}

TEST_F(ShellTest, TrayFollowsTheConnectionAndItsExitEndsTheApplication) {
    NoDialogs dialogs;
    NoUrls urls;
    NoColors colors;
    QtMenus menus(&form);
    QtMessageWindow messageWindow(&form);
    SkinnedMessageBox messages(kSkins, texts, messageWindow, &painter, [this] { return form.WindowRect(); });
    bool connected = false;
    MainWindow window(MainWindowContext{kSkins, config, store, texts, form, messages, dialogs, menus, urls, colors,
                                        [](bool) { return true; }, [&] { return connected; }, nullptr, {}},
                      form.Surfaces(&painter));
    ASSERT_TRUE(window.BuildMainWindow());
    FakePointerSettings pointer;
    TrayIcon tray(form, window, menus, QIcon(), QIcon(), store, pointer);

    tray.UpdateOnlineState(false);
    EXPECT_FALSE(menus.ConfigItem().isEnabled());
    menus.ConfigItem().trigger();  // no mouse: nothing is shown
    EXPECT_FALSE(form.isVisible());

    connected = true;
    tray.UpdateOnlineState(true);
    EXPECT_TRUE(menus.ConfigItem().isEnabled());
    menus.ConfigItem().trigger();
    EXPECT_TRUE(form.isVisible());
    // Blocked while a profile is written: the form takes no input and the tray menu is off.
    tray.Guard().BlockUser();
    EXPECT_FALSE(form.isEnabled());
    EXPECT_FALSE(menus.TrayMenu().isEnabled());
    tray.Guard().UnblockUser();
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(menus.TrayMenu().isEnabled());
    // The profile write sets the desktop's pointer from the current profile.
    store.CurrentProfileIndex = 3;
    TProfile& profile = store.Current();
    profile.EnhancePointerPrecision = 1;
    profile.PointerSpeed = 14;
    profile.ScrollLines = 5;
    profile.PointerTrailsOn = 1;
    profile.PointerTrails = 2;
    pointer.Acceleration = false;
    pointer.Speed = 10;
    pointer.ScrollLines = 3;
    pointer.Trails = 0;
    tray.Guard().ApplyPointerSettings();
    EXPECT_EQ(pointer.Writes, (std::vector<std::string>{"acceleration 1", "speed 14", "lines 5", "trails 3"}));

    // The unplugged mouse: the Config item goes, and the window goes when the device link
    // closes it (it hides).
    connected = false;
    tray.UpdateOnlineState(false);
    EXPECT_FALSE(menus.ConfigItem().isEnabled());
    tray.CloseMainWindow();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.ExitRequested());

    form.show();
    menus.ExitItem().trigger();
    EXPECT_TRUE(form.ExitRequested());
    EXPECT_FALSE(form.isVisible());
    window.DestroySkins();
}


TEST_F(ShellWindowTest, LaterStartsShowTheWindowOrEndTheApplication) {
    ListenedChannel channel;
    FakePointerSettings pointer;
    TrayIcon tray(form, window, menus, QIcon(), QIcon(), store, pointer);
    {
        InstanceRequests requests(channel, tray);
        ASSERT_EQ(channel.listener, &requests);
        channel.listener->OnShowRequested();  // no mouse: nothing to show
        EXPECT_FALSE(form.isVisible());
        connected = true;
        channel.listener->OnShowRequested();
        EXPECT_TRUE(form.isVisible());
        channel.listener->OnShowRequested();  // already shown: stays
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.ExitRequested());
        channel.listener->OnExitRequested();
        EXPECT_TRUE(form.ExitRequested());
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(channel.listener, nullptr);  // gone with the window: nothing reaches it later
}

// The caption of a control of the frame, as the user reads it.
std::string FrameCaption(const MainWindow& window, std::string_view name) {
    const TSkinButton* c = window.MainSkin()->FindControl(name);
    return c == nullptr ? std::string("<missing>") : Utf16ToUtf8(c->Caption);
}

TEST_F(ShellWindowTest, LanguageMenuChangesTheCaptionsAndStoresTheChoiceOnce) {
    menus.OnLanguage = [this](int number) { window.ChooseLanguage(number, &menus); };
    texts.ApplyLanguageCaptions(window.Captions(&menus), config.DpiIndicator);
    auto* chinese = form.findChild<QAction*>(QStringLiteral("LanguageChS"));
    auto* english = form.findChild<QAction*>(QStringLiteral("LanguageEng"));
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(english, nullptr);
    const std::string englishTab = FrameCaption(window, "Button Page");
    const std::filesystem::path ini = paths.ConfigIni();
    auto identity = [&ini] {
        struct stat st {};
        return ::stat(ini.c_str(), &st) == 0 ? std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_nsec)
                                             : std::string("none");
    };

    chinese->trigger();
    EXPECT_NE(FrameCaption(window, "Button Page"), englishTab);
    EXPECT_EQ(FrameCaption(window, "Language"), "中文(简体)");
    EXPECT_EQ(ReadIntKey(ini, "Language", -100, false), 1);
    // Choosing the shown language again writes nothing.
    const std::string written = identity();
    chinese->trigger();
    EXPECT_EQ(identity(), written);

    english->trigger();
    EXPECT_EQ(FrameCaption(window, "Button Page"), englishTab);
    EXPECT_EQ(ReadIntKey(ini, "Language", -100, false), 0);

    // config.ini cannot be written: the failure goes to the reporter (the application's
    // error box), never through Qt's frames, and the language stays.
    std::vector<std::string> reported;
    SetFailureReporter([&](const std::string& message) { reported.push_back(message); });
    std::filesystem::remove(ini);
    std::filesystem::create_directory(ini);
    chinese->trigger();
    SetFailureReporter({});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("config.ini"), std::string::npos) << reported[0];
    EXPECT_EQ(FrameCaption(window, "Button Page"), englishTab);
    EXPECT_EQ(texts.LanguageNumber(), 0);
}

TEST_F(ShellWindowTest, TrayDoubleClickShowsTheWindowOnceTheButtonIsUp) {
    FakePointerSettings pointer;
    TrayIcon tray(form, window, menus, QIcon(), QIcon(), store, pointer);
    connected = true;
    QWidget elsewhere;  // where the press is held (the tray's own window on a desktop)
    elsewhere.resize(40, 40);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));

    QTest::mousePress(&elsewhere, Qt::LeftButton);
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    tray.Activated(QSystemTrayIcon::DoubleClick);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());  // the button is still down
    QTest::mouseRelease(&elsewhere, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());

    // With no button held the window comes at once; a single click shows nothing.
    form.hide();
    tray.Activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(form.isVisible());
    tray.Activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form.isVisible());
}

// The colour at the centre of the tray's picture, or "none" when it has no picture.
std::string TrayColour(TrayIcon& tray) {
    const QIcon icon = tray.Picture();
    if (icon.isNull()) return "none";
    const QImage image = icon.pixmap(32, 32).toImage();
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c == Qt::green) return "connected";
    if (c == Qt::blue) return "unplugged";
    return "built-in";
}

QIcon Filled(Qt::GlobalColor colour) {
    QPixmap picture(32, 32);
    picture.fill(colour);
    return QIcon(picture);
}

TEST_F(ShellWindowTest, TheTrayPictureFollowsTheConnectionAndItsMissingIcons) {
    struct Case {
        bool connectedFile, unpluggedFile;
        const char *atStart, *connected, *unplugged;
    };
    const Case cases[] = {
        {true, true, "unplugged", "connected", "unplugged"},
        // No unplugged icon: the connected one stands in.
        {true, false, "connected", "connected", "connected"},
        // No connected icon: the picture is never changed, so the built-in one stays.
        {false, true, "built-in", "built-in", "built-in"},
        {false, false, "built-in", "built-in", "built-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.connectedFile ? "Icon.ico" : "no Icon.ico") + ", " +
                     (c.unpluggedFile ? "IconUnplug.ico" : "no IconUnplug.ico"));
        FakePointerSettings pointer;
        TrayIcon tray(form, window, menus, c.connectedFile ? Filled(Qt::green) : QIcon(),
                      c.unpluggedFile ? Filled(Qt::blue) : QIcon(), store, pointer);
        tray.UpdateOnlineState(false);  // as at start
        EXPECT_EQ(TrayColour(tray), c.atStart);
        tray.UpdateOnlineState(true);
        EXPECT_EQ(TrayColour(tray), c.connected);
        tray.UpdateOnlineState(false);
        EXPECT_EQ(TrayColour(tray), c.unplugged);
    }
}

TEST(QtMessageWindowTest, BoxesOverEachOtherEndInTurnAndTheMainWindowClosingEndsThemAll) {
    QWidget owner;
    QtMessageWindow window(&owner);
    std::vector<std::string> seen;
    const auto note = [&](const char* what) {
        seen.push_back(std::string(what) + ": depth " + std::to_string(window.Depth()) +
                       (window.isVisible() ? ", shown" : ", hidden"));
    };
    // A box over a box: the one on top ends first, the window stays for the one below.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            note("over");
            window.EndModal();
        });
        window.RunModal();
        note("below again");
        QTimer::singleShot(0, [&] { window.EndModal(); });
    });
    window.RunModal();
    note("after");
    // The main window closing ends both at once.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { window.EndAllModal(); });
        window.RunModal();
        note("over ended by all");
    });
    window.RunModal();
    note("all ended");
    EXPECT_EQ(seen, (std::vector<std::string>{"over: depth 2, shown", "below again: depth 1, shown",
                                              "after: depth 0, hidden", "over ended by all: depth 1, shown",
                                              "all ended: depth 0, hidden"}));
}

TEST_F(ShellWindowTest, WithoutASystemTrayTheIconStaysHiddenQuietlyAndTheWindowStillOpens) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // the offscreen platform has none
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);
    FakePointerSettings pointer;
    DesktopTrayPresence trays;  // the offscreen platform has no X server, the test no session bus
    TrayIcon tray(form, window, menus, icon, icon, store, pointer);
    tray.UpdateOnlineState(false);
    QtMessages::Seen().clear();
    {
        QtMessages messagesOfQt;
        tray.ShowInTray(trays);
    }
    EXPECT_TRUE(QtMessages::Seen().isEmpty()) << QtMessages::Seen().join(u'\n').toStdString();
    EXPECT_FALSE(trays.Available());
    EXPECT_EQ(tray.Icon(), nullptr);
    EXPECT_FALSE(tray.ClosesIntoTray());
    // The mouse arrives: the window opens as it does with a tray.
    connected = true;
    tray.UpdateOnlineState(true);
    tray.ShowMainWindow(true, true);
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace quelvard

namespace quelvard {
namespace {

TEST_F(ShellDeviceTest, ArrivalWritesTheProfileAndShowsTheWindowAndAnUnplugHidesIt) {
    const auto receiver = backend.Plug(VirtualReceiverConfig{}, config.Vid, config.Pid);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.isVisible(); }, 20000));
    EXPECT_GT(receiver->Written().size(), 20u);  // the whole profile went into the mouse
    EXPECT_GT(blockedSamples, 0);                // the user was kept out meanwhile
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(menus.ConfigItem().isEnabled());

    receiver->Unplug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form.isVisible(); }, 20000));
    EXPECT_FALSE(menus.ConfigItem().isEnabled());
    EXPECT_FALSE(form.ExitRequested());  // hidden, not ended
}

TEST_F(ShellDeviceTest, AReceiverThatVanishesDuringTheFirstWriteLeavesTheWindowsUsable) {
    VirtualReceiverConfig vanishing;
    vanishing.UnplugAfter = 5;
    const auto receiver = backend.Plug(vanishing, config.Vid, config.Pid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver->Written().size() >= 5 && !link.Connection.IsMouseConnected(); },
                                20000));
    QTest::qWait(50);
    EXPECT_GT(blockedSamples, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(menus.TrayMenu().isEnabled());
    EXPECT_FALSE(menus.ConfigItem().isEnabled());
}



TEST_F(ShellWindowTest, ATrayThatStartsLaterGetsTheIconAndUntilThenClosingMinimises) {
    FakePointerSettings pointer;
    FakeTrayPresence trays;  // outlives the icon, as the desktop's does
    TrayIcon tray(form, window, menus, Filled(Qt::green), Filled(Qt::blue), store, pointer);
    form.ClosesIntoTray = [&tray] { return tray.ClosesIntoTray(); };
    tray.UpdateOnlineState(false);
    tray.ShowInTray(trays);
    EXPECT_EQ(tray.Icon(), nullptr);  // no tray: no icon is made, none asked for

    // No tray: the close control minimises the shown window; a hidden one stays hidden.
    connected = true;
    tray.UpdateOnlineState(true);
    tray.ShowMainWindow(true, true);
    ASSERT_TRUE(form.isVisible());
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isMinimized());
    form.RestoreAndActivate();
    EXPECT_FALSE(form.isMinimized());
    form.hide();
    form.close();
    EXPECT_FALSE(form.isVisible());

    // The tray comes: the icon is made then, with the picture of the connection's state
    // and the tray menu, and closing hides into it again.
    trays.Set(true);
    ASSERT_NE(tray.Icon(), nullptr);
    EXPECT_EQ(TrayColour(tray), "connected");
    EXPECT_EQ(tray.Icon()->icon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::green));
    EXPECT_EQ(tray.Icon()->contextMenu(), &menus.TrayMenu());
    EXPECT_TRUE(tray.ClosesIntoTray());
    QSystemTrayIcon* const first = tray.Icon();
    tray.ShowMainWindow(true, true);
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The picture follows the connection on the icon made late too.
    tray.UpdateOnlineState(false);
    EXPECT_EQ(tray.Icon()->icon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::blue));

    // The tray goes (a panel restarting): the icon stays for the tray's return, closing
    // minimises meanwhile, and the return makes no second icon.
    trays.Set(false);
    EXPECT_EQ(tray.Icon(), first);
    EXPECT_FALSE(tray.ClosesIntoTray());
    tray.UpdateOnlineState(true);
    tray.ShowMainWindow(true, true);
    form.close();
    EXPECT_TRUE(form.isMinimized());
    trays.Set(true);
    EXPECT_EQ(tray.Icon(), first);
    EXPECT_TRUE(tray.ClosesIntoTray());
    form.RestoreAndActivate();
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ShellWindowTest, AStatusNotifierTrayShowsTheWindowAtItsClickAnXEmbedOneAtADoubleClick) {
    struct Case {
        bool statusNotifier;
        QSystemTrayIcon::ActivationReason reason;
        bool shows;
    };
    const Case cases[] = {
        {true, QSystemTrayIcon::Trigger, true},      {true, QSystemTrayIcon::DoubleClick, true},
        {false, QSystemTrayIcon::Trigger, false},    {false, QSystemTrayIcon::DoubleClick, true},
        {true, QSystemTrayIcon::Context, false},     {false, QSystemTrayIcon::MiddleClick, false},
    };
    connected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.statusNotifier ? "StatusNotifier" : "XEmbed") + ", reason " +
                     std::to_string(static_cast<int>(c.reason)));
        FakePointerSettings pointer;
        FakeTrayPresence trays;
        TrayIcon tray(form, window, menus, QIcon(), QIcon(), store, pointer);
        tray.UpdateOnlineState(true);
        tray.ShowInTray(trays);
        trays.Set(true, c.statusNotifier);
        form.hide();
        tray.Activated(c.reason);
        EXPECT_EQ(form.isVisible(), c.shows);
    }
}

}  // namespace
}  // namespace quelvard
