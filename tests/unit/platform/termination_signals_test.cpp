// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP become bytes on the pipe while the object exists, and the
// handlers that were there before come back afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <stdexcept>
#include <vector>

#include "platform/linux/termination_signals.h"

namespace quelvard {
namespace {

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

volatile sig_atomic_t gOwnHandlerSaw = 0;
extern "C" void OwnHandler(int signal) { gOwnHandlerSaw = signal; }

TEST(TerminationSignals, EachSignalWaitsOnThePipeInOrderAndTheProcessRunsOn) {
    TerminationSignals signals;
    EXPECT_FALSE(Readable(signals.ReadFd()));
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(Readable(signals.ReadFd()));
    EXPECT_EQ(signals.TakeSignals(), (std::vector<int>{SIGHUP, SIGTERM, SIGINT, SIGTERM}));
    EXPECT_FALSE(Readable(signals.ReadFd()));
    EXPECT_EQ(signals.TakeSignals(), std::vector<int>{});
}

TEST(TerminationSignals, TheEarlierHandlersComeBackAndOnlyOneObjectWatchesAtATime) {
    struct sigaction own {}, before {};
    own.sa_handler = OwnHandler;
    sigemptyset(&own.sa_mask);
    ASSERT_EQ(::sigaction(SIGHUP, &own, &before), 0);
    {
        TerminationSignals signals;
        EXPECT_THROW(TerminationSignals{}, std::logic_error);
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_EQ(gOwnHandlerSaw, 0);
        EXPECT_EQ(signals.TakeSignals(), std::vector<int>{SIGHUP});
    }
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_EQ(gOwnHandlerSaw, SIGHUP);
    ::sigaction(SIGHUP, &before, nullptr);
    // Once the first is gone, another may watch.
    TerminationSignals again;
    ASSERT_EQ(::raise(SIGINT), 0);
    EXPECT_EQ(again.TakeSignals(), std::vector<int>{SIGINT});
}

}  // namespace
}  // namespace quelvard
