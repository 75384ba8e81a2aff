// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parsing of HID report descriptors into the capabilities that recognising a device needs,
// computed the way the Windows HID parser presents them (HidP_GetCaps, HidP_GetValueCaps):
//  - each top-level application collection is a device of its own, with the usage page
//    and usage of that collection;
//  - a report length counts the report ID byte even when the descriptor numbers no
//    reports, and is the longest report of its type among the collection's reports;
//  - a value capability is a variable main item whose fields are wider than one bit
//    (one-bit variables and arrays are buttons; constant fields are padding); one item
//    yields one capability per usage or usage range it declares, at least one.
// Plain C++; every input is safe to parse (a descriptor that breaks the item grammar or a
// limit below is rejected with a reason).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/hid_device.h"

namespace quelvard {

// One top-level collection of a descriptor.
struct HidTopLevelCollection {
    HidCapabilities Caps;
    // Every report ID that an input item of this collection uses (sorted, unique). The
    // backend uses it to hand a numbered input report to the collection that owns it.
    std::vector<std::uint8_t> InputReportIds;
};

struct HidDescriptorInfo {
    bool Valid = false;
    std::string Error;  // why the descriptor was rejected (empty when valid)
    // True when the descriptor declares report IDs: reports then carry the ID as their
    // first byte on the wire.
    bool NumberedReports = false;
    std::vector<HidTopLevelCollection> Collections;  // in descriptor order
};

// Limits beyond which a descriptor is rejected. The field and report limits are those of
// the Linux HID core (no hidraw device can have more); the nesting limits only bound work.
inline constexpr std::uint32_t kHidMaxReportSizeBits = 256;
inline constexpr std::uint32_t kHidMaxReportCount = 12288;
inline constexpr std::uint32_t kHidMaxReportBytes = 16384;
inline constexpr int kHidMaxGlobalStack = 16;
inline constexpr int kHidMaxCollectionDepth = 64;
// HidP_GetValueCaps is read into a buffer of this many entries.
inline constexpr int kHidMaxValueCapsRead = 512;

HidDescriptorInfo ParseReportDescriptor(std::span<const std::uint8_t> descriptor);

// The capabilities of the descriptor's first top-level collection; false when the
// descriptor is invalid or has no collection.
bool FirstCollectionCapabilities(std::span<const std::uint8_t> descriptor, HidCapabilities& caps);

}  // namespace quelvard
