// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "skin/control_line.h"
#include "skin/hit_area.h"

namespace quelvard {
namespace {

// Angles are in degrees with y growing downwards, so (0,1) is 90 and (0,-1) is 270; the zero
// vector gives 0. AngleBetween takes a centre and two points and returns the clockwise angle from
// the first point to the second in [0,360). Right to up therefore yields 270, not -90.
TEST(Angles, GrowClockwiseOnTheScreen) {
    EXPECT_DOUBLE_EQ(VectorAngle(1, 0), 0);
    EXPECT_DOUBLE_EQ(VectorAngle(0, 1), 90);   // down
    EXPECT_DOUBLE_EQ(VectorAngle(-1, 0), 180);
    EXPECT_DOUBLE_EQ(VectorAngle(0, -1), 270);  // up
    EXPECT_DOUBLE_EQ(VectorAngle(0, 0), 0);
    EXPECT_DOUBLE_EQ(AngleBetween({0, 0}, {0, -1}, {1, 0}), 90);   // from up to right
    EXPECT_DOUBLE_EQ(AngleBetween({0, 0}, {1, 0}, {0, -1}), 270);  // wraps, never negative
}

// A point to test, its expected answer and a label printed when the expectation fails.
struct HitCase {
    const char* what;
    int x, y;
    bool hit;
};

// Ring 20..40 around (50,50), sector from the left (180 deg) clockwise through up to the
// right (360): the upper half of the ring.
class RoundSectorHit : public ::testing::TestWithParam<HitCase> {};

// Every point is tested against the upper half ring. Both radii and both rays count as inside, so
// the edges at y=30 and y=10 hit, as do the ray points (15,50) and (85,50).
TEST_P(RoundSectorHit, Answers) {
    const auto area = ControlArea(ReadControlLine("K,0,0,100,100,50,50,40,20,10,50,90,50"));
    ASSERT_TRUE(area && area->Sector);
    const HitCase& c = GetParam();
    EXPECT_EQ(HitTest(*area, c.x, c.y, nullptr), c.hit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Points, RoundSectorHit,
    ::testing::Values(HitCase{"top of the ring", 50, 20, true}, HitCase{"inside the hole", 50, 45, false},
                      HitCase{"inner edge", 50, 30, true}, HitCase{"outer edge", 50, 10, true},
                      HitCase{"beyond the outer radius", 50, 9, false},
                      HitCase{"lower half, outside the sector", 50, 80, false},
                      HitCase{"start ray", 15, 50, true}, HitCase{"end ray", 85, 50, true},
                      HitCase{"outside the rectangle", 50, -1, false}));

// Right and bottom are inclusive, so (20,20) hits a rectangle ending at 20, while 21 and 9 fall
// outside. A default THitArea is judged by its rectangle alone.
TEST(HitTest, RectangleEdgesAreBothIncluded) {
    THitArea a;
    a.Rect = TRect{10, 10, 20, 20};
    EXPECT_TRUE(HitTest(a, 10, 10, nullptr));
    EXPECT_TRUE(HitTest(a, 20, 20, nullptr));
    EXPECT_FALSE(HitTest(a, 21, 15, nullptr));
    EXPECT_FALSE(HitTest(a, 9, 15, nullptr));
}

// (50,75) lies in the ring but in the lower half, outside the sector. It only hits once a thumb
// rectangle containing it is passed, which widens the hit area by that rectangle.
TEST(HitTest, SliderThumbExtendsTheSector) {
    const auto area = ControlArea(ReadControlLine("K,0,0,100,100,50,50,40,20,10,50,90,50"));
    ASSERT_TRUE(area);
    const TRect thumb{45, 70, 55, 80};
    EXPECT_FALSE(HitTest(*area, 50, 75, nullptr));
    EXPECT_TRUE(HitTest(*area, 50, 75, &thumb));
}

// Without a sector the whole ring hits: (50,80) is 30 from the centre, between 20 and 40. The
// centre and the corner (2,2), about 68 away, both miss although they lie in the rectangle.
TEST(HitTest, RoundWithoutSectorIsTheWholeRing) {
    const auto area = ControlArea(ReadControlLine("K,0,0,100,100,50,50,40,20"));
    ASSERT_TRUE(area);
    EXPECT_TRUE(HitTest(*area, 50, 80, nullptr));
    EXPECT_FALSE(HitTest(*area, 50, 50, nullptr));
    EXPECT_FALSE(HitTest(*area, 2, 2, nullptr));  // a corner of the rectangle, off the ring
}

}  // namespace
}  // namespace quelvard
