// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "skin/control_line.h"

namespace quelvard {
namespace {

// One row of the table: the raw line, whether ControlArea should yield an area, and the name,
// rectangle and round and sector flags expected when it does. The expected fields are ignored when
// defines is false.
struct LineCase {
    std::string line;
    bool defines;
    std::string name;
    TRect rect;
    bool round;
    bool sector;
};

class ControlLineParse : public ::testing::TestWithParam<LineCase> {};

// The name is read from the ControlLine itself, while the rectangle and flags come from the
// optional that ControlArea builds. The early return keeps rejected lines from dereferencing an
// empty optional.
TEST_P(ControlLineParse, DefinesTheControl) {
    const LineCase& c = GetParam();
    const ControlLine line = ReadControlLine(c.line);
    const auto area = ControlArea(line);
    ASSERT_EQ(area.has_value(), c.defines) << c.line;
    if (!area) return;
    EXPECT_EQ(line.name, c.name);
    EXPECT_EQ(area->Rect, c.rect);
    EXPECT_EQ(area->Round, c.round);
    EXPECT_EQ(area->Sector, c.sector);
}

// Fields x,y,w,h become left, top, right = x+w and bottom = y+h, so "Btn1,10,20,30,40" gives
// {10,20,40,60}. Nine fields add a centre, an outer radius and an inner radius. The area is round
// only when the inner radius is positive and below the outer one; a negative centre x also keeps
// it square. Thirteen fields add the start and end points of a sector. Huge coordinates are
// clamped to ±16777216 before the width is added. A 259-character name is accepted and a
// 260-character one refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, ControlLineParse,
    ::testing::Values(
        LineCase{"Btn1,10,20,30,40", true, "Btn1", {10, 20, 40, 60}, false, false},
        LineCase{"Btn1 ,1,2,3,4", true, "Btn1 ", {1, 2, 4, 6}, false, false},       // blank is part of the name
        LineCase{"A, 1, +2,  3,4", true, "A", {1, 2, 4, 6}, false, false},          // blanks and signs before numbers
        LineCase{"A,-5,-6,3,4", true, "A", {-5, -6, -2, -2}, false, false},
        LineCase{"A,1,2,0,4", false, "", {}, false, false},                         // width 0
        LineCase{"A,1,2,3", false, "", {}, false, false},                           // height missing
        LineCase{"A,1,2,3,-4", false, "", {}, false, false},
        LineCase{",1,2,3,4", false, "", {}, false, false},                          // empty name
        LineCase{"A,1,2,3 ,4", false, "", {}, false, false},                        // blank before a comma stops reading
        LineCase{"A,1,2,x,4", false, "", {}, false, false},
        LineCase{"A,0,0,100,100,50,50,40,20", true, "A", {0, 0, 100, 100}, true, false},
        LineCase{"A,0,0,100,100,50,50,40,40", true, "A", {0, 0, 100, 100}, false, false},  // inner = outer
        LineCase{"A,0,0,100,100,50,50,40,0", true, "A", {0, 0, 100, 100}, false, false},   // inner 0
        LineCase{"A,0,0,100,100,-1,50,40,20", true, "A", {0, 0, 100, 100}, false, false},
        LineCase{"A,0,0,100,100,50,50,40,20,10,50,90,50", true, "A", {0, 0, 100, 100}, true, true},
        LineCase{"A,0,0,100,100,50,50,40,20,10,50,90", true, "A", {0, 0, 100, 100}, true, false},  // end y missing
        LineCase{"A,1,2,3,4,junk", true, "A", {1, 2, 4, 6}, false, false},
        LineCase{"Far,99999999999,-99999999999,5,5", true, "Far", {16777216, -16777216, 16777221, -16777211}, false, false},
        LineCase{std::string(260, 'n') + ",1,2,3,4", false, "", {}, false, false},
        LineCase{std::string(259, 'n') + ",1,2,3,4", true, std::string(259, 'n'), {1, 2, 4, 6}, false, false}));

// Numbers after the name fill fields in order and the rest keep -1. "A,1,2,3,4,5,6" reads six
// numbers, so fields[5] is 6 while indices 6 through 11 stay -1.
TEST(ControlLine, UnreadFieldsStayMinusOne) {
    const ControlLine line = ReadControlLine("A,1,2,3,4,5,6");
    EXPECT_EQ(line.fieldsRead, 6);
    EXPECT_EQ(line.fields[5], 6);
    EXPECT_EQ(line.fields[6], -1);
    EXPECT_EQ(line.fields[11], -1);
}

// MidRadius is (41+20)/2 = 30 with integer division. The start point (50,90) lies straight below
// the centre, giving StartAngle 90. The end point (50,10) lies straight up at 270, so the
// clockwise sweep is 270−90 = 180.
TEST(ControlLine, RoundAreaDerivesMidRadiusStartAngleAndSweep) {
    // Centre (50,50), ring 20..41; sector from straight down (90 deg) clockwise to straight up.
    const auto area = ControlArea(ReadControlLine("Knob,0,0,100,100,50,50,41,20,50,90,50,10"));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->MidRadius, 30);
    EXPECT_DOUBLE_EQ(area->StartAngle, 90.0);
    EXPECT_DOUBLE_EQ(area->Sweep, 180.0);
}

// Start (60,50) and end (90,50) both lie right of the centre at angle 0, so the sweep is 0 rather
// than 360.
TEST(ControlLine, SectorWithStartAndEndOnOneRayHasSweepZero) {
    const auto area = ControlArea(ReadControlLine("K,0,0,100,100,50,50,40,20,60,50,90,50"));
    ASSERT_TRUE(area);
    EXPECT_DOUBLE_EQ(area->Sweep, 0.0);
}

// A round area with no sector fields covers the full circle from 0 degrees.
TEST(ControlLine, WithoutSectorSweepIs360) {
    const auto area = ControlArea(ReadControlLine("K,0,0,100,100,50,50,40,20"));
    ASSERT_TRUE(area);
    EXPECT_DOUBLE_EQ(area->Sweep, 360.0);
    EXPECT_DOUBLE_EQ(area->StartAngle, 0.0);
}

}  // namespace
}  // namespace quelvard
