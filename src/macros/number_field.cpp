// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/number_field.h"

#include <charconv>

namespace quelvard {

// Keeps only the digits, then compares them with High by length and then as text, so a run of
// digits too long for int never reaches stoi. With kSpeedRange, "a300" gives "300", which has as
// many digits as "255" and is larger, so the result is "255". "1" gives "2", the Low. An in-range
// text keeps its leading zeros, so "007" stays "007".
std::string NumberFieldText(std::string_view text, NumberRange range) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return digits;
    // Compared without converting the whole text: a long run of digits is simply large.
    const std::size_t first = digits.find_first_not_of('0');
    // A text of zeros only is compared as "0".
    const std::string_view significant = first == std::string::npos ? std::string_view("0")
                                                                     : std::string_view(digits).substr(first);
    const std::string high = std::to_string(range.High);
    const bool above = significant.size() > high.size() || (significant.size() == high.size() && significant > high);
    if (above) return high;
    // Reached only when the significant digits are no longer than High's, so stoi cannot overflow
    // here.
    if (std::stoi(std::string(significant)) < range.Low) return std::to_string(range.Low);
    return digits;
}

// from_chars takes a leading '-' but not a '+', so one '+' is removed here by hand. "++5" and
// "+-5" give nothing, and an int overflow or any trailing character gives nothing too.
std::optional<int> FieldNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace quelvard
