// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/device_link.h"

namespace quelvard {

// Members are built in their declaration order (Battery, Connection, Channel, Sync); Channel uses
// Connection and Battery, and Sync uses Channel, so that order must stay.
DeviceLink::DeviceLink(EventPump& pump, HidBackend& hidCtrl, const Configuration& config, ProfileStore& store,
                       const RunState& state, ButtonFunctionSender sendButtonFunction)
    : Battery(pump, config, store),
      Connection(pump, hidCtrl, config, state),
      Channel(pump, Connection, state, Battery),
      Sync(Channel, store, config, state, std::move(sendButtonFunction)) {
    // Attached only once every member exists, so arrival and input reports find their targets.
    Connection.Attach(&Channel, &Sync, &Battery);
}

}  // namespace quelvard
