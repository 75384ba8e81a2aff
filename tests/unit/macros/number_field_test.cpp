// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "macros/number_field.h"

namespace quelvard {
namespace {

// Each case gives the text typed, the field's range and the text the field should then show. The
// expectations drop every non-digit ("1x2" shows "12", "-5" shows "5"), keep leading zeros that
// stay in range ("007"), and clamp to the range: "25" shows "20" in kRepeatRange, "0" shows "1" in
// kMacroRepeatRange, "000" shows "2" in kSpeedRange.
TEST(NumberFieldTest, DigitsOnlyHeldWithinTheFieldsRange) {
    struct Case {
        const char* typed;
        NumberRange range;
        const char* shown;
    };
    const Case cases[] = {
        {"", kRepeatRange, ""},          {"abc", kRepeatRange, ""},      {"7", kRepeatRange, "7"},
        {"1x2", kRepeatRange, "12"},     {"25", kRepeatRange, "20"},     {"0", kRepeatRange, "0"},
        {"0", kMacroRepeatRange, "1"},   {"300", kMacroRepeatRange, "255"}, {"1", kSpeedRange, "2"},
        {"256", kSpeedRange, "255"},     {"99999999999999999999", kSpeedRange, "255"},
        {"000", kSpeedRange, "2"},       {"007", kRepeatRange, "007"},   {"-5", kRepeatRange, "5"},
        {"\xE4\xB8\x80" "3", kRepeatRange, "3"},  // a CJK character and a digit
    };
    for (const Case& c : cases) {
        // Streaming the typed text names the failing input, since the loop hides which case broke.
        EXPECT_EQ(NumberFieldText(c.typed, c.range), c.shown) << '"' << c.typed << '"';
    }
}

// The number read back from a field at OK, as the toolkit's own conversion reads it.
TEST(FieldNumber, DigitsWithASignAndBlanksAround) {
    // nullopt marks text that yields no number: blank text, inner junk, an inner blank, two signs,
    // or a value past the int range.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"7", 7},           {"007", 7},          {" 12 ", 12},        {"+5", 5},
        {"-5", -5},         {"", std::nullopt},  {"  ", std::nullopt}, {"1x2", std::nullopt},
        {"+-5", std::nullopt}, {"++5", std::nullopt}, {"5 5", std::nullopt}, {"99999999999", std::nullopt},
    };
    // Blanks are accepted only around the number, and at most one sign.
    for (const auto& [text, number] : cases) EXPECT_EQ(FieldNumber(text), number) << '"' << text << '"';
}

}  // namespace
}  // namespace quelvard
