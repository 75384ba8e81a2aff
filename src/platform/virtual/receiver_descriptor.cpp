// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual/receiver_descriptor.h"

#include "platform/hid_descriptor.h"

namespace quelvard {

HidCapabilities ReceiverCapabilities() {
    // Read from the descriptor the way a real receiver's are.
    HidCapabilities caps;
    FirstCollectionCapabilities(kReceiverReportDescriptor, caps);
    return caps;
}

}  // namespace quelvard
