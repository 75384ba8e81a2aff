// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/text_runs.h"

#include <algorithm>

namespace quelvard {

namespace {
// An empty rectangle intersects nothing, so it is widened to its top-left pixel. A repaint over
// that pixel then still drops the run.
QRect Footprint(const QRect& r) { return r.isEmpty() ? QRect(r.topLeft(), QSize(1, 1)) : r; }
}  // namespace

void TextRuns::Add(const void* buffer, TextRun run) {
    std::vector<TextRun>& runs = runs_[buffer];
    // An equal run is erased before the push, so drawing a caption again moves it to the top
    // instead of keeping two.
    std::erase(runs, run);
    runs.push_back(std::move(run));
}

void TextRuns::Drop(const void* buffer, const QRect& area) {
    const auto it = runs_.find(buffer);
    if (it == runs_.end()) return;
    std::erase_if(it->second, [&](const TextRun& run) { return Footprint(run.rect).intersects(area); });
    // The buffer's entry goes with its last run, so BufferCount counts only buffers that still
    // hold runs.
    if (it->second.empty()) runs_.erase(it);
}

const std::vector<TextRun>& TextRuns::Of(const void* buffer) const {
    // A static empty vector, so the reference returned for a buffer without runs stays valid.
    static const std::vector<TextRun> kNone;
    const auto it = runs_.find(buffer);
    return it == runs_.end() ? kNone : it->second;
}

TextRuns& SharedTextRuns() {
    static TextRuns runs;
    return runs;
}

}  // namespace quelvard
