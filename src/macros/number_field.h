// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The assignment dialog's number fields (speed, repeat): only digits are taken, and the
// number is held within the field's range whenever the text changes: below it becomes the
// lowest value, above it the highest; an empty text stays empty.

#include <optional>
#include <string>
#include <string_view>

namespace quelvard {

struct NumberRange {
    int Low, High;
};
inline constexpr NumberRange kSpeedRange{2, 255};
inline constexpr NumberRange kRepeatRange{0, 20};
inline constexpr NumberRange kMacroRepeatRange{1, 255};  // the macro manager's repeat field

// The field's text after the user typed `text`: its digits only, held within range.
std::string NumberFieldText(std::string_view text, NumberRange range);

// The number a field's text holds: decimal digits after an optional sign, blanks around
// them allowed; nothing for an empty or any other text, or a number beyond int.
std::optional<int> FieldNumber(std::string_view text);

}  // namespace quelvard
