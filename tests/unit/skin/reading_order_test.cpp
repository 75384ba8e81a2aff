// SPDX-License-Identifier: GPL-3.0-or-later
// Reading order of control rectangles: lines top to bottom, each left to right.
#include <gtest/gtest.h>

#include <vector>

#include "skin/reading_order.h"

namespace quelvard {
namespace {

struct OrderCase {
    const char* what;
    std::vector<TRect> rects;
    std::vector<int> order;
};

class ReadingOrderCases : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrderCases, ReadsLinesTopDownEachLeftToRight) {
    EXPECT_EQ(ReadingOrder(GetParam().rects), GetParam().order) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadingOrderCases,
    ::testing::Values(
        OrderCase{"nothing", {}, {}},
        OrderCase{"one column given bottom up", {{0, 40, 10, 50}, {0, 20, 10, 30}, {0, 0, 10, 10}}, {2, 1, 0}},
        // Two columns of rows at the same heights read row by row.
        OrderCase{"two columns",
                  {{465, 14, 700, 48}, {14, 58, 250, 92}, {14, 14, 250, 48}, {465, 58, 700, 92}},
                  {2, 0, 1, 3}},
        // A spin box four pixels above its slider still reads after it.
        OrderCase{"spin beside its slider", {{296, 134, 368, 158}, {22, 138, 284, 154}}, {1, 0}},
        // A control whose middle lies below the line's first control starts a new line.
        OrderCase{"next line", {{100, 0, 110, 10}, {0, 8, 10, 30}}, {0, 1}},
        OrderCase{"same place keeps the given order", {{5, 5, 9, 9}, {5, 5, 9, 9}}, {0, 1}},
        OrderCase{"empty rectangles", {{30, 0, 30, 0}, {0, 0, 0, 0}}, {1, 0}}));

}  // namespace
}  // namespace quelvard
