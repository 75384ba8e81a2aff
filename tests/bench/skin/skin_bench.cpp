// SPDX-License-Identifier: GPL-3.0-or-later
// Skin engine figures on the default skin set:
//  - constructing the five surfaces of the main window (frame and four pages), with their
//    window shape and first full redraw (goal: under 30 ms together);
//  - one MouseUpdate with the redraws it causes, for a move across a control boundary on
//    the Button page (goal: under 0.5 ms).
// Constructing touches about 45 MB of picture memory (four state pictures, the mask and the
// back buffer per surface). The first construction in a process gets fresh pages, whose
// first touch dominates where page faults are slow (virtual machines); later ones (a
// window rebuilding its skins, a dialog opened again) reuse the blocks that pixel memory
// keeps. Both figures are reported: "FirstInProcess" runs once, before the others.
// Run: build/tests/bench/skin/skin_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "skin/skin.h"

namespace {

using namespace quelvard;

class CountingHost : public SkinHost {
public:
    int shows = 0;
    PixelPoint CursorPosition() override { return {}; }
    bool IsForeground() override { return true; }
    bool PrimaryButtonDown() override { return false; }
    bool CursorOverSurface() override { return true; }
    void MoveWindowBy(int, int) override {}
    void SetWindowRegion(const std::vector<PixelRect>& r, bool) override { benchmark::DoNotOptimize(r.data()); }
    void PlaceSurface(int, int, int, int) override {}
    void ShowBuffer(const PixelBufferView&, const PixelRect&) override { ++shows; }
    void StartHoverTimer(int) override {}
    void StopHoverTimer() override {}
};

constexpr const char* kMainSurfaces[] = {"skin_config.ini", "skin_home_control.ini", "skin_button_control.ini",
                                         "skin_adv_control.ini", "skin_dpi_control.ini"};

bool HaveSkins(benchmark::State& state) {
    if (std::filesystem::is_regular_file(std::string(QUELVARD_SKIN_DIR) + "skin_config.ini")) return true;
    state.SkipWithError("the default skin set has not been generated (build target default_skin)");
    return false;
}

void ConstructMainWindowSurfaces(benchmark::State& state) {
    if (!HaveSkins(state)) return;
    CountingHost host;
    for (auto _ : state) {
        for (const char* file : kMainSurfaces) {
            TSkin skin(QUELVARD_SKIN_DIR, file, 0, 0, &host, nullptr, nullptr);
            skin.SetWindowRegion(0xFFFFFF);
            skin.RedrawAll();
            benchmark::DoNotOptimize(skin.BackBuffer());
        }
    }
}

void BM_ConstructMainWindowSurfacesFirstInProcess(benchmark::State& state) { ConstructMainWindowSurfaces(state); }
BENCHMARK(BM_ConstructMainWindowSurfacesFirstInProcess)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_ConstructMainWindowSurfaces(benchmark::State& state) { ConstructMainWindowSurfaces(state); }
BENCHMARK(BM_ConstructMainWindowSurfaces)->Unit(benchmark::kMillisecond);

void BM_MouseUpdateAcrossControlBoundary(benchmark::State& state) {
    if (!HaveSkins(state)) return;
    CountingHost host;
    TSkin skin(QUELVARD_SKIN_DIR, "skin_button_control.ini", 0, 0, &host, nullptr, nullptr);
    skin.RedrawAll();
    const TSkinButton* a = skin.FindControl("Btn1");
    const TSkinButton* b = skin.FindControl("Btn2");
    if (a == nullptr || b == nullptr) {
        state.SkipWithError("Btn1 or Btn2 missing");
        return;
    }
    const TRect ra = a->Area.Rect, rb = b->Area.Rect;
    const TPoint pa{(ra.left + ra.right) / 2, (ra.top + ra.bottom) / 2};
    const TPoint pb{(rb.left + rb.right) / 2, (rb.top + rb.bottom) / 2};
    bool toB = true;
    const int showsBefore = host.shows;
    for (auto _ : state) {
        const TPoint p = toB ? pb : pa;
        skin.MouseUpdate(p.x, p.y, false, true);  // one control loses its hover, one gains it
        toB = !toB;
    }
    state.counters["shows_per_update"] =
        benchmark::Counter(static_cast<double>(host.shows - showsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MouseUpdateAcrossControlBoundary)->Unit(benchmark::kMicrosecond);

}  // namespace
