// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer of one button slot: the command forms, the event block chunks and their
// wire numbers, and the stop at the first unacknowledged command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link_fixture.h"
#include "macros/button_transfer.h"
#include "macros/key_table.h"
#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"

namespace quelvard::test {
namespace {

// Recorder keeps each command it is handed as hex text and acknowledges every one except the
// command at index FailAt, so -1 acknowledges all. The sink captures this, so the Recorder must
// outlive every use of the sink.
struct Recorder {
    std::vector<std::string> Sent;
    int FailAt = -1;  // index of the command that is not acknowledged
    CommandSink Sink() {
        return [this](const DeviceCommand& command) {
            Sent.push_back(Hex(command));
            // After the push the new command's index is size minus one; with FailAt = 1 the first
            // command is acknowledged and the second is refused.
            return static_cast<int>(Sent.size()) - 1 != FailAt;
        };
    }
};

// Every other field starts zeroed, so KeyCode and EventCount stay 0 unless a test sets them.
TButtonFunction Blank() {
    TButtonFunction f{};
    f.Button = 12;         // the stored slot number is not what is sent
    f.EventCheck = 0x77;   // nor is the stored check byte
    return f;
}

// Renders one value in the same hex text that Hex gives a whole command, so expected strings can
// splice in computed bytes; only the low 8 bits of v are kept.
std::string Byte(int v) {
    const std::uint8_t b = static_cast<std::uint8_t>(v);
    return Hex(std::span(&b, 1));
}

TEST(SendButtonFunction, SingleKeyIgnoresTheEventList) {
    TButtonFunction f = Blank();
    f.KeyCode = kMouseLeftCode;
    f.EventCount = 3;
    Recorder r;
    EXPECT_TRUE(SendButtonFunction(f, 2, r.Sink()));
    // Slot 2 goes in the second byte, and the fifth byte B5 is 181, the wire number of the left
    // button checked on the next line; the event count of 3 leaves no trace.
    EXPECT_EQ(r.Sent, (std::vector<std::string>{"53 02 FF " + Byte(EventCheckOf(255)) + " B5 00"}));
    EXPECT_EQ(WireKeyNumber(kMouseLeftCode), 181);
}

TEST(SendButtonFunction, NothingSendsZerosNotTheCheckOfZero) {
    Recorder r;
    EXPECT_TRUE(SendButtonFunction(Blank(), 7, r.Sink()));
    EXPECT_EQ(r.Sent, (std::vector<std::string>{"53 07 00 00 00 00"}));
}

TEST(SendButtonFunction, CtrlCMacroChunksWithWireNumbers) {
    TButtonFunction f = Blank();
    const std::uint8_t ctrl = KeyNameAndCode(0xA2, false).Code, c = KeyNameAndCode('C', false).Code;
    AddEvent(f, ctrl, true);
    AddEvent(f, c, true);
    AddEvent(f, c, false);
    AddEvent(f, ctrl, false);
    ASSERT_EQ(f.PressMask[0], 3);
    Recorder r;
    EXPECT_TRUE(SendButtonFunction(f, 3, r.Sink()));
    // Three 51 chunks at offsets 00, 04 and 08 carry the four events, and a single 52 command
    // closes the slot.
    EXPECT_EQ(r.Sent, (std::vector<std::string>{"51 00 03 04 " + Byte(EventCheckOf(4)) + " 03", "51 04 00 00 00 00",
                                                "51 08 3A 30 30 3A", "52 80 00 00 00 00"}));
}

TEST(SendButtonFunction, ChunkCountsFollowTheListLength) {
    struct Case {
        int Events;
        std::vector<std::string> Offsets;
    };
    // The 200 case expects the same twelve chunks as 40, so a count beyond the list never sends
    // more chunks than the list can fill.
    const Case cases[] = {
        {1, {"00", "04", "08"}},
        {5, {"00", "04", "08", "0C"}},
        {40, {"00", "04", "08", "0C", "10", "14", "18", "1C", "20", "24", "28", "2C"}},
        {200, {"00", "04", "08", "0C", "10", "14", "18", "1C", "20", "24", "28", "2C"}},  // a damaged count
    };
    for (const Case& c : cases) {
        TButtonFunction f = Blank();
        f.EventCount = static_cast<std::uint8_t>(c.Events);
        for (int i = 0; i < kMaxEvents; ++i) f.Events[i] = kMouseRightCode;
        Recorder r;
        EXPECT_TRUE(SendButtonFunction(f, 0, r.Sink()));
        // One more than the offsets, for the closing 52 command.
        ASSERT_EQ(r.Sent.size(), c.Offsets.size() + 1) << c.Events;
        for (std::size_t i = 0; i < c.Offsets.size(); ++i) EXPECT_EQ(r.Sent[i].substr(0, 5), "51 " + c.Offsets[i]);
        EXPECT_EQ(r.Sent.back(), "52 80 00 00 00 00");
        if (c.Events == 1) {
            EXPECT_EQ(r.Sent[2], "51 08 " + Byte(WireKeyNumber(kMouseRightCode)) + " 00 00 00");
        }
    }
}

TEST(SendButtonFunction, StopsAtTheFirstUnacknowledgedChunk) {
    TButtonFunction f = Blank();
    // Ten events need several chunks, but with the second command refused the sending stops after
    // two.
    f.EventCount = 10;
    Recorder r;
    r.FailAt = 1;
    EXPECT_FALSE(SendButtonFunction(f, 0, r.Sink()));
    EXPECT_EQ(r.Sent.size(), 2u);
}

// Each catalogue record goes to a fresh firmware's slot 9, which must log no complaint and must
// leave the button set.
TEST(SendButtonFunction, EveryCatalogueRecordIsAcceptedByTheFirmware) {
    for (const TButtonFunction& record : CatalogueRecords()) {
        ReceiverFirmware firmware;
        const CommandSink sink = [&](const DeviceCommand& command) { return firmware.HandleCommand(command); };
        EXPECT_TRUE(SendButtonFunction(record, 9, sink)) << int(record.NameIndex);
        EXPECT_TRUE(firmware.Log().empty()) << firmware.Log().front();
        EXPECT_NE(firmware.Buttons()[9].Type, ReceiverFirmware::Button::Kind::Unset);
    }
}

}  // namespace
}  // namespace quelvard::test
