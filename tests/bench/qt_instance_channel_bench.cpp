// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over of a later start, which should end within about 200 ms of its start:
//  - BM_ShowHandOver: from a later start's SendToRunning (show) until the running
//    instance's listener has the request, both channels in this process on one private
//    folder (the lock belongs to an open file, so they are two instances);
//  - BM_TakeLockAndListen: what a first start spends becoming the running instance.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_instance_channel.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

class Counter final : public InstanceChannelListener {
public:
    void OnShowRequested() override { ++shows; }
    void OnExitRequested() override {}
    int shows = 0;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_ShowHandOver(benchmark::State& state) {
    test::TempDir folder;
    QtEventPump pump;
    QtInstanceChannel running(folder.path());
    if (!running.TryBecomePrimary()) state.SkipWithError("not primary");
    Counter counter;
    running.SetListener(&counter);
    QtInstanceChannel later(folder.path());
    for (auto _ : state) {
        const int before = counter.shows;
        const auto start = std::chrono::steady_clock::now();
        if (!later.SendToRunning(MessageFor(InstanceRequest::Show))) state.SkipWithError("unreachable");
        pump.RunUntil([&] { return counter.shows > before; }, pump.Now() + 5000);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
}
BENCHMARK(BM_ShowHandOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TakeLockAndListen(benchmark::State& state) {
    test::TempDir folder;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QtInstanceChannel channel(folder.path());
        if (!channel.TryBecomePrimary()) state.SkipWithError("not primary");
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
}
BENCHMARK(BM_TakeLockAndListen)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelvard

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
