// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control lines of a skin description's [BUTTONPOS] section:
//   name,x,y,width,height[,centreX,centreY,outerRadius,innerRadius,startX,startY,endX,endY]
// read like the C pattern "%[^,],%d,%d,...": the name is every character up to the first
// comma (blanks included), each number may have leading blanks and a sign, and reading stops
// at the first field that does not read; unread fields stay -1.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "skin/hit_area.h"

namespace quelvard {

constexpr std::size_t kMaxControlNameLength = 259;

struct ControlLine {
    std::string name;
    std::array<int, 12> fields{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int fieldsRead = 0;  // how many of the twelve numbers were read
};

// Reads a line as far as it reads (never fails).
ControlLine ReadControlLine(std::string_view text);

// The control's main area when the line defines a control (a name of 1..259 characters and
// a width and height above 0), else nullopt. Derives the round area, the sector, the mid
// radius, the start angle and the sweep.
std::optional<THitArea> ControlArea(const ControlLine& line);

}  // namespace quelvard
