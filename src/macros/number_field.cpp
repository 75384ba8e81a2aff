// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/number_field.h"

namespace quelvard {

std::string NumberFieldText(std::string_view text, NumberRange range) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return digits;
    // Compared without converting the whole text: a long run of digits is simply large.
    const std::size_t first = digits.find_first_not_of('0');
    const std::string_view significant = first == std::string::npos ? std::string_view("0")
                                                                     : std::string_view(digits).substr(first);
    const std::string high = std::to_string(range.High);
    const bool above = significant.size() > high.size() || (significant.size() == high.size() && significant > high);
    if (above) return high;
    if (std::stoi(std::string(significant)) < range.Low) return std::to_string(range.Low);
    return digits;
}

}  // namespace quelvard
