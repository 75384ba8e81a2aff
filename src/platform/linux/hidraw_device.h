// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One claimed HID device behind a file descriptor that keeps report boundaries: a hidraw
// node in the application, a SOCK_SEQPACKET socket in the tests. Input reports are read
// when the event pump says the descriptor is readable (no reader thread, no polling);
// end of file, EIO, ENODEV and EPIPE mean the device is gone, at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/event_pump.h"
#include "platform/hid_device.h"

namespace quelvard {

// How the bytes read from the descriptor map to input reports.
struct HidrawReportFormat {
    // Reports carry their ID as the first byte (the descriptor declares report IDs);
    // otherwise every report is report 0 and all bytes are data.
    bool Numbered = false;
    // When set, only numbered reports with one of these IDs are delivered: the node holds
    // several top-level collections and this device stands for one of them.
    bool FilterIds = false;
    std::vector<std::uint8_t> Ids;
};

class HidrawDevice final : public HidDevice {
public:
    // Takes ownership of fd, which must be non-blocking. onClose runs when the device is
    // destroyed (the backend releases its claim there).
    HidrawDevice(EventPump& pump, int fd, HidDeviceInfo info, HidrawReportFormat format,
                 std::function<void(HidrawDevice&)> onClose = {});
    ~HidrawDevice() override;
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;

    const HidDeviceInfo& Info() const override { return info_; }
    bool IsPluggedIn() const override { return fd_ >= 0; }
    void SetListener(HidDeviceListener* listener) override { listener_ = listener; }
    int WriteOutputReport(std::span<const std::uint8_t> report) override;

    // The device was removed (the udev monitor saw it go): behave as on a hang-up.
    void MarkGone();

private:
    void OnReadable();
    void Deliver(std::span<const std::uint8_t> bytes);
    // Closes the descriptor and tells the listener, once.
    void Gone();

    EventPump& pump_;
    int fd_;
    HidDeviceInfo info_;
    HidrawReportFormat format_;
    std::function<void(HidrawDevice&)> onClose_;
    HidDeviceListener* listener_ = nullptr;
    std::unique_ptr<FdWatch> watch_;
    std::vector<std::uint8_t> buffer_;
    // Shared with callbacks that may outlive this object: false once it is destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quelvard
