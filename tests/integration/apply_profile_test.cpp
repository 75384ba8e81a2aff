// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's one-off write: how long it waits for a receiver, and what it reports.
#include "device/apply_profile.h"
#include "device_link_fixture.h"

namespace quelvard::test {
namespace {

class ApplyProfileTest : public DeviceLinkTest {};

constexpr int kWaitMs = 2000;

TEST_F(ApplyProfileTest, OutcomeAndTheTimeItIsKnown) {
    struct Case {
        const char* Name;
        const char* Receiver;  // QUELVARD_VIRTUAL text, or nullptr for no receiver
        int PullAtMs;          // unplug the receiver then (-1: never)
        bool Found, Succeeded;
        long Commands;
        std::int64_t DoneAtMs;  // -1: not checked
    };
    // A write starts after the 100 ms pause of arrival; each command takes 1 ms.
    const Case cases[] = {
        {"no receiver: the whole wait", nullptr, -1, false, false, 0, kWaitMs},
        {"present at start", "", -1, true, true, 0, -1},
        {"arrives during the wait", "plug-after=700", -1, true, true, 0, -1},
        {"unplugged after the third echo", "unplug-after=3", -1, true, false, 3, 103},
        {"arrives, then unplugged after the second echo", "plug-after=700,unplug-after=2", -1, true, false, 2, 802},
        {"unplugged in the arrival's pause", "", 50, true, false, 0, 100},
        {"silent after two", "silent-after=2", -1, true, false, 3, 102 + 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeEventPump casePump;
        VirtualHidBackend caseBackend(casePump);
        DeviceLink caseLink(casePump, caseBackend, config, store, state, SendProfileButtonFunction);
        std::shared_ptr<VirtualReceiver> receiver;
        if (c.Receiver != nullptr) {
            auto parsed = ParseVirtualReceiverConfig(c.Receiver);
            ASSERT_TRUE(parsed.Config) << parsed.Error;
            receiver = caseBackend.Plug(*parsed.Config);
        }
        auto pull = casePump.CreateTimer([&] { receiver->Unplug(); }, true);
        if (c.PullAtMs >= 0) pull->Start(c.PullAtMs);

        const ApplyOutcome outcome = ApplyProfileOnce(caseLink, casePump, kWaitMs);
        EXPECT_EQ(outcome.ReceiverFound, c.Found);
        EXPECT_EQ(outcome.Succeeded, c.Succeeded);
        const long commands = c.Succeeded ? static_cast<long>(receiver->Written().size()) : c.Commands;
        EXPECT_EQ(outcome.CommandsWritten, commands);
        if (c.DoneAtMs >= 0) {
            EXPECT_EQ(casePump.Now(), c.DoneAtMs);
        }
    }
}

}  // namespace
}  // namespace quelvard::test
