// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the current profile into the mouse: six DPI stages, the settings, the thirteen
// button functions and the active stage again, each command acknowledged before the next;
// the first unacknowledged command ends the write.

#include <cstdint>
#include <functional>

#include "core/configuration.h"
#include "device/command_channel.h"
#include "device/device_observers.h"
#include "device/run_state.h"
#include "profiles/profile_record.h"
#include "profiles/profile_store.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

// The transfer of one button slot's function (it lives with the macros, which sit beside
// this library, not below it; the application passes in SendProfileButtonFunction).
using ButtonFunctionSender = std::function<bool(const TProfile& profile, int slot, const CommandSink& send)>;

class ProfileSync {
public:
    ProfileSync(CommandChannel& channel, ProfileStore& store, const Configuration& config, const RunState& state,
                ButtonFunctionSender sendButtonFunction);

    void SetHost(ProfileSyncHost* host) { host_ = host; }
    void SetWriteObserver(ProfileWriteObserver* observer) { writeObserver_ = observer; }

    // Keeps the user out (the host's BlockUser) for as long as it lives. Holds nest: the
    // user is blocked at the first and unblocked when the last one ends.
    class UserHold {
    public:
        explicit UserHold(ProfileSync& sync);
        ~UserHold();
        UserHold(const UserHold&) = delete;
        UserHold& operator=(const UserHold&) = delete;

    private:
        ProfileSync& sync_;
        ProfileSyncHost* host_;
    };
    // Whether a write (or the pause before one) is running: the user is kept out, and no
    // other write may start.
    bool Writing() const { return holds_ > 0; }

    bool SendDpiStage(int stage);
    bool SendDeviceSettings();
    // Refused (false, nothing saved or sent) while another write runs: a write never
    // starts inside another. Otherwise blocks the user, optionally saves the start profile and the DPI-indicator switch,
    // applies the pointer settings, saves all five profile files, then writes the
    // current profile; an exit request ends it at the next command boundary. The user is
    // unblocked in every case, an error thrown by a step
    // included (it then goes on to the caller). Returns whether every command was
    // acknowledged; how the write ended goes to the write observer once the user is let
    // in again (LastSyncOutcome).
    bool SyncProfileToDevice(bool saveSettings);
    // The write at a receiver's arrival: the user is kept out from the pause before it
    // (pause runs the loop and answers whether the write is still wanted) to its end.
    bool SyncAfterPause(const std::function<bool()>& pause);
    // An automatic switch: writes profile index (0-based) into the mouse as the write
    // above does, and nothing else: no profile file, no config.ini, no pointer settings
    // (those are the desktop's, kept as the user's own profile set them). Refused like the
    // write above while another write runs; reports its outcome the same way. The store's
    // current profile is untouched.
    bool SyncProfileIndexToDevice(int index);

    // The outcome of the last SyncProfileToDevice: how many have run, whether the last
    // one was acknowledged throughout, and how many commands it wrote.
    long SyncCount() const { return syncCount_; }
    bool LastSyncSucceeded() const { return lastSyncSucceeded_; }
    SyncOutcome LastSyncOutcome() const { return lastSyncOutcome_; }
    long LastSyncCommandsWritten() const { return lastSyncCommandsWritten_; }

private:
    bool Sync(bool saveSettings);
    // Writes the profile that profile() returns, read afresh for each command.
    SyncOutcome WriteProfile(const std::function<const TProfile&()>& profile);
    void CountWrite(long before, SyncOutcome outcome);
    // Tells the observer how the write that just ended (the user let in again) went.
    bool Reported(bool written);

    CommandChannel& channel_;
    ProfileStore& store_;
    const Configuration& config_;
    const RunState& state_;
    ButtonFunctionSender sendButtonFunction_;
    ProfileSyncHost* host_ = nullptr;
    ProfileWriteObserver* writeObserver_ = nullptr;
    int holds_ = 0;
    long syncCount_ = 0;
    bool lastSyncSucceeded_ = false;
    long lastSyncCommandsWritten_ = 0;
    SyncOutcome lastSyncOutcome_ = SyncOutcome::Written;
};

}  // namespace quelvard
