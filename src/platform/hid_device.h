// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HID devices as the device link sees them: identity, the capabilities read from the
// report descriptor, output reports written, input reports and unplug delivered on the
// user-interface thread. HidBackend finds and watches devices and opens (claims) one.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quelvard {

// What the report descriptor says about a device, in the terms of the Windows HID
// capability calls: the top-level collection's usage page and usage, the longest report
// of each type in bytes including the report ID byte, and the report IDs found among the
// input and output value capabilities (at most 512 capabilities of each type counted).
struct HidCapabilities {
    std::uint16_t UsagePage = 0;
    std::uint16_t Usage = 0;
    int InputReportByteLength = 0;
    int OutputReportByteLength = 0;
    int FeatureReportByteLength = 0;
    std::vector<std::uint8_t> InputValueReportIds;
    std::vector<std::uint8_t> OutputValueReportIds;
};

struct HidDeviceInfo {
    std::string Path;  // backend-specific, unique while the device is present
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
    std::vector<std::uint8_t> ReportDescriptor;
    HidCapabilities Caps;
    bool CapsValid = false;  // false when the descriptor could not be read or parsed
};

class HidDevice;

class HidDeviceListener {
public:
    virtual ~HidDeviceListener() = default;
    // One input report. data excludes the report ID byte (reportId 0: unnumbered).
    virtual void OnInputReport(HidDevice& device, std::uint8_t reportId,
                               std::span<const std::uint8_t> data) = 0;
    // The device is gone; it delivers nothing more and every write fails.
    virtual void OnUnplug(HidDevice& device) = 0;
};

// A claimed (opened) device.
class HidDevice {
public:
    virtual ~HidDevice() = default;
    virtual const HidDeviceInfo& Info() const = 0;
    virtual bool IsPluggedIn() const = 0;
    // Reports and unplug go to listener (nullptr: dropped) from the event loop.
    virtual void SetListener(HidDeviceListener* listener) = 0;
    // Writes one output report, byte 0 being the report ID. Returns the number of bytes
    // written, or -1 on failure.
    virtual int WriteOutputReport(std::span<const std::uint8_t> report) = 0;
};

class HidBackendListener {
public:
    virtual ~HidBackendListener() = default;
    virtual void OnArrival(const HidDeviceInfo& info) = 0;
    virtual void OnRemoval(const HidDeviceInfo& info) = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // The HID devices present now, in a stable order.
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    // Arrivals and removals from now on go to listener (nullptr: none).
    virtual void SetListener(HidBackendListener* listener) = 0;
    // Opens and claims a device; nullptr when it cannot be opened or is already claimed.
    virtual std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) = 0;
};

}  // namespace quelvard
