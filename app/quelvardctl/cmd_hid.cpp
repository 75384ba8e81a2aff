// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl devices / descriptor: what the HID nodes of this machine look like to the
// receiver's recognition, and the capabilities a raw report descriptor gives, so that a
// user can find out why no receiver is found and send us what their receiver reports.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli.h"
#include "core/configuration.h"
#include "core/integer_text.h"
#include "device/receiver_diagnosis.h"
#include "platform/hid_descriptor.h"
#include "platform/linux/hidraw_backend.h"
#include "platform/linux/poll_event_pump.h"

namespace quelvard::cli {

namespace {

// Keys in the order they are written.
using Json = nlohmann::ordered_json;

// Four hexadecimal digits, as identifiers and usages are written.
std::string Hex4(int value) { return FormatInteger(value, true); }

// The kernel keeps report descriptors of at most this many bytes.
constexpr std::size_t kMaxDescriptorBytes = 4096;

// Decimal IDs joined by commas with no spaces, for example {5,6} gives "5,6"; an empty list gives
// "none".
std::string IdList(const std::vector<std::uint8_t>& ids) {
    if (ids.empty()) return "none";
    std::string text;
    for (std::uint8_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// "usage page 0xF1F2, usage 0xF1F2, report lengths in 6 out 7 feature 0, value report
// IDs in 5 out 5"
std::string CapabilitiesText(const HidCapabilities& caps) {
    // Usage page and usage go through Hex4; the report lengths are decimal.
    return "usage page 0x" + Hex4(caps.UsagePage) + ", usage 0x" + Hex4(caps.Usage) + ", report lengths in " +
           std::to_string(caps.InputReportByteLength) + " out " + std::to_string(caps.OutputReportByteLength) +
           " feature " + std::to_string(caps.FeatureReportByteLength) + ", value report IDs in " +
           IdList(caps.InputValueReportIds) + " out " + IdList(caps.OutputValueReportIds);
}

// The same fields as the text form. Here usage page and usage stay plain integers, not
// hexadecimal, and the ID lists become JSON arrays.
Json CapabilitiesJson(const HidCapabilities& caps) {
    return {
        {"usage_page", caps.UsagePage},
        {"usage", caps.Usage},
        {"input_report_length", caps.InputReportByteLength},
        {"output_report_length", caps.OutputReportByteLength},
        {"feature_report_length", caps.FeatureReportByteLength},
        {"input_value_report_ids", caps.InputValueReportIds},
        {"output_value_report_ids", caps.OutputValueReportIds},
    };
}

// Why a descriptor gave no capabilities.
std::string DescriptorProblem(const std::vector<std::uint8_t>& descriptor) {
    // An empty descriptor counts as unreadable. Otherwise the descriptor is parsed again: a parse
    // error gives its message, and a valid parse with no capabilities is put down to a missing
    // top-level collection.
    if (descriptor.empty()) return "unreadable";
    const HidDescriptorInfo parsed = ParseReportDescriptor(descriptor);
    if (!parsed.Valid) return parsed.Error;
    return "no top-level collection";
}

// The same advice ends the text verdict and fills the JSON detail for NoPermission.
std::string UdevRuleAdvice() {
    // The package installs the rule; a build from source has it in its packaging folder.
    return std::string("the udev rule ") + kUdevRuleName +
           " is missing or not applied: install the package, or copy packaging/udev/" + kUdevRuleName +
           " to /etc/udev/rules.d/, then unplug and plug in the receiver";
}

// The verdict line of one interface.
std::string VerdictText(const HidNodeDescription& node, const InterfaceDiagnosis& d) {
    // The identity and capabilities verdicts carry the diagnosis detail. NoPermission replaces it
    // with the udev advice, and CannotOpen names the node together with the detail.
    switch (d.Verdict) {
    case ReceiverVerdict::Receiver: return "the receiver";
    case ReceiverVerdict::OtherIdentity: return "not the receiver: identity (" + d.Detail + ")";
    case ReceiverVerdict::OtherCapabilities: return "not the receiver: capabilities (" + d.Detail + ")";
    case ReceiverVerdict::NoPermission:
        return "the receiver, but no permission to open " + node.Node + ": " + UdevRuleAdvice();
    case ReceiverVerdict::CannotOpen: return "the receiver, but " + node.Node + " cannot be opened: " + d.Detail;
    }
    // Reached only for a value outside the listed enumerators, which gets an empty line.
    return {};
}

// Short fixed words for the JSON "verdict" field; an unlisted value gives "".
const char* VerdictKey(ReceiverVerdict verdict) {
    switch (verdict) {
    case ReceiverVerdict::Receiver: return "receiver";
    case ReceiverVerdict::OtherIdentity: return "identity";
    case ReceiverVerdict::OtherCapabilities: return "capabilities";
    case ReceiverVerdict::NoPermission: return "no permission";
    case ReceiverVerdict::CannotOpen: return "cannot open";
    }
    return "";
}

// The word written as the JSON "access" of a node; an unlisted value gives "".
const char* AccessKey(HidNodeAccess access) {
    switch (access) {
    case HidNodeAccess::ReadWrite: return "read-write";
    case HidNodeAccess::NoPermission: return "no permission";
    case HidNodeAccess::Failed: return "failed";
    }
    return "";
}

// Each node gets one header line. Each of its interfaces then gets a capabilities or
// descriptor-problem line and an indented verdict line. Collections are counted only over
// interfaces with valid capabilities: valid, invalid, valid prints "collection 1", a report
// descriptor line, then "collection 2".
void PrintNodes(const std::vector<NodeDiagnosis>& nodes) {
    if (nodes.empty()) {
        std::cout << "no hidraw device found\n";
        return;
    }
    for (const NodeDiagnosis& n : nodes) {
        const HidNodeDescription& node = n.Node;
        std::cout << node.Node << ": "
                  << (node.IdentityKnown ? "vendor " + Hex4(node.VendorId) + " product " + Hex4(node.ProductId)
                                         : std::string("vendor and product ID unknown"))
                  << "\n";
        int collection = 0;
        // One index reads both node.Interfaces and the diagnosis's Interfaces, which relies on the
        // diagnosis holding one entry per interface in the same order.
        for (std::size_t i = 0; i < node.Interfaces.size(); ++i) {
            const HidDeviceInfo& info = node.Interfaces[i];
            if (info.CapsValid) {
                std::cout << "  collection " << ++collection << ": " << CapabilitiesText(info.Caps) << "\n";
            } else {
                std::cout << "  report descriptor: " << DescriptorProblem(info.ReportDescriptor) << "\n";
            }
            std::cout << "    " << VerdictText(node, n.Interfaces[i]) << "\n";
        }
    }
}

// Unknown identity writes null for both IDs, and access_error appears only when access failed.
// Each interface item is either the capabilities or a descriptor_error, plus a receiver flag, the
// verdict word and a detail.
Json NodesJson(const std::vector<NodeDiagnosis>& nodes) {
    Json list = Json::array();
    for (const NodeDiagnosis& n : nodes) {
        const HidNodeDescription& node = n.Node;
        Json entry = {{"node", node.Node}, {"access", AccessKey(node.Access)}};
        entry["vendor_id"] = node.IdentityKnown ? Json(node.VendorId) : Json(nullptr);
        entry["product_id"] = node.IdentityKnown ? Json(node.ProductId) : Json(nullptr);
        if (node.Access == HidNodeAccess::Failed) entry["access_error"] = node.AccessError;
        Json interfaces = Json::array();
        for (std::size_t i = 0; i < node.Interfaces.size(); ++i) {
            const HidDeviceInfo& info = node.Interfaces[i];
            const InterfaceDiagnosis& d = n.Interfaces[i];
            Json item = info.CapsValid ? CapabilitiesJson(info.Caps)
                                       : Json{{"descriptor_error", DescriptorProblem(info.ReportDescriptor)}};
            item["receiver"] = d.Verdict == ReceiverVerdict::Receiver;
            item["verdict"] = VerdictKey(d.Verdict);
            // For NoPermission the detail is the udev advice instead of the diagnosis text,
            // matching the text form.
            item["detail"] = d.Verdict == ReceiverVerdict::NoPermission ? UdevRuleAdvice() : d.Detail;
            interfaces.push_back(std::move(item));
        }
        entry["collections"] = std::move(interfaces);
        list.push_back(std::move(entry));
    }
    return list;
}

// The bytes of file, or of standard input for "-" (name is what messages call it); at most one byte more than a
// descriptor can have, so that a longer input is known as such without reading it all.
std::vector<std::uint8_t> ReadDescriptorInput(const std::string& file, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    auto readFrom = [&](std::istream& in) {
        std::istreambuf_iterator<char> it(in), end;
        // The loop stops once the vector holds kMaxDescriptorBytes + 1 bytes. A 5000-byte file
        // therefore yields 4097 bytes, and RunDescriptor rejects it without reading the rest.
        for (; it != end && bytes.size() <= kMaxDescriptorBytes; ++it) bytes.push_back(static_cast<std::uint8_t>(*it));
        // Only bad() is a failure; reaching end of input is the normal stop.
        if (in.bad()) throw Failure(name + ": cannot be read");
    };
    if (file == "-") {
        readFrom(std::cin);
        return bytes;
    }
    std::error_code ec;
    // A folder gets its own message. An error from is_directory leaves ec set and returns false,
    // so the open below reports that case.
    if (std::filesystem::is_directory(file, ec)) throw Failure(name + ": is a folder, not a report descriptor");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure(name + ": cannot be opened");
    readFrom(in);
    return bytes;
}

}  // namespace

// The configured VID and PID are what every node is diagnosed against. ListNodes returns nothing
// when udev cannot list the devices, and that is a failure rather than an empty list.
int RunDevices(Context& context) {
    const bool json = context.TakeFlag("--json");
    context.ExpectPositional(0);
    const Configuration config = ReadConfiguration(context.Paths);
    PollEventPump pump;
    HidrawBackend backend(pump);
    const auto nodes = backend.ListNodes();
    if (!nodes) throw Failure("the hidraw devices cannot be listed (udev is not available)");
    const std::vector<NodeDiagnosis> diagnosis = DiagnoseHidNodes(*nodes, config.Vid, config.Pid);
    if (json) {
        std::cout << NodesJson(diagnosis).dump(2) << "\n";
    } else {
        PrintNodes(diagnosis);
    }
    return 0;
}

// Checks run in a fixed order: too long, empty, not parseable, no top-level collection. Only then
// does it write one entry per top-level collection.
int RunDescriptor(Context& context) {
    const bool json = context.TakeFlag("--json");
    context.ExpectPositional(1);
    const std::string file = context.Args[0];
    // "-" reads standard input, and messages then call it "standard input" instead of "-".
    const std::string name = file == "-" ? "standard input" : file;
    const std::vector<std::uint8_t> bytes = ReadDescriptorInput(file, name);
    if (bytes.size() > kMaxDescriptorBytes) {
        throw Failure(name + ": longer than " + std::to_string(kMaxDescriptorBytes) +
                      " bytes, not a report descriptor");
    }
    if (bytes.empty()) throw Failure(name + ": empty, not a report descriptor");
    const HidDescriptorInfo parsed = ParseReportDescriptor(bytes);
    if (!parsed.Valid) throw Failure(name + ": not a report descriptor (" + parsed.Error + ")");
    if (parsed.Collections.empty()) throw Failure(name + ": not a report descriptor (no top-level collection)");

    if (json) {
        Json list = Json::array();
        for (const HidTopLevelCollection& c : parsed.Collections) list.push_back(CapabilitiesJson(c.Caps));
        std::cout << list.dump(2) << "\n";
        return 0;
    }
    // Collections are numbered from 1, as in the devices listing.
    int index = 0;
    for (const HidTopLevelCollection& c : parsed.Collections)
        std::cout << "collection " << ++index << ": " << CapabilitiesText(c.Caps) << "\n";
    return 0;
}

}  // namespace quelvard::cli
