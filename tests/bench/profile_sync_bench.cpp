// SPDX-License-Identifier: GPL-3.0-or-later
// A full factory-profile write against the virtual receiver on the real clock (poll()
// event loop), at answer latencies of 0 and 1 ms. Reported beside the wall time:
//  - floor_ms: what the protocol itself costs in this run: the 100 ms settles after
//    the settings, block-end and single-code commands plus the commands written times the latency;
//  - ratio: wall time of the command write over the floor (goal: at most 1.02);
//  - overhead_us_per_cmd: (wall - floor) / commands (goal: under 50 us); on a busy machine
//    this is mostly the scheduler's delay in waking the process after each sleep;
//  - write_cpu_us_per_cmd: CPU time of the process per command during the write;
//  - wall_ms: from the first command written to the end of the sync (the sync saves the
//    five profile files first; that is reported apart as save_ms);
//  - cpu_ms: CPU time of the process during the whole sync.
// BM_UnansweredCommand: one command that is never answered, its 3000 ms wait and the CPU
// time the process spends in it (goal: near zero).

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "device/device_link.h"
#include "macros/button_transfer.h"
#include "platform/fake/fake_event_pump.h"
#include "platform/linux/poll_event_pump.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

// CPU time of the process (user + system), precise to the nanosecond clock.
double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The time the first command of a write went out.
struct FirstWrite final : ChannelTrace {
    double At = 0;
    double CpuAt = 0;
    void OutputReportWritten(std::span<const std::uint8_t>) override {
        if (At != 0) return;
        At = WallMs();
        CpuAt = CpuMs();
    }
    void InputReportAccepted(std::uint8_t, const DeviceReport&) override {}
};

struct Bench {
    test::TempDir dir;
    Configuration config;
    ProfileStore store{AppPaths::Portable(dir.path())};
    RunState state{true, false};
    PollEventPump pump;
    VirtualHidBackend backend{pump};
    std::shared_ptr<VirtualReceiver> receiver;
    std::unique_ptr<DeviceLink> link;

    explicit Bench(const VirtualReceiverConfig& receiverConfig) {
        store.ResetProfiles(-1);
        receiver = backend.Plug(receiverConfig);
        link = std::make_unique<DeviceLink>(pump, backend, config, store, state, SendProfileButtonFunction);
        link->Connection.CheckOutByCallback();
    }
};

void BM_FactoryProfileSync(benchmark::State& st) {
    VirtualReceiverConfig receiverConfig;
    receiverConfig.LatencyMs = static_cast<int>(st.range(0));
    Bench bench(receiverConfig);
    double wall = 0, floor = 0, save = 0, cpu = 0, writeCpu = 0, commands = 0;
    for (auto _ : st) {
        const std::size_t first = bench.receiver->Written().size();
        FirstWrite firstWrite;
        bench.link->Channel.SetTrace(&firstWrite);
        const double cpu0 = CpuMs();
        const double t0 = WallMs();
        const bool ok = bench.link->Sync.SyncProfileToDevice(false);
        const double end = WallMs();
        const double cpuEnd = CpuMs();
        cpu += cpuEnd - cpu0;
        writeCpu += cpuEnd - firstWrite.CpuAt;
        bench.link->Channel.SetTrace(nullptr);
        const double elapsed = end - t0;
        const double saveMs = firstWrite.At - t0;
        if (!ok) st.SkipWithError("the sync failed");

        int settles = 0, count = 0;
        for (std::size_t i = first; i < bench.receiver->Written().size(); ++i, ++count) {
            const std::uint8_t code = bench.receiver->Written()[i][1];
            settles += NeedsSettle(code);
        }
        st.SetIterationTime(elapsed / 1000.0);
        wall += end - firstWrite.At;
        save += saveMs;
        floor += settles * 100.0 + count * receiverConfig.LatencyMs;
        commands += count;
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["wall_ms"] = wall / n;
    st.counters["floor_ms"] = floor / n;
    st.counters["ratio"] = wall / floor;
    st.counters["overhead_us_per_cmd"] = (wall - floor) * 1000.0 / commands;
    st.counters["save_ms"] = save / n;
    st.counters["cpu_ms"] = cpu / n;
    st.counters["write_cpu_us_per_cmd"] = writeCpu * 1000.0 / commands;
    st.counters["commands"] = commands / n;
}
BENCHMARK(BM_FactoryProfileSync)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The engine alone: the same write on the fake clock, where waiting costs nothing, so the
// time per command (us_per_cmd) is what the channel, the command set, the event loop and
// the receiver model cost.
void BM_EngineOnFakeClock(benchmark::State& st) {
    test::TempDir dir;
    Configuration config;
    ProfileStore store{AppPaths::Portable(dir.path())};
    store.ResetProfiles(-1);
    RunState state{true, false};
    FakeEventPump pump;
    VirtualHidBackend backend{pump};
    auto receiver = backend.Plug({});
    DeviceLink link(pump, backend, config, store, state, SendProfileButtonFunction);
    link.Connection.CheckOutByCallback();
    ProfileSync& sync = link.Sync;
    // The write without the file saving: the commands of SyncProfileToDevice in order.
    auto write = [&] {
        for (int stage = 0; stage < kDpiStageCount; ++stage)
            if (!sync.SendDpiStage(stage)) return false;
        if (!sync.SendDeviceSettings()) return false;
        const CommandSink send = [&](const DeviceCommand& command) { return link.Channel.SendCommand(command); };
        for (int slot = 0; slot < kButtonCount; ++slot)
            if (!SendProfileButtonFunction(store.Current(), slot, send)) return false;
        return sync.SendDpiStage(store.Current().DpiStage);
    };
    long commands = 0;
    for (auto _ : st) {
        const std::size_t first = receiver->Written().size();
        if (!write()) st.SkipWithError("the write failed");
        commands += static_cast<long>(receiver->Written().size() - first);
    }
    st.counters["us_per_cmd"] = benchmark::Counter(static_cast<double>(commands),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineOnFakeClock)->Unit(benchmark::kMicrosecond);

void BM_UnansweredCommand(benchmark::State& st) {
    VirtualReceiverConfig receiverConfig;
    receiverConfig.SilentAfter = 0;
    Bench bench(receiverConfig);
    double cpu = 0, wall = 0;
    for (auto _ : st) {
        const double cpu0 = CpuMs();
        const double t0 = WallMs();
        const bool ok = bench.link->Channel.SendCommand(MakeCommand(ReceiverCode::DpiStage, 0, 9, 9, 0, 5));
        const double elapsed = WallMs() - t0;
        cpu += CpuMs() - cpu0;
        if (ok) st.SkipWithError("an unanswered command was acknowledged");
        st.SetIterationTime(elapsed / 1000.0);
        wall += elapsed;
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["wall_ms"] = wall / n;
    st.counters["cpu_ms"] = cpu / n;
}
BENCHMARK(BM_UnansweredCommand)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvard

BENCHMARK_MAIN();
