// SPDX-License-Identifier: GPL-3.0-or-later
// A profile write that the mouse does not take is told to the user: the skinned warning
// while the main window is shown, a desktop notice while it is hidden, one per failed
// write and none for a good one. The windows are wired to the virtual receiver as the
// application wires them, on the offscreen platform, with a recording notifier.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "device/device_link.h"
#include "device/run_state.h"
#include "macros/button_transfer.h"
#include "platform/fake/fake_pointer_settings.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "shell_fixture.h"
#include "ui/i18n/notification_texts.h"
#include "ui/shell/device_wiring.h"
#include "ui/shell/tray_icon.h"
#include "ui/shell/write_failure_notices.h"

namespace quelvard {
namespace {

TEST(WriteNoticeWay, OnlyAMouseThatDidNotAnswerIsTold) {
    struct Row {
        SyncOutcome Outcome;
        WriteNoticeWay Shown, Hidden;
    };
    const Row rows[] = {
        {SyncOutcome::Written, WriteNoticeWay::None, WriteNoticeWay::None},
        {SyncOutcome::NotAnswered, WriteNoticeWay::WarningBox, WriteNoticeWay::DesktopNotice},
        // A refused report is a receiver going away; its unplug is shown by the connection.
        {SyncOutcome::WriteRefused, WriteNoticeWay::None, WriteNoticeWay::None},
        {SyncOutcome::ReceiverGone, WriteNoticeWay::None, WriteNoticeWay::None},
        {SyncOutcome::Ended, WriteNoticeWay::None, WriteNoticeWay::None},
        {SyncOutcome::NoMouse, WriteNoticeWay::None, WriteNoticeWay::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.Outcome));
        EXPECT_EQ(WriteNoticeWayOf(r.Outcome, true), r.Shown);
        EXPECT_EQ(WriteNoticeWayOf(r.Outcome, false), r.Hidden);
    }
}

struct RecordingNotifier : DesktopNotifier {
    std::vector<DesktopNotice> Notices;
    void Notify(const DesktopNotice& notice) override { Notices.push_back(notice); }
};

// The application's warning box, recording each message and whether the main window was
// shown while it was up.
struct RecordingMessages : MessageBoxes {
    RecordingMessages(MessageBoxes& box, const QWidget& window) : box_(box), window_(window) {}
    MessageBoxAnswer ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                    std::u16string_view title, std::u16string_view secondLine) override {
        Shown.push_back({std::string(skinFile), std::u16string(message), std::u16string(secondLine),
                         window_.isVisible()});
        return box_.ShowMessageBox(skinFile, message, title, secondLine);
    }
    struct Message {
        std::string Skin;
        std::u16string Text, SecondLine;
        bool WindowShown;
    };
    std::vector<Message> Shown;

private:
    MessageBoxes& box_;
    const QWidget& window_;
};

class WriteFailureNoticeTest : public ShellWindowTest {
protected:
    WriteFailureNoticeTest()
        : ShellWindowTest([this](bool save) { return link.Sync.SyncProfileToDevice(save); },
                          [this] { return link.Connection.IsMouseConnected(); }),
          backend(pump), link(pump, backend, config, store, state, SendProfileButtonFunction),
          tray(form, window, menus, QIcon(), QIcon(), store, pointer), recording(messages, form) {
        state.StartupSucceeded = true;
        wiring = std::make_unique<DeviceWiring>(link, state, tray, window, notifier, texts, recording);
        // The warning box is closed as soon as it shows, as a user's OK would; the window
        // stays shown underneath it.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (messageWindow.Depth() == 0) return;
            windowShownUnderBox.push_back(form.isVisible());
            messageWindow.EndAllModal();
        });
        closer.start(10);
    }
    ~WriteFailureNoticeTest() override {
        closer.stop();
        wiring.reset();
    }

    // A receiver with these faults arrives and is written (the window is hidden until then).
    void Arrive(const std::string& faults) {
        const auto parsed = LoadVirtualReceiverConfig(faults);
        ASSERT_TRUE(parsed.Config) << parsed.Error;
        receiver = backend.Plug(*parsed.Config);
        link.Connection.Enumerate();
        ASSERT_TRUE(link.Connection.IsMouseConnected());
        ASSERT_TRUE(form.isVisible());
    }
    void Click(const char* control) { ClickView(&form.FrameView(), Centre(window.MainSkin()->FindControl(control)->Area.Rect)); }

    QtEventPump pump;
    VirtualHidBackend backend;
    RunState state;
    DeviceLink link;
    FakePointerSettings pointer;
    TrayIcon tray;
    RecordingNotifier notifier;
    RecordingMessages recording;
    std::unique_ptr<DeviceWiring> wiring;
    std::shared_ptr<VirtualReceiver> receiver;
    QTimer closer;
    std::vector<bool> windowShownUnderBox;
};

const NotificationTexts& English() { return NotificationTextsOf(TextLanguage::English); }

TEST_F(WriteFailureNoticeTest, ApplyAndOkThatTheMouseDoesNotTakeShowTheWarningOverTheWindow) {
    // The arrival's write takes 36 commands; Apply gets 4 more answered, the 5th not.
    Arrive("silent-after=40");
    EXPECT_TRUE(link.Sync.LastSyncSucceeded());
    EXPECT_TRUE(recording.Shown.empty());
    EXPECT_TRUE(notifier.Notices.empty());

    Click("BUTTON_APPLY");
    EXPECT_EQ(link.Sync.LastSyncOutcome(), SyncOutcome::NotAnswered);
    ASSERT_EQ(recording.Shown.size(), 1u);
    EXPECT_EQ(recording.Shown[0].Skin, kNoticeSkin);
    EXPECT_EQ(recording.Shown[0].Text, English().WriteFailedTitle);
    EXPECT_EQ(recording.Shown[0].SecondLine, English().WriteFailedBody);
    EXPECT_TRUE(recording.Shown[0].WindowShown);
    EXPECT_EQ(windowShownUnderBox, std::vector<bool>{true});  // the real box was up, then closed
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isEnabled());  // the user is let in again

    // OK fails the same way: the warning comes while the window is still shown, and only
    // once it is closed does OK hide the window.
    Click("BUTTON_OK");
    ASSERT_EQ(recording.Shown.size(), 2u);
    EXPECT_TRUE(recording.Shown[1].WindowShown);
    EXPECT_EQ(windowShownUnderBox, (std::vector<bool>{true, true}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(notifier.Notices.empty());  // never both
}

TEST_F(WriteFailureNoticeTest, AGoodApplyTellsNothing) {
    Arrive("");
    Click("BUTTON_APPLY");
    Click("BUTTON_OK");
    EXPECT_TRUE(link.Sync.LastSyncSucceeded());
    EXPECT_EQ(link.Sync.SyncCount(), 3);
    EXPECT_TRUE(recording.Shown.empty());
    EXPECT_TRUE(notifier.Notices.empty());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(WriteFailureNoticeTest, AnArrivalThatTheMouseDoesNotTakeIsADesktopNotice) {
    // The third command's echo is lost: the write stops there, with the window hidden.
    ASSERT_TRUE(texts.SetLanguage(1, window.Captions(&menus), config.DpiIndicator));
    Arrive("drop=3");
    EXPECT_EQ(receiver->Written().size(), 3u);
    ASSERT_EQ(notifier.Notices.size(), 1u);
    const NotificationTexts& chinese = NotificationTextsOf(TextLanguage::SimplifiedChinese);
    EXPECT_EQ(notifier.Notices[0].Title, chinese.WriteFailedTitle);
    EXPECT_EQ(notifier.Notices[0].Body, chinese.WriteFailedBody);
    EXPECT_TRUE(recording.Shown.empty());
    // Apply then writes it all (only that one echo was lost): nothing more is told.
    Click("BUTTON_APPLY");
    EXPECT_TRUE(link.Sync.LastSyncSucceeded());
    EXPECT_EQ(notifier.Notices.size(), 1u);
    EXPECT_TRUE(recording.Shown.empty());
}

TEST_F(WriteFailureNoticeTest, AReceiverUnpluggedDuringTheWriteIsNotADidNotAnswer) {
    Arrive("unplug-after=38");
    Click("BUTTON_APPLY");
    EXPECT_EQ(link.Sync.LastSyncOutcome(), SyncOutcome::ReceiverGone);
    EXPECT_FALSE(form.isVisible());  // the unplug hid the window
    EXPECT_TRUE(recording.Shown.empty());
    EXPECT_TRUE(notifier.Notices.empty());
}

}  // namespace
}  // namespace quelvard
