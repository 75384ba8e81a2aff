// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/integer_text.h"

#include <gtest/gtest.h>

namespace quelvard {
namespace {

// One row of the table: the text given to ParseInteger, whether it must be accepted, and the value
// it must return; the value is ignored for rows that must throw.
struct ParseCase {
    const char* text;
    bool ok;
    int value;
};

class ParseIntegerTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerTest, ConvertsLikeTheStandardConversion) {
    const ParseCase& c = GetParam();
    // Accepted rows compare the returned value; rejected rows only check that ConversionError is
    // thrown, not its message.
    if (c.ok) {
        EXPECT_EQ(ParseInteger(c.text), c.value);
    } else {
        EXPECT_THROW(ParseInteger(c.text), ConversionError);
    }
}

// The table accepts an optional sign, leading spaces, and hex after 0x or $ in either letter case;
// hex wraps into 32 bits, so 0xFFFFFFFF gives -1 but 0x100000000 is rejected. Trailing spaces,
// fractions, empty text, a lone sign or prefix, a doubled prefix, and bare hex digits such as
// "ABC" are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerTest,
    ::testing::Values(ParseCase{"0", true, 0}, ParseCase{"42", true, 42}, ParseCase{"-1", true, -1},
                      ParseCase{"+7", true, 7}, ParseCase{"  12", true, 12},
                      ParseCase{"0x1A2", true, 0x1A2}, ParseCase{"0x01a2", true, 0x1A2},
                      ParseCase{"$10", true, 16}, ParseCase{"0xFFFFFFFF", true, -1},
                      ParseCase{"2147483647", true, 2147483647},
                      ParseCase{"-2147483648", true, -2147483647 - 1},
                      ParseCase{"2147483648", false, 0}, ParseCase{"0x100000000", false, 0},
                      ParseCase{"", false, 0}, ParseCase{"-", false, 0}, ParseCase{"0x", false, 0},
                      ParseCase{"xyz", false, 0}, ParseCase{"0xxyz", false, 0},
                      ParseCase{"12 ", false, 0}, ParseCase{"1.5", false, 0},
                      ParseCase{"0x0x12", false, 0}, ParseCase{"ABC", false, 0}));

TEST(ConversionError, QuotesTheText) {
    try {
        ParseInteger("0xxyz");
        // Reached only if ParseInteger returned instead of throwing.
        FAIL();
    } catch (const ConversionError& e) {
        // The message quotes the whole input text in single quotes.
        EXPECT_STREQ(e.what(), "'0xxyz' is not a valid integer value");
    }
}

// Hex is zero-padded to at least four upper-case digits but never cut, so 0xABCDE keeps five.
TEST(FormatInteger, HexIsFourUpperCaseDigitsAndDecimalIsPlain) {
    EXPECT_EQ(FormatInteger(0x1A2, true), "01A2");
    EXPECT_EQ(FormatInteger(0x1209, true), "1209");
    EXPECT_EQ(FormatInteger(0xABCDE, true), "ABCDE");
    EXPECT_EQ(FormatInteger(-1, false), "-1");
    EXPECT_EQ(FormatInteger(420, false), "420");
}

}  // namespace
}  // namespace quelvard
