// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/hidraw_backend.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "platform/linux/hidraw_device.h"
#include "platform/linux/hidraw_node.h"

namespace quelvard {
namespace {

// An empty result, whether the file is missing or empty, makes DescriptorOf fall back to the
// ioctl.
std::vector<std::uint8_t> ReadSysfsDescriptor(const char* hidSyspath) {
    std::ifstream in(std::string(hidSyspath) + "/report_descriptor", std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadIoctlDescriptor(const char* devnode) {
    const int fd = ::open(devnode, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<std::uint8_t> bytes;
    int size = 0;
    hidraw_report_descriptor rd{};
    // The size is checked against HID_MAX_DESCRIPTOR_SIZE, the capacity of rd.value, before the
    // bytes are asked for; a failure of either ioctl leaves bytes empty.
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        rd.size = static_cast<__u32>(size);
        if (::ioctl(fd, HIDIOCGRDESC, &rd) == 0) bytes.assign(rd.value, rd.value + size);
    }
    ::close(fd);
    return bytes;
}

// hidraw3 sorts before hidraw12.
unsigned NodeNumber(const std::string& devnode) {
    // The trailing digits are the number: "/dev/hidraw12" gives 12; with no trailing digits
    // from_chars fails and n stays 0.
    const auto digits = devnode.find_last_not_of("0123456789");
    unsigned n = 0;
    const char* first = devnode.data() + (digits == std::string::npos ? 0 : digits + 1);
    std::from_chars(first, devnode.data() + devnode.size(), n);
    return n;
}

bool NodeOrder(const std::string& a, const std::string& b) {
    // Numbers decide first and the text only on a tie: hidraw3 (3) comes before hidraw12 (12),
    // though "hidraw12" < "hidraw3" as strings.
    return NodeNumber(a) != NodeNumber(b) ? NodeNumber(a) < NodeNumber(b) : a < b;
}

// What udev knows of a hidraw device: its node, and the HID device above it.
struct NodeFacts {
    std::string Devnode;
    std::optional<HidIdentity> Identity;  // from the parent's HID_ID
    std::string HidSyspath;               // empty without a HID parent
};

// nullopt only for a device without a node; Identity stays empty when there is no HID parent or
// its HID_ID is malformed.
std::optional<NodeFacts> FactsOf(udev_device* device) {
    const char* devnode = udev_device_get_devnode(device);
    if (devnode == nullptr) return std::nullopt;
    NodeFacts facts{devnode, std::nullopt, {}};
    // Not owned: lives as long as device.
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    if (hid != nullptr) {
        const char* hidId = udev_device_get_property_value(hid, "HID_ID");
        // A missing HID_ID is parsed as an empty text, which ParseHidId refuses.
        facts.Identity = ParseHidId(hidId != nullptr ? hidId : "");
        facts.HidSyspath = udev_device_get_syspath(hid);
    }
    return facts;
}

std::vector<std::uint8_t> DescriptorOf(const NodeFacts& facts) {
    std::vector<std::uint8_t> descriptor;
    // sysfs is tried first; the ioctl runs when there is no HID parent or the sysfs read gave
    // nothing.
    if (!facts.HidSyspath.empty()) descriptor = ReadSysfsDescriptor(facts.HidSyspath.c_str());
    if (descriptor.empty()) descriptor = ReadIoctlDescriptor(facts.Devnode.c_str());
    return descriptor;
}

// Opens and closes the node at once, to see whether this process may use it.
void ProbeAccess(HidNodeDescription& node) {
    // Opened read-write, as Open does, so ReadWrite means Open would get past the permission check
    // too.
    const int fd = ::open(node.Node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        node.Access = HidNodeAccess::ReadWrite;
    } else if (errno == EACCES || errno == EPERM) {
        node.Access = HidNodeAccess::NoPermission;
    } else {
        node.Access = HidNodeAccess::Failed;
        node.AccessError = std::strerror(errno);
    }
}

// Calls visit with each hidraw device udev lists; false when udev could not be asked.
template <typename Visit>
bool ForEachHidrawDevice(udev* context, Visit visit) {
    if (context == nullptr) return false;
    udev_enumerate* scan = udev_enumerate_new(context);
    if (scan == nullptr) return false;
    udev_enumerate_add_match_subsystem(scan, "hidraw");
    udev_enumerate_scan_devices(scan);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(scan)) {
        // visit receives a device that is unreferenced right after it returns, so it must copy
        // whatever it keeps; FactsOf copies its strings.
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (device == nullptr) continue;
        visit(device);
        udev_device_unref(device);
    }
    udev_enumerate_unref(scan);
    return true;
}

}  // namespace

HidrawBackend::HidrawBackend(EventPump& pump) : HidrawBackend(pump, std::cerr) {}

HidrawBackend::HidrawBackend(EventPump& pump, std::ostream& diagnostics)
    : pump_(pump), diagnostics_(diagnostics), udev_(udev_new()) {
    // With no udev context there is no monitor either: Enumerate returns nothing and ListNodes
    // returns nullopt.
    if (udev_ == nullptr) return;
    // Without a monitor (no netlink in a sandbox) enumeration still works; only hot-plug
    // is missing.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr) return;
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        // unref returns null here, so monitor_ is cleared and the destructor does not release it a
        // second time.
        monitor_ = udev_monitor_unref(monitor_);
        return;
    }
    monitorWatch_ = pump_.WatchReadable(udev_monitor_get_fd(monitor_), [this] { OnMonitorReadable(); });
}

HidrawBackend::~HidrawBackend() {
    // The watch goes first so the pump cannot call OnMonitorReadable on a monitor that is being
    // released.
    monitorWatch_.reset();
    if (monitor_ != nullptr) udev_monitor_unref(monitor_);
    if (udev_ != nullptr) udev_unref(udev_);
}

std::vector<HidDeviceInfo> HidrawBackend::Describe(udev_device* device) const {
    const std::optional<NodeFacts> facts = FactsOf(device);
    // Nodes whose identity cannot be read are left out here; ListNodes still lists them.
    if (!facts || !facts->Identity) return {};
    return DescribeHidrawNode(facts->Devnode, *facts->Identity, DescriptorOf(*facts));
}

std::vector<HidDeviceInfo> HidrawBackend::Enumerate() {
    std::vector<HidDeviceInfo> all;
    // Keyed by the node without "#index", so all collections of one node stay together and are
    // listed in node order.
    std::map<std::string, std::vector<HidDeviceInfo>> seen;
    if (!ForEachHidrawDevice(udev_, [&](udev_device* device) {
            std::vector<HidDeviceInfo> infos = Describe(device);
            if (!infos.empty()) seen[SplitHidrawPath(infos.front().Path).Node] = std::move(infos);
        }))
        return all;

    std::vector<std::string> nodes;
    for (const auto& [node, infos] : seen) nodes.push_back(node);
    std::sort(nodes.begin(), nodes.end(), NodeOrder);
    for (const std::string& node : nodes) all.insert(all.end(), seen[node].begin(), seen[node].end());
    // known_ is replaced, not merged: a node missing from this scan is forgotten.
    known_ = std::move(seen);
    return all;
}

std::optional<std::vector<HidNodeDescription>> HidrawBackend::ListNodes() const {
    std::vector<HidNodeDescription> nodes;
    const bool listed = ForEachHidrawDevice(udev_, [&](udev_device* device) {
        const std::optional<NodeFacts> facts = FactsOf(device);
        if (!facts) return;
        HidNodeDescription node;
        node.Node = facts->Devnode;
        node.IdentityKnown = facts->Identity.has_value();
        // An unknown identity is reported as vendor and product 0, with IdentityKnown false.
        const HidIdentity identity = facts->Identity.value_or(HidIdentity{});
        node.VendorId = identity.VendorId;
        node.ProductId = identity.ProductId;
        node.Interfaces = DescribeHidrawNode(facts->Devnode, identity, DescriptorOf(*facts));
        ProbeAccess(node);
        nodes.push_back(std::move(node));
    });
    if (!listed) return std::nullopt;
    std::sort(nodes.begin(), nodes.end(),
              [](const HidNodeDescription& a, const HidNodeDescription& b) { return NodeOrder(a.Node, b.Node); });
    return nodes;
}

std::unique_ptr<HidDevice> HidrawBackend::Open(const HidDeviceInfo& info) {
    // One open device per path: a second Open of the same info gets nullptr until the first is
    // destroyed and its onClose erases the entry.
    if (registry_->open.count(info.Path) != 0) return nullptr;  // already claimed
    const std::string node = SplitHidrawPath(info.Path).Node;
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // insert(...).second is true only the first time, so each node is named at most once per
        // backend.
        if ((errno == EACCES || errno == EPERM) && warned_.insert(node).second) {
            diagnostics_ << "quelvard: no permission to open " << node << "; install the udev rule "
                         << kUdevRuleName << " (packaging/udev/) in /etc/udev/rules.d/ and replug the receiver"
                         << std::endl;
        }
        return nullptr;
    }
    // A weak pointer, so a device that outlives the backend finds no registry in its onClose and
    // does nothing.
    std::weak_ptr<Registry> registry = registry_;
    auto device = std::make_unique<HidrawDevice>(
        pump_, fd, info, ReportFormatOf(info), [registry, path = info.Path](HidrawDevice&) {
            if (auto r = registry.lock()) r->open.erase(path);
        });
    // A raw pointer; the entry is erased by the device's onClose when it is destroyed.
    registry_->open[info.Path] = device.get();
    return device;
}

void HidrawBackend::OnMonitorReadable() {
    // Each event is copied out and released before the listeners run: they may run the
    // loop, and so this handler, again.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        const char* devnode = udev_device_get_devnode(device);
        const std::string what = action != nullptr ? action : "";
        const std::string node = devnode != nullptr ? devnode : "";
        std::vector<HidDeviceInfo> arrived;
        // Described before the unref, while the parent HID device can still be read.
        if (what == "add" && !node.empty()) arrived = Describe(device);
        udev_device_unref(device);

        if (what == "add" && !arrived.empty()) {
            // A second add of the same node replaces its earlier infos.
            known_[node] = arrived;
            for (const HidDeviceInfo& info : arrived) {
                if (listener_ != nullptr) listener_->OnArrival(info);
            }
        } else if (what == "remove" && !node.empty()) {
            Removed(node);
        }
    }
}

void HidrawBackend::Removed(const std::string& devnode) {
    // Held devices on the node are unplugged at once, before the removal is announced.
    for (;;) {
        HidrawDevice* open = nullptr;
        for (const auto& [path, device] : registry_->open) {
            if (SplitHidrawPath(path).Node == devnode && device->IsPluggedIn()) open = device;
        }
        if (open == nullptr) break;
        open->MarkGone();  // its listener may destroy it and leave the registry
    }
    std::vector<HidDeviceInfo> gone;
    if (auto it = known_.find(devnode); it != known_.end()) {
        gone = std::move(it->second);
        known_.erase(it);
    } else {
        // A node never described is still announced, as one info whose path is the bare node.
        HidDeviceInfo info;
        info.Path = devnode;
        gone.push_back(std::move(info));
    }
    for (const HidDeviceInfo& info : gone) {
        if (listener_ != nullptr) listener_->OnRemoval(info);
    }
}

}  // namespace quelvard
