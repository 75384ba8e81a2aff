// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/hidraw_node.h"

#include <charconv>

#include "platform/hid_descriptor.h"

namespace quelvard {

std::optional<HidIdentity> ParseHidId(std::string_view text) {
    std::uint32_t parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // Three hexadecimal fields separated by colons; the first (bus) is parsed only to be
        // skipped: "0003:00001209:00000001" gives vendor 0x1209 and product 0x0001.
        auto [next, ec] = std::from_chars(p, end, parts[i], 16);
        if (ec != std::errc{} || next == p) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != ':') return std::nullopt;
            ++p;
        }
    }
    // Trailing text is refused, and so is a vendor or product above 16 bits, such as 0x10000.
    if (p != end || parts[1] > 0xFFFF || parts[2] > 0xFFFF) return std::nullopt;
    return HidIdentity{static_cast<std::uint16_t>(parts[1]), static_cast<std::uint16_t>(parts[2])};
}

std::vector<HidDeviceInfo> DescribeHidrawNode(const std::string& devnode, HidIdentity identity,
                                              std::vector<std::uint8_t> descriptor) {
    HidDeviceInfo base;
    base.Path = devnode;
    base.VendorId = identity.VendorId;
    base.ProductId = identity.ProductId;
    const HidDescriptorInfo parsed = ParseReportDescriptor(descriptor);
    base.ReportDescriptor = std::move(descriptor);
    // An invalid descriptor, or one without collections, still yields one info with the plain node
    // path.
    if (!parsed.Valid || parsed.Collections.empty()) return {base};  // CapsValid stays false

    std::vector<HidDeviceInfo> infos;
    infos.reserve(parsed.Collections.size());
    for (std::size_t i = 0; i < parsed.Collections.size(); ++i) {
        HidDeviceInfo info = base;
        // Only a node with several collections gets an index: "/dev/hidraw3#0", "/dev/hidraw3#1".
        if (parsed.Collections.size() > 1) info.Path += "#" + std::to_string(i);
        info.Caps = parsed.Collections[i].Caps;
        info.CapsValid = true;
        infos.push_back(std::move(info));
    }
    return infos;
}

HidrawPath SplitHidrawPath(const std::string& path) {
    const auto hash = path.rfind('#');
    // Without '#' the whole path is the node, with collection 0.
    if (hash == std::string::npos) return {path, 0};
    std::size_t index = 0;
    const char* first = path.data() + hash + 1;
    const char* last = path.data() + path.size();
    auto [next, ec] = std::from_chars(first, last, index);
    // A '#' not followed by digits only ("x#" or "x#a") is kept as part of the node, with
    // collection 0.
    if (ec != std::errc{} || next != last || first == last) return {path, 0};
    return {path.substr(0, hash), index};
}

HidrawReportFormat ReportFormatOf(const HidDeviceInfo& info) {
    HidrawReportFormat format;
    const HidDescriptorInfo parsed = ParseReportDescriptor(info.ReportDescriptor);
    if (!parsed.Valid) return format;
    format.Numbered = parsed.NumberedReports;
    const std::size_t index = SplitHidrawPath(info.Path).Collection;
    // Filtering happens only for a node with several collections and an index in range; otherwise
    // every report is delivered.
    if (parsed.Collections.size() > 1 && index < parsed.Collections.size()) {
        format.FilterIds = true;
        format.Ids = parsed.Collections[index].InputReportIds;
    }
    return format;
}

}  // namespace quelvard
