// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/control_line.h"


namespace quelvard {

namespace {

// Blanks as C's isspace counts them in the default locale, so a number skips the same leading
// whitespace that "%d" would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Coordinates and radii far beyond any surface (pictures hold at most 16 megapixels) are
// limited to +-2^24, so that sums of them never overflow.
constexpr long long kCoordinateLimit = 1LL << 24;

// "%d": blanks, an optional sign, at least one digit. Values beyond the limit saturate.
bool ReadInt(std::string_view text, std::size_t& pos, int& value) {
    std::size_t p = pos;
    while (p < text.size() && IsSpace(text[p])) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    if (p >= text.size() || text[p] < '0' || text[p] > '9') return false;
    long long v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        // Digits stop accumulating once v passes the limit, so v stays below about ten times 2^24
        // and cannot overflow; "99999999" stops at 99999999 and is clamped to 16777216 below.
        if (v <= kCoordinateLimit) v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (negative) v = -v;
    if (v > kCoordinateLimit) v = kCoordinateLimit;
    if (v < -kCoordinateLimit) v = -kCoordinateLimit;
    value = static_cast<int>(v);
    // pos moves only on success, and only past the digits, so trailing blanks are not skipped and
    // "10 ,20" stops at the blank.
    pos = p;
    return true;
}

}  // namespace

ControlLine ReadControlLine(std::string_view text) {
    ControlLine line;
    const std::size_t comma = text.find(',');
    line.name = std::string(text.substr(0, comma));
    // Without a comma the whole text becomes the name and no field is read.
    if (line.name.empty() || comma == std::string_view::npos) return line;
    std::size_t pos = comma;
    // Each field needs a comma right where the last one ended; "Play,10,20,x" reads 10 and 20,
    // sets fieldsRead to 2 and leaves the other fields at -1.
    for (int i = 0; i < 12; ++i) {
        if (pos >= text.size() || text[pos] != ',') break;
        ++pos;
        int value = 0;
        if (!ReadInt(text, pos, value)) break;
        line.fields[static_cast<std::size_t>(i)] = value;
        line.fieldsRead = i + 1;
    }
    return line;
}

std::optional<THitArea> ControlArea(const ControlLine& line) {
    if (line.name.empty() || line.name.size() > kMaxControlNameLength) return std::nullopt;
    if (line.fieldsRead < 4) return std::nullopt;
    const auto& f = line.fields;
    const int x = f[0], y = f[1], width = f[2], height = f[3];
    if (width <= 0 || height <= 0) return std::nullopt;
    THitArea area;
    area.Rect = TRect{x, y, x + width, y + height};
    const int cx = f[4], cy = f[5], outer = f[6], inner = f[7];
    // Unread fields stay -1, so a line with only four fields fails this test and stays
    // rectangular; with outer 40 and inner 20 the mid radius is 30.
    if (cx >= 0 && cy >= 0 && outer > 0 && inner > 0 && inner < outer) {
        area.Round = true;
        area.Centre = TPoint{cx, cy};
        area.OuterRadius = outer;
        area.InnerRadius = inner;
        area.MidRadius = (outer + inner) / 2;
        area.SectorStart = TPoint{f[8], f[9]};
        area.SectorEnd = TPoint{f[10], f[11]};
        if (f[8] >= 0 && f[9] >= 0 && f[10] >= 0 && f[11] >= 0) {
            area.Sector = true;
            // Centre (50,50), start (100,50) and end (50,100) give a start angle of 0 and a sweep
            // of 90 degrees clockwise.
            area.StartAngle = VectorAngle(f[8] - cx, f[9] - cy);
            area.Sweep = AngleBetween(area.Centre, area.SectorStart, area.SectorEnd);
        }
    }
    return area;
}

}  // namespace quelvard
