// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hid_descriptor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quelvard {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The tests parse HID report descriptors with ParseReportDescriptor, some from fixture files and
// some from inline byte vectors. They check the result collection by collection. Expected holds
// the numbers one collection should have, and ExpectCaps compares them field by field against
// HidCapabilities. The parameterized suites cover single-collection fixtures and malformed inputs.
// The plain tests cover a node with several collections, Push and Pop of global items, the cap on
// value capabilities, and the FirstCollectionCapabilities shortcut.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(QUELVARD_FIXTURES) + "/hid/" + name, std::ios::binary);
    // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions returning
    // void. A missing file then yields an empty vector, and the caller's own checks fail.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lengths include the report ID byte, as the boot-mouse case shows.
struct Expected {
    std::uint16_t usagePage, usage;
    int input, output, feature;
    std::vector<std::uint8_t> inputValueIds, outputValueIds;
};

void ExpectCaps(const HidCapabilities& caps, const Expected& e) {
    EXPECT_EQ(caps.UsagePage, e.usagePage);
    EXPECT_EQ(caps.Usage, e.usage);
    EXPECT_EQ(caps.InputReportByteLength, e.input);
    EXPECT_EQ(caps.OutputReportByteLength, e.output);
    EXPECT_EQ(caps.FeatureReportByteLength, e.feature);
    // ElementsAreArray checks count and order, so a repeated or reordered report ID fails.
    EXPECT_THAT(caps.InputValueReportIds, ElementsAreArray(e.inputValueIds));
    EXPECT_THAT(caps.OutputValueReportIds, ElementsAreArray(e.outputValueIds));
}

struct SingleCollectionCase {
    const char* file;
    bool numbered;
    Expected caps;
};

class SingleCollectionDescriptor : public ::testing::TestWithParam<SingleCollectionCase> {};

TEST_P(SingleCollectionDescriptor, GivesTheCapabilitiesOfItsCollection) {
    const auto& c = GetParam();
    const HidDescriptorInfo info = ParseReportDescriptor(Fixture(c.file));
    ASSERT_TRUE(info.Valid) << info.Error;
    EXPECT_EQ(info.NumberedReports, c.numbered);
    // Exactly one top-level collection is required before indexing it.
    ASSERT_EQ(info.Collections.size(), 1u);
    ExpectCaps(info.Collections[0].Caps, c.caps);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SingleCollectionDescriptor,
    ::testing::Values(
        SingleCollectionCase{"quelvard-receiver.bin", true, {0xF1F2, 0xF1F2, 6, 7, 0, {5}, {5}}},
        // Same identifiers, report ID and lengths as the vendor interface; only the page differs.
        SingleCollectionCase{"quelvard-receiver-mouse-interface.bin", true, {0x0001, 0x0002, 6, 7, 0, {5}, {5}}},
        // Unnumbered reports still count the ID byte; X and Y are values with report ID 0.
        SingleCollectionCase{"boot-mouse.bin", false, {0x0001, 0x0002, 4, 0, 0, {0}, {}}},
        // One-bit modifiers, padding and the key array are buttons, not values.
        SingleCollectionCase{"boot-keyboard.bin", false, {0x0001, 0x0006, 9, 2, 0, {}, {}}}),
    [](const auto& info) {
        // gtest parameter names allow only letters, digits and underscores. The name is therefore
        // the file name up to its first dot, with hyphens turned to underscores: boot-mouse.bin
        // becomes boot_mouse.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& ch : name) if (ch == '-') ch = '_';
        return name;
    });

TEST(HidDescriptor, EachTopLevelCollectionHasItsOwnReportsAndLengths) {
    const HidDescriptorInfo info = ParseReportDescriptor(Fixture("wireless-combo-receiver.bin"));
    ASSERT_TRUE(info.Valid) << info.Error;
    EXPECT_TRUE(info.NumberedReports);
    ASSERT_EQ(info.Collections.size(), 4u);
    ExpectCaps(info.Collections[0].Caps, {0x0001, 0x0002, 7, 0, 0, {1}, {}});
    ExpectCaps(info.Collections[1].Caps, {0x0001, 0x0006, 9, 2, 0, {}, {}});
    ExpectCaps(info.Collections[2].Caps, {0x000C, 0x0001, 3, 0, 0, {}, {}});
    // The longest input report (0x11, 19 bytes) sets the length, not the first one.
    ExpectCaps(info.Collections[3].Caps, {0xFF00, 0x0001, 20, 7, 32, {0x10, 0x11}, {0x10}});
    // Collection 3's longest input report has 19 data bytes, so its length of 20 adds the ID byte.
    // The ID lists show that each collection holds only the reports declared inside it.
    EXPECT_THAT(info.Collections[0].InputReportIds, ElementsAre(1));
    EXPECT_THAT(info.Collections[2].InputReportIds, ElementsAre(3));
    EXPECT_THAT(info.Collections[3].InputReportIds, ElementsAre(0x10, 0x11));
}

TEST(HidDescriptor, ExtendedUsageCarriesItsPageAndPushPopRestoresGlobals) {
    const std::vector<std::uint8_t> d = {
        0x05, 0x01,                    // Usage Page (Generic Desktop), overridden below
        0x0B, 0x02, 0x00, 0xF2, 0xF1,  // Usage (0xF1F2:0x0002), 32-bit
        0xA1, 0x01,                    // Collection (Application)
        0x85, 0x07, 0x75, 0x08, 0x95, 0x03,
        0xA4,                          //   Push
        0x85, 0x09, 0x95, 0x10,        //   Report ID 9, count 16
        0x09, 0x01, 0xB1, 0x02,        //   Feature: 16 bytes in report 9
        0xB4,                          //   Pop: report 7, count 3 again
        0xFE, 0x02, 0x10, 0xAA, 0xBB,  //   a long item, skipped
        0x09, 0x01, 0x81, 0x02,        //   Input: 3 bytes in report 7
        0xC0,
    };
    const HidDescriptorInfo info = ParseReportDescriptor(d);
    ASSERT_TRUE(info.Valid) << info.Error;
    ASSERT_EQ(info.Collections.size(), 1u);
    // Report 7's three input bytes plus its ID byte give 4, and report 9's sixteen feature bytes
    // plus its ID give 17. Only 7 is an input value ID, since report 9 is a feature report.
    ExpectCaps(info.Collections[0].Caps, {0xF1F2, 0x0002, 4, 0, 17, {7}, {}});
}

TEST(HidDescriptor, OnlyTheFirst512ValueCapabilitiesAreRead) {
    // 512 input values in report 1 (one capability each), then one in report 2.
    std::vector<std::uint8_t> d = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
                                   0x75, 0x08, 0x95, 0x01, 0x85, 0x01};
    // Each repeat adds one input value to report 1, 512 in all.
    for (int i = 0; i < 512; ++i) d.insert(d.end(), {0x09, 0x01, 0x81, 0x02});
    // Then one more input value in report 2 and one output value in report 3 before the collection
    // ends.
    d.insert(d.end(), {0x85, 0x02, 0x09, 0x01, 0x81, 0x02, 0x85, 0x03, 0x09, 0x01, 0x91, 0x02, 0xC0});
    const HidDescriptorInfo info = ParseReportDescriptor(d);
    ASSERT_TRUE(info.Valid) << info.Error;
    // Report 2's value lies past the 512th input capability and is not listed. Report 3's output
    // value still is, so output values are counted apart from input ones.
    EXPECT_THAT(info.Collections[0].Caps.InputValueReportIds, ElementsAre(1));
    EXPECT_THAT(info.Collections[0].Caps.OutputValueReportIds, ElementsAre(3));
    EXPECT_EQ(info.Collections[0].Caps.InputReportByteLength, 513);
}

// what names the case through the suite's name generator below.
struct BadCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

class MalformedDescriptor : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedDescriptor, IsRejectedWithAReason) {
    const HidDescriptorInfo info = ParseReportDescriptor(GetParam().bytes);
    EXPECT_FALSE(info.Valid);
    EXPECT_FALSE(info.Error.empty());
    // A rejected descriptor yields no collections at all, not even those parsed before the fault.
    EXPECT_THAT(info.Collections, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescriptor,
    ::testing::Values(
        BadCase{"truncated_item", {0x05, 0x01, 0x26, 0xFF}},
        BadCase{"truncated_long_item", {0xFE, 0x05, 0x10, 0x01}},
        BadCase{"end_without_collection", {0xC0}},
        BadCase{"collection_not_closed", {0x09, 0x01, 0xA1, 0x01, 0x81, 0x02}},
        BadCase{"report_id_zero", {0xA1, 0x01, 0x85, 0x00, 0xC0}},
        BadCase{"report_id_too_large", {0xA1, 0x01, 0x86, 0x00, 0x01, 0xC0}},
        BadCase{"pop_without_push", {0xB4}},
        BadCase{"report_size_too_large", {0x76, 0x01, 0x01}},
        BadCase{"report_count_too_large", {0x96, 0x01, 0x30}},
        // 256 bits x 12288 in one item: far beyond the longest report hidraw can carry.
        BadCase{"report_too_long", {0xA1, 0x01, 0x76, 0x00, 0x01, 0x96, 0x00, 0x30, 0x81, 0x02, 0xC0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HidDescriptor, FirstCollectionCapabilitiesFailsWithoutACollection) {
    HidCapabilities caps;
    // An empty descriptor and one that ends a collection never opened both fail. caps is checked
    // only after the call that succeeds.
    EXPECT_FALSE(FirstCollectionCapabilities(std::vector<std::uint8_t>{}, caps));
    EXPECT_FALSE(FirstCollectionCapabilities(std::vector<std::uint8_t>{0xC0}, caps));
    ASSERT_TRUE(FirstCollectionCapabilities(Fixture("quelvard-receiver.bin"), caps));
    EXPECT_EQ(caps.UsagePage, 0xF1F2);
}

}  // namespace
}  // namespace quelvard
