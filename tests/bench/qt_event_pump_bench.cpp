// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt event pump, the loop of the application, on the three things a profile write
// asks of it:
//  - BM_QtUnansweredWait: a 3000 ms wait that nothing ends (a command the mouse never
//    answers); cpu_ms is the process CPU time spent in it (goal: near zero);
//  - BM_QtSettleTimer: a 100 ms precise timer (the settle after 0x31/0x52/0x53);
//    late_us is how long after 100 ms its handler ran;
//  - BM_QtReadinessRoundTrip: a report written to a descriptor until the watch's handler
//    has run inside a wait (what each acknowledgement costs the loop), in microseconds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>

#include "platform/qt/qt_event_pump.h"

namespace quelvard {
namespace {

double CpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double WallUs() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

void BM_QtUnansweredWait(benchmark::State& state) {
    QtEventPump pump;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpu0 = CpuMs(), wall0 = WallUs();
        pump.RunUntil([] { return false; }, pump.Now() + 3000);
        cpu += CpuMs() - cpu0;
        wall += WallUs() - wall0;
        state.SetIterationTime((WallUs() - wall0) / 1e6);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wall / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QtUnansweredWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QtSettleTimer(benchmark::State& state) {
    QtEventPump pump;
    double fired = 0;
    auto timer = pump.CreateTimer([&] { fired = WallUs(); }, true);
    double late = 0;
    for (auto _ : state) {
        fired = 0;
        const double start = WallUs();
        timer->Start(100);
        pump.RunUntil([&] { return fired != 0; });
        late += fired - start - 100000.0;
        state.SetIterationTime((fired - start) / 1e6);
    }
    state.counters["late_us"] = benchmark::Counter(late, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QtSettleTimer)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QtReadinessRoundTrip(benchmark::State& state) {
    QtEventPump pump;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0, fds) != 0) {
        state.SkipWithError("socketpair");
        return;
    }
    bool got = false;
    auto watch = pump.WatchReadable(fds[0], [&] {
        unsigned char report[8];
        got = ::read(fds[0], report, sizeof report) > 0;
    });
    const unsigned char ack[6] = {5, 0x31, 0, 0, 0, 0};
    for (auto _ : state) {
        got = false;
        const double start = WallUs();
        if (::write(fds[1], ack, sizeof ack) != sizeof ack) state.SkipWithError("write");
        pump.RunUntil([&] { return got; });
        state.SetIterationTime((WallUs() - start) / 1e6);
    }
    watch.reset();
    ::close(fds[0]);
    ::close(fds[1]);
}
BENCHMARK(BM_QtReadinessRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelvard

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
