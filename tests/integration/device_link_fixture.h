// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device link against virtual receivers on the fake clock, with recording observers.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/configuration.h"
#include "device/device_link.h"
#include "macros/button_transfer.h"
#include "platform/fake/fake_event_pump.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "profiles/profile_store.h"
#include "support/hex.h"
#include "support/temp_dir.h"

namespace quelvard::test {

// The commands (without the report ID) that a receiver was sent, as hex.
inline std::vector<std::string> CommandsOf(const VirtualReceiver& receiver) {
    std::vector<std::string> commands;
    for (const auto& report : receiver.Written()) commands.push_back(Hex(std::span(report).subspan(1)));
    return commands;
}

struct RecordingHost : ProfileSyncHost, OnlineStateObserver {
    std::vector<std::string> Calls;
    void BlockUser() override { Calls.push_back("block"); }
    void UnblockUser() override { Calls.push_back("unblock"); }
    void ApplyPointerSettings() override { Calls.push_back("pointer"); }
    void UpdateOnlineState(bool connected) override { Calls.push_back(connected ? "online" : "offline"); }
    void ShowMainWindow(bool show, bool reload) override {
        Calls.push_back(std::string("show ") + (show ? "1" : "0") + (reload ? " reload" : ""));
    }
    void CloseMainWindow() override { Calls.push_back("close"); }
};

class DeviceLinkTest : public ::testing::Test {
protected:
    DeviceLinkTest() : paths(AppPaths::Portable(dir.path())), store(paths), backend(pump) {
        state.StartupSucceeded = true;
        store.ResetProfiles(-1);
        link = std::make_unique<DeviceLink>(pump, backend, config, store, state, SendProfileButtonFunction);
        link->Sync.SetHost(&host);
        link->Connection.SetObserver(&host);
    }

    std::shared_ptr<VirtualReceiver> Plug(const std::string& faults = "") {
        auto parsed = LoadVirtualReceiverConfig(faults);
        EXPECT_TRUE(parsed.Config) << parsed.Error;
        return backend.Plug(parsed.Config.value_or(VirtualReceiverConfig{}));
    }
    // Plugs a receiver and takes it without the write that arrival does.
    std::shared_ptr<VirtualReceiver> Hold(const std::string& faults = "") {
        auto receiver = Plug(faults);
        link->Connection.CheckOutByCallback();
        EXPECT_TRUE(link->Connection.IsMouseConnected());
        pump.RunFor(0);  // the announced arrival is ignored: a mouse is connected
        return receiver;
    }

    TempDir dir;
    AppPaths paths;
    Configuration config;
    ProfileStore store;
    RunState state;
    FakeEventPump pump;
    VirtualHidBackend backend;
    RecordingHost host;
    std::unique_ptr<DeviceLink> link;
};

}  // namespace quelvard::test
