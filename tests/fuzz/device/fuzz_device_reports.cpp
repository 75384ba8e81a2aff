// SPDX-License-Identifier: GPL-3.0-or-later
// Input reports come from a device: any sequence of them, of any ID and length, arriving
// while commands wait or between them, leaves the device link in a sound state.
// Input: records of [report ID, length, bytes...]; a record with ID 0xFF sends a command
// (its first byte is the code) instead.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "device/device_link.h"
#include "platform/fake/fake_event_pump.h"
#include "platform/virtual/virtual_hid_backend.h"

namespace {

using namespace quelvard;

struct Link {
    Configuration config;
    ProfileStore store{AppPaths::Portable("/nonexistent-quelvard-fuzz")};
    RunState state{true, false};
    FakeEventPump pump;
    VirtualHidBackend backend{pump};
    std::shared_ptr<VirtualReceiver> receiver;
    DeviceLink link{pump, backend, config, store, state, nullptr};
    Link() {
        VirtualReceiverConfig silent;
        silent.SilentAfter = 0;  // only the fuzzed reports answer
        silent.LatencyMs = 0;
        receiver = backend.Plug(silent);
        link.Connection.CheckOutByCallback();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Link l;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t id = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] % 16, size - at - 2);
        std::vector<std::uint8_t> bytes(data + at + 2, data + at + 2 + length);
        at += 2 + length;
        if (id == 0xFF) {
            const std::uint8_t code = bytes.empty() ? 0 : bytes[0];
            l.link.Channel.SendCommand(code, 0, 0, 0, 0, 0);
        } else {
            l.receiver->SendInputReport(id, bytes);
            l.pump.RunFor(1);
        }
        const BatteryMonitor& b = l.link.Battery;
        if (b.BatteryLevel() < -1 || b.BatteryLevel() > 255) std::abort();
        if (b.BatteryImageIndex() < 0 || b.BatteryImageIndex() > 7) std::abort();
        if (b.Frame() < 1 || b.Frame() > 7 || b.SampleCount() > 16) std::abort();
    }
    return 0;
}
