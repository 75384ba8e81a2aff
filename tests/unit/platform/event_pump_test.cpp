// SPDX-License-Identifier: GPL-3.0-or-later
// Both event pumps: timers fire in due order, a wait ends at its condition or deadline,
// the fake clock jumps, the poll pump sleeps instead of spinning.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/fake/fake_event_pump.h"
#include "platform/linux/poll_event_pump.h"

namespace quelvard {
namespace {

TEST(FakeEventPump, TimersFireInDueOrderAndTheClockJumps) {
    FakeEventPump pump;
    std::vector<std::string> log;
    auto slow = pump.CreateTimer([&] { log.push_back("slow@" + std::to_string(pump.Now())); }, true);
    auto fast = pump.CreateTimer([&] { log.push_back("fast@" + std::to_string(pump.Now())); }, true);
    slow->Start(3000);
    fast->Start(100);
    EXPECT_FALSE(pump.RunUntil([] { return false; }));  // runs dry: both fired, then stops
    EXPECT_EQ(log, (std::vector<std::string>{"fast@100", "slow@3000"}));
    EXPECT_FALSE(slow->IsActive());
}

TEST(FakeEventPump, RestartMovesTheDueTimeAndStopCancels) {
    FakeEventPump pump;
    int fired = 0;
    auto t = pump.CreateTimer([&] { ++fired; }, true);
    t->Start(3000);
    pump.Advance(2000);
    t->Start(3000);  // counts from 2000 now
    pump.Advance(2999);
    EXPECT_EQ(fired, 0);
    pump.Advance(1);
    EXPECT_EQ(fired, 1);
    t->Start(10);
    t->Stop();
    pump.Advance(100);
    EXPECT_EQ(fired, 1);
}

TEST(FakeEventPump, RepeatingTimerAndConditionEndTheWait) {
    FakeEventPump pump;
    int ticks = 0;
    auto t = pump.CreateTimer([&] { ++ticks; }, false);
    t->Start(750);
    EXPECT_TRUE(pump.RunUntil([&] { return ticks == 4; }));
    EXPECT_EQ(pump.Now(), 3000);
    EXPECT_FALSE(pump.RunUntil([] { return false; }, pump.Now() + 100));
    EXPECT_EQ(pump.Now(), 3100);
    EXPECT_EQ(ticks, 4);
}

TEST(FakeEventPump, PostedTasksRunBeforeTimeMoves) {
    FakeEventPump pump;
    std::vector<int> order;
    auto t = pump.CreateTimer([&] { order.push_back(2); }, true);
    t->Start(0);
    pump.Post([&] { order.push_back(1); });
    pump.RunFor(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(PollEventPump, WaitSleepsAndEndsAtReadableDescriptor) {
    PollEventPump pump;
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    std::string got;
    auto watch = pump.WatchReadable(fds[0], [&] {
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) got.assign(buf, static_cast<std::size_t>(n));
    });
    auto writer = pump.CreateTimer([&] { ASSERT_EQ(::write(fds[1], "ack", 3), 3); }, true);
    const std::clock_t cpu0 = std::clock();
    const std::int64_t t0 = pump.Now();  // before the timer starts: it cannot fire earlier
    writer->Start(50);
    EXPECT_TRUE(pump.RunUntil([&] { return !got.empty(); }, t0 + 2000));
    const std::int64_t elapsed = pump.Now() - t0;
    EXPECT_EQ(got, "ack");
    EXPECT_GE(elapsed, 50);
    EXPECT_LT(elapsed, 1000);
    // The 200 ms wait below is spent in poll(), not in a loop.
    EXPECT_FALSE(pump.RunUntil([] { return false; }, pump.Now() + 200));
    EXPECT_LT(static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC, 0.1);
    ::close(fds[0]);
    ::close(fds[1]);
}


// A descriptor that stays readable (its peer hung up and its watch stays) neither starves
// another one nor keeps a wait past its deadline.
TEST(PollEventPump, ADescriptorThatStaysReadableStarvesNoOtherAndEndsAtTheDeadline) {
    PollEventPump pump;
    int hung[2], live[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, hung), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, live), 0);
    ::close(hung[1]);  // hung[0] is readable (end of file) for ever
    long hungTurns = 0;
    auto hangup = pump.WatchReadable(hung[0], [&] { ++hungTurns; });
    bool read = false;
    auto reader = pump.WatchReadable(live[0], [&] {
        char buf[4];
        read = ::read(live[0], buf, sizeof buf) > 0;
    });
    ASSERT_EQ(::write(live[1], "x", 1), 1);
    EXPECT_TRUE(pump.RunUntil([&] { return read; }, pump.Now() + 5000));
    EXPECT_GT(hungTurns, 0);
    // Past the deadline: it returns although the hung-up descriptor is still ready.
    EXPECT_FALSE(pump.RunUntil([] { return false; }, pump.Now() + 20));
    ::close(hung[0]);
    ::close(live[0]);
    ::close(live[1]);
}

}  // namespace
}  // namespace quelvard
