// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt event pump: waits sleep in the dispatcher, nested waits inside a descriptor's or
// a timer's handler still see other descriptors (arrival -> profile write -> answers),
// handlers may destroy their own watch or timer.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/guarded_call.h"
#include "platform/qt/qt_event_pump.h"

namespace quelvard {
namespace {

// Returns the CPU time used by the whole process, in milliseconds: seconds times 1000 plus
// nanoseconds over a million, so 2 s and 500000 ns gives 2000.5.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class QtEventPumpTest : public ::testing::Test {
protected:
    // Creates the single QCoreApplication for the whole suite, only if none exists yet. argc and
    // argv are static because Qt requires the data they refer to to stay valid for the application
    // object's whole lifetime.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "qt_event_pump_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    }
    // Gives each test two fresh non-blocking SEQPACKET socket pairs. A byte written to index 1
    // makes index 0 readable.
    void SetUp() override {
        for (auto* p : {a_, b_}) ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0, p), 0);
    }
    // Closes all four ends. A test that closes an end itself sets it to -1 so that it is not
    // closed a second time here.
    void TearDown() override {
        for (int fd : {a_[0], a_[1], b_[0], b_[1]}) ::close(fd);
    }
    // Writes exactly one byte. The assertion only returns from this helper, not from the calling
    // test.
    static void Send(int fd, char byte) { ASSERT_EQ(::write(fd, &byte, 1), 1); }
    // Yields '\0' when no byte is waiting: on the non-blocking socket the read then fails instead
    // of blocking.
    static char Take(int fd) {
        char byte = 0;
        return ::read(fd, &byte, 1) == 1 ? byte : '\0';
    }

    QtEventPump pump_;
    int a_[2] = {-1, -1};
    int b_[2] = {-1, -1};
};

// Asks for a wait whose condition never holds, 300 ms ahead on the clock that Now() reads;
// RunUntil must return false only once that deadline has passed. Process CPU time taken around the
// wait is what tells sleeping from polling.
TEST_F(QtEventPumpTest, AnUnansweredWaitEndsAtItsDeadlineWithoutSpinning) {
    const std::int64_t start = pump_.Now();
    const double cpuBefore = ProcessCpuMs();
    EXPECT_FALSE(pump_.RunUntil([] { return false; }, start + 300));
    const double cpu = ProcessCpuMs() - cpuBefore;
    EXPECT_GE(pump_.Now() - start, 300);
    // A spinning loop would burn about 300 ms; a sleeping one next to nothing.
    EXPECT_LT(cpu, 60.0);
}

// The arrival handler posts a write to b and then waits inside itself. The nested RunUntil must
// still dispatch b's watch, or the log would stop at "arrival r" and read "timed out".
TEST_F(QtEventPumpTest, ANestedWaitInsideAWatchHandlerSeesOtherDescriptors) {
    std::vector<std::string> log;
    auto answers = pump_.WatchReadable(b_[0], [&] { log.push_back(std::string("answer ") + Take(b_[0])); });
    auto arrivals = pump_.WatchReadable(a_[0], [&] {
        log.push_back(std::string("arrival ") + Take(a_[0]));
        // What the arrival handler does: write, then wait for the answer.
        pump_.Post([&] { Send(b_[1], 'x'); });
        // Two entries means the arrival and the answer are both logged; "answered" then becomes
        // the third.
        const bool answered = pump_.RunUntil([&] { return log.size() == 2; }, pump_.Now() + 5000);
        log.push_back(answered ? "answered" : "timed out");
    });
    Send(a_[1], 'r');
    EXPECT_TRUE(pump_.RunUntil([&] { return log.size() == 3; }, pump_.Now() + 5000));
    EXPECT_EQ(log, (std::vector<std::string>{"arrival r", "answer x", "answered"}));
}

// The outer timer fires after 1 ms and arms settle for 20 ms, then waits inside its own handler.
// That wait ends only when settle has fired, because a single-shot timer goes inactive once it
// fires.
TEST_F(QtEventPumpTest, ANestedWaitInsideATimerHandlerSeesOtherTimers) {
    std::vector<std::string> log;
    auto settle = pump_.CreateTimer([&] { log.push_back("settle"); }, true);
    auto outer = pump_.CreateTimer([&] {
        settle->Start(20);
        pump_.RunUntil([&] { return !settle->IsActive(); }, pump_.Now() + 5000);
        log.push_back("outer done");
    }, true);
    outer->Start(1);
    EXPECT_TRUE(pump_.RunUntil([&] { return log.size() == 2; }, pump_.Now() + 5000));
    EXPECT_EQ(log, (std::vector<std::string>{"settle", "outer done"}));
}

// The handler uses timer by reference because the unique_ptr is only assigned after CreateTimer
// returns. It is read only when the timer fires, after that assignment.
TEST_F(QtEventPumpTest, ASingleShotTimerIsInactiveInItsHandlerAndNeverEarly) {
    std::int64_t firedAt = -1;
    bool activeInHandler = true;
    std::unique_ptr<Timer> timer;
    timer = pump_.CreateTimer([&] {
        firedAt = pump_.Now();
        activeInHandler = timer->IsActive();
    }, true);
    const std::int64_t start = pump_.Now();
    timer->Start(100);
    EXPECT_EQ(timer->Interval(), 100);
    EXPECT_TRUE(pump_.RunUntil([&] { return firedAt >= 0; }, start + 5000));
    EXPECT_GE(firedAt - start, 100);
    EXPECT_FALSE(activeInHandler);
}

// Neither handler consumes its cause: the byte stays unread, and the timer repeats, since false is
// passed. Another call after the reset would therefore show as a second read or tick during the
// extra 30 ms.
TEST_F(QtEventPumpTest, HandlersMayDestroyTheirOwnWatchAndTimer) {
    int reads = 0;
    std::unique_ptr<FdWatch> watch;
    watch = pump_.WatchReadable(a_[0], [&] {
        ++reads;
        watch.reset();  // the descriptor stays readable: no further call may come
    });
    int ticks = 0;
    std::unique_ptr<Timer> timer;
    timer = pump_.CreateTimer([&] {
        ++ticks;
        timer.reset();
    }, false);
    timer->Start(1);
    Send(a_[1], 'r');
    pump_.RunUntil([&] { return watch == nullptr && timer == nullptr; }, pump_.Now() + 5000);
    pump_.RunFor(30);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(ticks, 1);
}

// The failure reporter is global state, so it is cleared before the test ends; otherwise it would
// still push into this test's destroyed vector. The second task running proves the loop went on
// after the first one threw, and the report carries the exception's message.
TEST_F(QtEventPumpTest, APostedTaskThatThrowsIsReportedAndTheLoopGoesOn) {
    std::vector<std::string> reported;
    SetFailureReporter([&](const std::string& message) { reported.push_back(message); });
    bool after = false;
    pump_.Post([] { throw std::runtime_error("config.ini: the file is read-only"); });
    pump_.Post([&] { after = true; });
    EXPECT_TRUE(pump_.RunUntil([&] { return after; }, pump_.Now() + 5000));
    SetFailureReporter({});
    EXPECT_EQ(reported, std::vector<std::string>{"config.ini: the file is read-only"});
}

// Closing the peer end leaves a_[0] with a hang-up and no data; the watch must still call the
// handler. Setting a_[1] to -1 stops TearDown closing the number again.
TEST_F(QtEventPumpTest, AHangUpIsReportedAsReadable) {
    bool called = false;
    auto watch = pump_.WatchReadable(a_[0], [&] { called = true; });
    ::close(a_[1]);
    a_[1] = -1;
    EXPECT_TRUE(pump_.RunUntil([&] { return called; }, pump_.Now() + 5000));
}

}  // namespace
}  // namespace quelvard
