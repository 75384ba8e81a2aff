// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Linux HID backend: hidraw nodes found with libudev, their vendor and product IDs
// taken from the parent HID device, their report descriptors from sysfs (or
// HIDIOCGRDESC when sysfs has none); arrivals and removals from a udev monitor whose
// descriptor the event pump watches, so they are handled on the user-interface thread.
// A node that cannot be opened for lack of permission is skipped with one line on the
// diagnostics stream naming the udev rule that grants access.

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/event_pump.h"
#include "platform/hid_device.h"
#include "platform/hid_node.h"

struct udev;
struct udev_device;
struct udev_monitor;

namespace quelvard {

class HidrawDevice;

inline constexpr const char* kUdevRuleName = "70-quelvard-mouse.rules";

class HidrawBackend final : public HidBackend {
public:
    explicit HidrawBackend(EventPump& pump);
    HidrawBackend(EventPump& pump, std::ostream& diagnostics);
    ~HidrawBackend() override;
    HidrawBackend(const HidrawBackend&) = delete;
    HidrawBackend& operator=(const HidrawBackend&) = delete;

    std::vector<HidDeviceInfo> Enumerate() override;
    void SetListener(HidBackendListener* listener) override { listener_ = listener; }
    std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) override;

    // Every hidraw node, in node order, with what is known of it (also nodes whose
    // identity cannot be read) and whether this process may open it. Nothing is claimed:
    // each node is opened and closed again at once. nullopt when udev cannot be asked.
    std::optional<std::vector<HidNodeDescription>> ListNodes() const;

    // Devices open now, by path; shared with the devices, which leave it when destroyed.
    struct Registry {
        std::map<std::string, HidrawDevice*> open;
    };

private:
    std::vector<HidDeviceInfo> Describe(udev_device* device) const;
    void OnMonitorReadable();
    void Removed(const std::string& devnode);

    EventPump& pump_;
    std::ostream& diagnostics_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<FdWatch> monitorWatch_;
    HidBackendListener* listener_ = nullptr;
    // The infos last seen of each node, for the removal event (the parent is gone by then).
    std::map<std::string, std::vector<HidDeviceInfo>> known_;
    std::set<std::string> warned_;  // nodes already named in a permission message
    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
};

}  // namespace quelvard
