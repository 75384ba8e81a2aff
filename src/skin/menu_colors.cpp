// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/menu_colors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

#include "skin/skin.h"

namespace quelvard {

namespace {

// A hover change smaller than this in every channel is noise (a JPEG's), not a change.
constexpr int kChangeTolerance = 12;
// Luma below this counts as dark and gets white text; a colour with only channel 0 at 255 gives
// 299 * 255 / 1000 = 76, dark.
constexpr int kDarkLuma = 140;

// Byte i of the colour: channel 0 is the low byte, the one weighted 299 in luma.
int Channel(TColor c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFFu); }

TColor FromChannels(const std::array<int, 3>& ch) {
    return static_cast<TColor>(ch[0]) | static_cast<TColor>(ch[1]) << 8 | static_cast<TColor>(ch[2]) << 16;
}

// rect clipped to the picture.
TRect Inside(const TBitmap& picture, const TRect& rect) {
    return TRect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, picture.Width()),
                 std::min(rect.bottom, picture.Height())};
}

bool Changed(TColor a, TColor b) {
    // One channel moving by more than the tolerance is enough; a shift of exactly 12 in every
    // channel is still no change.
    for (int i = 0; i < 3; ++i)
        if (std::abs(Channel(a, i) - Channel(b, i)) > kChangeTolerance) return true;
    return false;
}

// The colour a state picture paints most where it differs from Normal, coloured ones first.
std::optional<TColor> AccentOf(const TBitmap* normal, const TBitmap* state, const TRect& rect) {
    if (normal == nullptr || state == nullptr) return std::nullopt;
    // Clipped to both pictures, so every pixel read exists in each.
    const TRect r = Inside(*normal, Inside(*state, rect));
    if (r.IsEmpty()) return std::nullopt;
    std::unordered_map<TColor, long> counts;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const TColor before = ColorFromPixel(normal->Pixel(x, y)), after = ColorFromPixel(state->Pixel(x, y));
            // Counts are keyed by the state colour, the one the hover paints, not by the Normal
            // colour it replaced.
            if (Changed(before, after)) ++counts[after];
        }
    std::optional<TColor> best;
    long bestScore = -1;
    for (const auto& [colour, count] : counts) {
        const int high = std::max({Channel(colour, 0), Channel(colour, 1), Channel(colour, 2)});
        const int low = std::min({Channel(colour, 0), Channel(colour, 1), Channel(colour, 2)});
        // Chroma weights the count: 100 changed grey pixels score 100 * 1 = 100, while 30 pixels
        // with channels 255, 96, 0 score 30 * 256 = 7680 and win.
        const long score = count * (1 + high - low);
        // Ties go to the lower colour value, so the result never depends on the map's order.
        if (score > bestScore || (score == bestScore && colour < *best)) {
            best = colour;
            bestScore = score;
        }
    }
    // None when no pixel changed, which lets MenuColorsOf fall back to Down and then to a mix.
    return best;
}

}  // namespace

TColor Mix(TColor a, TColor b, int part) {
    std::array<int, 3> ch{};
    for (int i = 0; i < 3; ++i)
        ch[static_cast<std::size_t>(i)] = Channel(a, i) + (Channel(b, i) - Channel(a, i)) * part / 100;
    return FromChannels(ch);
}

std::optional<TColor> MedianColor(const TBitmap* picture, const TRect& rect) {
    if (picture == nullptr) return std::nullopt;
    const TRect r = Inside(*picture, rect);
    if (r.IsEmpty()) return std::nullopt;
    std::array<std::vector<int>, 3> channels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const TColor c = ColorFromPixel(picture->Pixel(x, y));
            for (int i = 0; i < 3; ++i) channels[static_cast<std::size_t>(i)].push_back(Channel(c, i));
        }
    std::array<int, 3> median{};
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<int>& values = channels[i];
        // Each channel is ordered on its own, so the result can be a colour no single pixel has;
        // with an even count the upper of the two middle values is taken.
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        median[i] = values[values.size() / 2];
    }
    return FromChannels(median);
}

TColor TextColorOn(TColor colour) {
    const int luma = (299 * Channel(colour, 0) + 587 * Channel(colour, 1) + 114 * Channel(colour, 2)) / 1000;
    return luma < kDarkLuma ? 0xFFFFFFu : 0u;
}

MenuColors MenuColorsOf(const TBitmap* normal, const TBitmap* over, const TBitmap* down, const TRect& rect) {
    MenuColors colors;
    // A missing Normal picture or an empty rectangle gives white.
    colors.Background = MedianColor(normal, rect).value_or(0xFFFFFFu);
    colors.Text = TextColorOn(colors.Background);
    colors.DisabledText = Mix(colors.Background, colors.Text, 40);
    colors.Edge = Mix(colors.Background, colors.Text, 25);
    std::optional<TColor> accent = AccentOf(normal, over, rect);
    // Down is tried only when Over yields no accent.
    if (!accent) accent = AccentOf(normal, down, rect);
    colors.Highlight = accent.value_or(Mix(colors.Background, colors.Text, 33));
    colors.HighlightedText = TextColorOn(colors.Highlight);
    return colors;
}

MenuColors MenuColorsFor(const TSkin& skin, const TSkinButton& control) {
    // The control's rectangle of each picture (a surface keeps at least that much of them).
    const TRect& r = control.Area.Rect;
    // The cut pictures start at the control's top-left corner, so the rectangle moves to the
    // origin with the same size.
    const TRect at{0, 0, r.Width(), r.Height()};
    auto cut = [&r](const TPictureParts* picture) {
        return picture != nullptr ? std::optional<TBitmap>(picture->Cut(r)) : std::nullopt;
    };
    const std::optional<TBitmap> normal = cut(skin.NormalImage()), over = cut(skin.OverImage()),
                                 down = cut(skin.DownImage());
    // The pointers point into the optionals above, which live until MenuColorsOf returns.
    auto ptr = [](const std::optional<TBitmap>& b) { return b ? &*b : nullptr; };
    return MenuColorsOf(ptr(normal), ptr(over), ptr(down), at);
}

}  // namespace quelvard
