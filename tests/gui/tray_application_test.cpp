// SPDX-License-Identifier: GPL-3.0-or-later
// The tray application as the program builds it: a receiver plugged in after the start
// gets the current profile and, unless the start was "Hide", shows the window; the window
// then hides into the tray once a tray runs, and its pictures go.

#include <QTest>

#include "platform/virtual/virtual_receiver_config.h"
#include "tray_application_fixture.h"

namespace quelvard {
namespace {

struct StartCase {
    const char* name;
    StartMode mode;
    bool shown;
};

class TrayApplicationStart : public TrayApplicationTest, public ::testing::WithParamInterface<StartCase> {
protected:
    TrayApplicationStart() : TrayApplicationTest(GetParam().mode) {}
};

TEST_P(TrayApplicationStart, AnArrivalWritesTheProfileAndShowsTheWindowUnlessHidden) {
    ASSERT_TRUE(app->Start());
    app->Connect();
    EXPECT_FALSE(app->Form().isVisible());
    ASSERT_NE(app->Tray(), nullptr);
    trays->Set(true);
    const Configuration config;
    const auto receiver = backend->Plug(VirtualReceiverConfig{}, config.Vid, config.Pid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->Link().Sync.SyncCount() == 1 && !app->Link().Sync.Writing(); },
                                20000));
    EXPECT_TRUE(app->Link().Sync.LastSyncSucceeded());
    EXPECT_EQ(receiver->Acknowledged(), app->Link().Sync.LastSyncCommandsWritten());
    QCoreApplication::processEvents();
    EXPECT_EQ(app->Form().isVisible(), GetParam().shown);
    EXPECT_TRUE(failures.empty()) << failures.front();

    if (!GetParam().shown) return;
    app->Form().close();  // into the tray
    EXPECT_FALSE(app->Form().isVisible());
    EXPECT_FALSE(app->Form().ExitRequested());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->Window().SkinPicturesReleased(); }, 20000));
}

INSTANTIATE_TEST_SUITE_P(Starts, TrayApplicationStart,
                         ::testing::Values(StartCase{"Plain", StartMode::Normal, true},
                                           StartCase{"Hide", StartMode::Hide, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(TrayApplicationTest, WithoutSkinsTheStartFailsAndShowsNothing) {
    std::filesystem::remove_all(skinCopy);
    EXPECT_FALSE(app->Start());
    EXPECT_FALSE(app->Form().isVisible());
    EXPECT_EQ(app->Tray(), nullptr);
}

}  // namespace
}  // namespace quelvard
