// SPDX-License-Identifier: GPL-3.0-or-later
// The report-descriptor parser. Debian has no library that computes the Windows view of a
// descriptor (top-level collections as devices, value capabilities, report lengths with
// the ID byte); libudev and hidraw only hand over the raw bytes, so this walker is ours.
#include "platform/hid_descriptor.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quelvard {
namespace {

// The two type bits of a short item's prefix (bits 2 and 3) select one of these, and Run
// dispatches on it.
enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

// Main-item tags, taken from the prefix's upper four bits; any other main tag only clears the
// local state in Main.
enum MainTag : std::uint8_t {
    kInput = 0x8,
    kOutput = 0x9,
    kCollection = 0xA,
    kFeature = 0xB,
    kEndCollection = 0xC,
};

// These are the only global tags the capabilities need; Global accepts every other global tag and
// ignores it.
enum GlobalTag : std::uint8_t {
    kUsagePage = 0x0,
    kReportSize = 0x7,
    kReportId = 0x8,
    kReportCount = 0x9,
    kPush = 0xA,
    kPop = 0xB,
};

enum LocalTag : std::uint8_t {
    kUsage = 0x0,
    kUsageMinimum = 0x1,
    kUsageMaximum = 0x2,
};

// A long item's next byte is its data size and a third byte its tag, so it spans 3 + size bytes.
constexpr std::uint8_t kLongItemPrefix = 0xFE;
// Bits of a main item's data: bit 0 set marks a constant (padding) field, and bit 1 set marks a
// variable field rather than an array.
constexpr std::uint32_t kMainConstant = 0x01;
constexpr std::uint32_t kMainVariable = 0x02;

// Indexes into CollectionBuilder::valueCapsSeen and Finish's longest, and the first half of each
// bits key.
enum ReportType { kInputReport = 0, kOutputReport = 1, kFeatureReport = 2 };

// The global items in force; Push copies the whole state onto Parser::stack_ and Pop restores it.
// reportId stays 0 until a Report ID item, which can never set 0.
struct GlobalState {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

// A usage as declared: a 32-bit extended usage carries its page, a shorter one takes the
// usage page in force when the main item is reached.
struct DeclaredUsage {
    // For an extended usage the page sits in the upper 16 bits, and OpenTopLevel reads it from
    // there.
    std::uint32_t value = 0;
    bool extended = false;
};

struct LocalState {
    std::vector<DeclaredUsage> usages;  // usages and range minimums, in order
    int entries = 0;                    // usages + ranges: one value capability each
    // Set by a Usage Minimum and cleared by the next Usage Maximum, so a maximum without a minimum
    // adds no entry.
    bool pendingMinimum = false;
    // Main calls this after every main item, so local items apply only to the next main item.
    void Clear() { *this = LocalState{}; }
};

// One top-level collection under construction; Field adds every field nested anywhere below it to
// the last one.
struct CollectionBuilder {
    HidTopLevelCollection result;
    // Bits per (report type, report ID).
    std::map<std::pair<int, std::uint8_t>, std::uint64_t> bits;
    // Value capabilities counted per report type, indexed by ReportType; the feature slot stays 0
    // because Field counts only input and output.
    int valueCapsSeen[3] = {0, 0, 0};
};

// Keeps ids sorted and unique: {1,3} with 2 becomes {1,2,3}, while {1,3} with 3 stays {1,3}.
void InsertSorted(std::vector<std::uint8_t>& ids, std::uint8_t id) {
    auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id) ids.insert(at, id);
}

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Walks the items in one pass; any failure returns a result with Valid false and Error set,
    // and the collections seen so far are dropped.
    HidDescriptorInfo Run() {
        HidDescriptorInfo info;
        std::size_t pos = 0;
        while (pos < bytes_.size()) {
            const std::uint8_t prefix = bytes_[pos];
            if (prefix == kLongItemPrefix) {
                // Long items carry no meaning for capabilities; skip them whole.
                if (pos + 3 > bytes_.size()) return Fail("truncated long item");
                const std::size_t size = bytes_[pos + 1];
                if (pos + 3 + size > bytes_.size()) return Fail("truncated long item");
                pos += 3 + size;
                continue;
            }
            // The low two prefix bits code the data size, and code 3 means four bytes. For
            // example, prefix 0x75 gives size 1, type 1 (Global) and tag 7 (Report Size).
            static constexpr std::size_t kSizes[4] = {0, 1, 2, 4};
            const std::size_t size = kSizes[prefix & 0x3];
            if (pos + 1 + size > bytes_.size()) return Fail("truncated item");
            std::uint32_t data = 0;
            for (std::size_t i = 0; i < size; ++i) {
                // Little-endian: the data bytes 0x00 0x01 give 0x0100 = 256.
                data |= std::uint32_t{bytes_[pos + 1 + i]} << (8 * i);
            }
            pos += 1 + size;
            const auto type = static_cast<ItemType>((prefix >> 2) & 0x3);
            const std::uint8_t tag = prefix >> 4;
            bool ok = true;
            switch (type) {
            case ItemType::Main: ok = Main(tag, data); break;
            case ItemType::Global: ok = Global(tag, data); break;
            // Local items cannot fail; the size is passed so that a four-byte usage is marked
            // extended.
            case ItemType::Local: Local(tag, data, size); break;
            case ItemType::Reserved: break;  // reserved short items are skipped
            }
            if (!ok) return Fail(error_);
        }
        // Checked only at the end, so a descriptor that stops inside a collection is rejected as a
        // whole.
        if (depth_ != 0) return Fail("collection not closed");

        info.Valid = true;
        info.NumberedReports = numbered_;
        info.Collections.reserve(collections_.size());
        for (auto& c : collections_) {
            Finish(c);
            info.Collections.push_back(std::move(c.result));
        }
        return info;
    }

private:
    HidDescriptorInfo Fail(std::string reason) {
        HidDescriptorInfo info;
        info.Error = std::move(reason);
        return info;
    }

    // Lets a handler write return Error(...); Run then turns error_ into Fail.
    bool Error(const char* reason) {
        error_ = reason;
        return false;
    }

    bool Global(std::uint8_t tag, std::uint32_t data) {
        switch (tag) {
        // Only the low 16 bits are kept, so a four-byte page loses its upper half.
        case kUsagePage: global_.usagePage = data & 0xFFFF; break;
        case kReportSize:
            if (data > kHidMaxReportSizeBits) return Error("report size too large");
            global_.reportSize = data;
            break;
        case kReportCount:
            if (data > kHidMaxReportCount) return Error("report count too large");
            global_.reportCount = data;
            break;
        case kReportId:
            if (data == 0 || data > 0xFF) return Error("invalid report ID");
            global_.reportId = static_cast<std::uint8_t>(data);
            // One Report ID anywhere marks the whole descriptor as numbered, including the
            // collections before it.
            numbered_ = true;
            break;
        case kPush:
            if (static_cast<int>(stack_.size()) >= kHidMaxGlobalStack) return Error("push too deep");
            stack_.push_back(global_);
            break;
        case kPop:
            if (stack_.empty()) return Error("pop without push");
            global_ = stack_.back();
            stack_.pop_back();
            break;
        default: break;  // logical/physical ranges, units: not needed
        }
        return true;
    }

    void Local(std::uint8_t tag, std::uint32_t data, std::size_t size) {
        switch (tag) {
        case kUsage:
            // size == 4 marks an extended usage, whose upper half is the page.
            local_.usages.push_back({data, size == 4});
            ++local_.entries;
            break;
        case kUsageMinimum:
            // The minimum is stored like a usage, so a collection opened after a range takes its
            // first usage from it.
            local_.usages.push_back({data, size == 4});
            local_.pendingMinimum = true;
            break;
        case kUsageMaximum:
            // A range counts once, when it is complete.
            if (local_.pendingMinimum) ++local_.entries;
            local_.pendingMinimum = false;
            break;
        default: break;  // designators, strings, delimiters: not needed
        }
    }

    // Every main item consumes the local state, whatever its tag and even when it fails.
    bool Main(std::uint8_t tag, std::uint32_t data) {
        bool ok = true;
        switch (tag) {
        case kCollection:
            if (depth_ >= kHidMaxCollectionDepth) return Error("collections nested too deep");
            // Only an outermost Collection starts a new device, named by the first usage declared
            // before it; nested ones only deepen.
            if (depth_ == 0) OpenTopLevel();
            ++depth_;
            break;
        case kEndCollection:
            if (depth_ == 0) return Error("end collection without collection");
            --depth_;
            break;
        case kInput: ok = Field(kInputReport, data); break;
        case kOutput: ok = Field(kOutputReport, data); break;
        case kFeature: ok = Field(kFeatureReport, data); break;
        default: break;
        }
        local_.Clear();
        return ok;
    }

    void OpenTopLevel() {
        CollectionBuilder c;
        if (!local_.usages.empty()) {
            const DeclaredUsage& u = local_.usages.front();
            c.result.Caps.UsagePage =
                static_cast<std::uint16_t>(u.extended ? u.value >> 16 : global_.usagePage);
            c.result.Caps.Usage = static_cast<std::uint16_t>(u.value & 0xFFFF);
        }
        collections_.push_back(std::move(c));
    }

    bool Field(int type, std::uint32_t flags) {
        // At most 256 × 12288 bits, well inside 64 bits.
        const std::uint64_t fieldBits = std::uint64_t{global_.reportSize} * global_.reportCount;
        if (depth_ == 0) return true;  // outside every collection: no device owns it
        CollectionBuilder& c = collections_.back();
        // Bits add up per report type and ID across all of the collection's items, so one report
        // can be built from many items.
        std::uint64_t& bits = c.bits[{type, global_.reportId}];
        bits += fieldBits;
        // The limit is kHidMaxReportBytes × 8 = 131072 bits per report.
        if (bits > std::uint64_t{kHidMaxReportBytes} * 8) return Error("report too long");
        // Every input item records its ID, padding included, so unnumbered input records 0.
        if (type == kInputReport) InsertSorted(c.result.InputReportIds, global_.reportId);

        // Input data 0x02 with report size 8 and count 2 is a value; with size 1 it is a button;
        // with data 0x03 it is padding.
        const bool isValue = !(flags & kMainConstant) && (flags & kMainVariable) &&
                             global_.reportSize > 1 && global_.reportCount > 0;
        if (isValue && type != kFeatureReport) {
            auto& ids = type == kInputReport ? c.result.Caps.InputValueReportIds
                                             : c.result.Caps.OutputValueReportIds;
            // Usage X, Usage Y and one Minimum/Maximum pair give 3; an item with no usage still
            // gives 1.
            const int caps = std::max(1, local_.entries);
            // Only the capabilities that fit the caller's buffer are seen.
            if (c.valueCapsSeen[type] < kHidMaxValueCapsRead) InsertSorted(ids, global_.reportId);
            // With 500 already counted, an item of 20 still adds its ID (500 < 512) and the count
            // becomes 520, so later items add no ID.
            c.valueCapsSeen[type] += std::min(caps, kHidMaxValueCapsRead);
        }
        return true;
    }

    static void Finish(CollectionBuilder& c) {
        int longest[3] = {0, 0, 0};
        for (const auto& [key, bits] : c.bits) {
            // The report ID byte is counted whether or not reports are numbered.
            const int bytes = static_cast<int>((bits + 7) / 8) + 1;
            longest[key.first] = std::max(longest[key.first], bytes);
        }
        c.result.Caps.InputReportByteLength = longest[kInputReport];
        c.result.Caps.OutputReportByteLength = longest[kOutputReport];
        c.result.Caps.FeatureReportByteLength = longest[kFeatureReport];
    }

    std::span<const std::uint8_t> bytes_;
    GlobalState global_;
    std::vector<GlobalState> stack_;
    LocalState local_;
    std::vector<CollectionBuilder> collections_;
    int depth_ = 0;
    bool numbered_ = false;
    std::string error_;
};

}  // namespace

HidDescriptorInfo ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
    return Parser(descriptor).Run();
}

bool FirstCollectionCapabilities(std::span<const std::uint8_t> descriptor, HidCapabilities& caps) {
    HidDescriptorInfo info = ParseReportDescriptor(descriptor);
    // An empty descriptor, or one whose items all lie outside any collection, parses as valid with
    // no collection and gives false.
    if (!info.Valid || info.Collections.empty()) return false;
    caps = std::move(info.Collections.front().Caps);
    return true;
}

}  // namespace quelvard
