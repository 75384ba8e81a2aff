// SPDX-License-Identifier: GPL-3.0-or-later
// 100 focus changes in 10 s of fake time, random dwell times from a seed, against a mouse
// whose profile write takes 1.4 s (a full write at latency 1) and runs the loop meanwhile:
// the writes asked for, beside the settled focuses and the follow-ups of writes in progress
// (the goal: writes <= settled focuses + follow-ups, at most one follow-up per write).
// Counters per seed; the time measured is the switcher's own work for the whole storm.
#include <benchmark/benchmark.h>

#include "support/focus_storm.h"

namespace {

void BM_FocusStorm(benchmark::State& state) {
    const auto seed = static_cast<std::uint32_t>(state.range(0));
    const int writeMs = static_cast<int>(state.range(1));
    quelvard::test::FocusStormResult r;
    for (auto _ : state) {
        r = quelvard::test::RunFocusStorm(seed, 100, 10000, writeMs);
        benchmark::DoNotOptimize(r);
    }
    state.counters["changes"] = r.Changes;
    state.counters["settled"] = r.Settles;
    state.counters["writes"] = r.Writes;
    state.counters["follow_ups"] = r.FollowUps;
    state.counters["over_goal"] = (r.Writes - r.FollowUps > r.Settles ? 1 : 0) + r.Stray + r.ExtraFollowUps;
    state.counters["intermediate"] = r.Intermediate;
    state.counters["ends_right"] = r.EndsRight ? 1 : 0;
}
BENCHMARK(BM_FocusStorm)
    ->ArgsProduct({{1, 2, 3, 42, 1234}, {200, 1400}})
    ->ArgNames({"seed", "write_ms"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
