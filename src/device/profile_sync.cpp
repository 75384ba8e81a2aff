// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/profile_sync.h"

#include "device/device_commands.h"

namespace quelvard {

ProfileSync::UserHold::UserHold(ProfileSync& sync) : sync_(sync), host_(sync.holds_ == 0 ? sync.host_ : nullptr) {
    ++sync_.holds_;
    // Counted first: a host that runs the loop while it blocks already sees the write.
    if (host_ != nullptr) host_->BlockUser();
}

ProfileSync::UserHold::~UserHold() {
    --sync_.holds_;
    // The host that was blocked is the one unblocked, even if the host changed meanwhile.
    if (host_ != nullptr) host_->UnblockUser();
}

ProfileSync::ProfileSync(CommandChannel& channel, ProfileStore& store, const Configuration& config,
                         const RunState& state, ButtonFunctionSender sendButtonFunction)
    : channel_(channel), store_(store), config_(config), state_(state),
      sendButtonFunction_(std::move(sendButtonFunction)) {}

bool ProfileSync::SendDpiStage(int stage) {
    return channel_.SendCommand(DpiStageCommand(store_.Current(), stage, config_.DpiIndicator));
}

bool ProfileSync::SendDeviceSettings() { return channel_.SendCommand(DeviceSettingsCommand(store_.Current())); }

bool ProfileSync::SyncProfileToDevice(bool saveSettings) {
    // A write asked for inside another (the loop runs while a command waits, and during
    // the pause before an arrival's write) would interleave two profiles in the mouse.
    if (holds_ > 0) return false;
    UserHold hold(*this);
    return Sync(saveSettings);
}

bool ProfileSync::SyncAfterPause(const std::function<bool()>& pause) {
    // Not refused: a receiver arrives only while none is connected, so a write that runs
    // meanwhile lost its receiver and ends at its command in flight.
    UserHold hold(*this);
    if (!pause() || state_.ExitRequested) return false;
    return Sync(false);
}

bool ProfileSync::Sync(bool saveSettings) {
    if (saveSettings) store_.SetStartProfile(-1, config_.DpiIndicator);
    if (host_ != nullptr) host_->ApplyPointerSettings();
    // A profile file that cannot be written is skipped without a message; the write
    // into the mouse goes on.
    static_cast<void>(store_.SaveProfiles(-1));
    const long before = channel_.CommandsWritten();
    lastSyncSucceeded_ = WriteProfile();
    lastSyncCommandsWritten_ = channel_.CommandsWritten() - before;
    ++syncCount_;
    return lastSyncSucceeded_;
}

bool ProfileSync::WriteProfile() {
    // An exit request ends the write between two commands: the one in flight is answered
    // first, so the mouse is never left in the middle of a command.
    const auto send = [this](const DeviceCommand& command) {
        return !state_.ExitRequested && channel_.SendCommand(command);
    };
    for (int stage = 0; stage < kDpiStageCount; ++stage) {
        if (!send(DpiStageCommand(store_.Current(), stage, config_.DpiIndicator))) return false;
    }
    if (!send(DeviceSettingsCommand(store_.Current()))) return false;
    for (int slot = 0; slot < kButtonCount; ++slot) {
        // The profile is read afresh for each slot: it is the current one at that moment.
        if (!sendButtonFunction_ || !sendButtonFunction_(store_.Current(), slot, send)) return false;
    }
    return send(DpiStageCommand(store_.Current(), store_.Current().DpiStage, config_.DpiIndicator));
}

}  // namespace quelvard
