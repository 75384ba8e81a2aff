// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a HID node is or is not the receiver, for a person looking for it (quelvardctl
// devices): each interface of each node gets the verdict of recognition, and an interface
// that recognition accepts is checked against the node's access.

#include <string>
#include <vector>

#include "device/receiver_recognition.h"
#include "platform/hid_node.h"

namespace quelvard {

enum class ReceiverVerdict {
    Receiver,           // recognised, and the node can be opened
    OtherIdentity,      // vendor or product ID (or none could be read)
    OtherCapabilities,  // not the receiver's interface, or no readable descriptor
    NoPermission,       // recognised, but this user may not open the node
    CannotOpen,         // recognised, but opening the node failed otherwise
};

struct InterfaceDiagnosis {
    ReceiverVerdict Verdict = ReceiverVerdict::OtherIdentity;
    std::string Detail;  // what differs, or the system's reason (empty for Receiver, NoPermission)
};

struct NodeDiagnosis {
    HidNodeDescription Node;
    std::vector<InterfaceDiagnosis> Interfaces;  // one per Node.Interfaces entry
};

std::vector<NodeDiagnosis> DiagnoseHidNodes(const std::vector<HidNodeDescription>& nodes, int vid, int pid);

}  // namespace quelvard
