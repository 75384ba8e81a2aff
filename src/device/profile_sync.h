#pragma once
// Writing the current profile into the mouse: six DPI stages, the settings, the thirteen
// button functions and the active stage again, each command acknowledged before the next;
// the first unacknowledged command ends the write.

#include <cstdint>
#include <functional>

#include "core/configuration.h"
#include "device/command_channel.h"
#include "device/device_observers.h"
#include "profiles/profile_record.h"
#include "profiles/profile_store.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

// The transfer of one button slot's function (it lives with the macros, which sit beside
// this library, not below it; the application passes in SendProfileButtonFunction).
using ButtonFunctionSender = std::function<bool(const TProfile& profile, int slot, const CommandSink& send)>;

class ProfileSync {
public:
    ProfileSync(CommandChannel& channel, ProfileStore& store, const Configuration& config,
                ButtonFunctionSender sendButtonFunction);

    void SetHost(ProfileSyncHost* host) { host_ = host; }

    bool SendDpiStage(int stage);
    bool SendDeviceSettings();
    // Blocks the user, optionally saves the start profile and the DPI-indicator switch,
    // applies the pointer settings, saves all five profile files, then writes the
    // current profile. The user is unblocked in every case, an error thrown by a step
    // included (it then goes on to the caller). Returns whether every command was
    // acknowledged.
    bool SyncProfileToDevice(bool saveSettings);

    // The outcome of the last SyncProfileToDevice: how many have run, whether the last
    // one was acknowledged throughout, and how many commands it wrote.
    long SyncCount() const { return syncCount_; }
    bool LastSyncSucceeded() const { return lastSyncSucceeded_; }
    long LastSyncCommandsWritten() const { return lastSyncCommandsWritten_; }

private:
    bool WriteProfile();

    CommandChannel& channel_;
    ProfileStore& store_;
    const Configuration& config_;
    ButtonFunctionSender sendButtonFunction_;
    ProfileSyncHost* host_ = nullptr;
    long syncCount_ = 0;
    bool lastSyncSucceeded_ = false;
    long lastSyncCommandsWritten_ = 0;
};

}  // namespace quelvard
