// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/receiver_diagnosis.h"

namespace quelvard {

namespace {

// The checks run in order (known identity, receiver match, then access), and the first one that
// fails gives the verdict and its detail.
InterfaceDiagnosis Diagnose(const HidNodeDescription& node, const HidDeviceInfo& entry, int vid, int pid) {
    // Without a known identity, CheckMouseReceiver is not called at all.
    if (!node.IdentityKnown) return {ReceiverVerdict::OtherIdentity, "vendor and product ID unknown"};
    ReceiverCheck check = CheckMouseReceiver(entry, vid, pid);
    switch (check.Mismatch) {
    case ReceiverMismatch::Identity: return {ReceiverVerdict::OtherIdentity, std::move(check.Detail)};
    case ReceiverMismatch::Capabilities: return {ReceiverVerdict::OtherCapabilities, std::move(check.Detail)};
    case ReceiverMismatch::None: break;
    }
    // Access is judged only for an interface that matched; a failed open falls through to
    // CannotOpen with the node's access error.
    switch (node.Access) {
    case HidNodeAccess::ReadWrite: return {ReceiverVerdict::Receiver, {}};
    case HidNodeAccess::NoPermission: return {ReceiverVerdict::NoPermission, {}};
    case HidNodeAccess::Failed: break;
    }
    return {ReceiverVerdict::CannotOpen, node.AccessError};
}

}  // namespace

// One result per node, in input order, with one verdict per interface entry; a node without
// interfaces gets an empty list.
std::vector<NodeDiagnosis> DiagnoseHidNodes(const std::vector<HidNodeDescription>& nodes, int vid, int pid) {
    std::vector<NodeDiagnosis> result;
    result.reserve(nodes.size());
    for (const HidNodeDescription& node : nodes) {
        NodeDiagnosis d{node, {}};
        for (const HidDeviceInfo& entry : node.Interfaces) d.Interfaces.push_back(Diagnose(node, entry, vid, pid));
        result.push_back(std::move(d));
    }
    return result;
}

}  // namespace quelvard
