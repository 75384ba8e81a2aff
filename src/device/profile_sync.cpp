// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/profile_sync.h"

#include "device/device_commands.h"

namespace quelvard {
namespace {

SyncOutcome OutcomeOf(CommandFailure failure) {
    switch (failure) {
    case CommandFailure::NoMouse:
        return SyncOutcome::NoMouse;
    case CommandFailure::WriteRefused:
        return SyncOutcome::WriteRefused;
    case CommandFailure::ReceiverGone:
        return SyncOutcome::ReceiverGone;
    case CommandFailure::Ending:
        return SyncOutcome::Ended;
    case CommandFailure::NoAnswer:
    case CommandFailure::None:
        break;
    }
    return SyncOutcome::NotAnswered;
}

}  // namespace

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
    bool written = false;
    {
        UserHold hold(*this);
        written = Sync(saveSettings);
    }
    return Reported(written);
}

bool ProfileSync::SyncAfterPause(const std::function<bool()>& pause) {
    // Not refused: a receiver arrives only while none is connected, so a write that runs
    // meanwhile lost its receiver and ends at its command in flight.
    bool written = false;
    {
        UserHold hold(*this);
        if (!pause() || state_.ExitRequested) return false;
        written = Sync(false);
    }
    return Reported(written);
}

bool ProfileSync::SyncProfileIndexToDevice(int index) {
    if (holds_ > 0 || index < 0 || index >= kProfileCount) return false;
    bool written = false;
    {
        UserHold hold(*this);
        const long before = channel_.CommandsWritten();
        const auto profile = [this, index]() -> const TProfile& {
            return store_.Profiles[static_cast<std::size_t>(index)];
        };
        CountWrite(before, WriteProfile(profile));
        written = lastSyncSucceeded_;
    }
    return Reported(written);
}

bool ProfileSync::Reported(bool written) {
    if (writeObserver_ != nullptr) writeObserver_->ProfileWriteEnded(lastSyncOutcome_);
    return written;
}

bool ProfileSync::Sync(bool saveSettings) {
    if (saveSettings) store_.SetStartProfile(-1, config_.DpiIndicator);
    if (host_ != nullptr) host_->ApplyPointerSettings();
    // A profile file that cannot be written is skipped without a message; the write
    // into the mouse goes on.
    static_cast<void>(store_.SaveProfiles(-1));
    const long before = channel_.CommandsWritten();
    CountWrite(before, WriteProfile([this]() -> const TProfile& { return store_.Current(); }));
    return lastSyncSucceeded_;
}

void ProfileSync::CountWrite(long before, SyncOutcome outcome) {
    lastSyncOutcome_ = outcome;
    lastSyncSucceeded_ = outcome == SyncOutcome::Written;
    lastSyncCommandsWritten_ = channel_.CommandsWritten() - before;
    ++syncCount_;
}

SyncOutcome ProfileSync::WriteProfile(const std::function<const TProfile&()>& profile) {
    // A button transfer that stops without a failed command of its own still leaves the
    // mouse with part of the profile.
    SyncOutcome failure = SyncOutcome::NotAnswered;
    // An exit request ends the write between two commands: the one in flight is answered
    // first, so the mouse is never left in the middle of a command.
    const auto send = [this, &failure](const DeviceCommand& command) {
        if (state_.ExitRequested) {
            failure = SyncOutcome::Ended;
            return false;
        }
        if (channel_.SendCommand(command)) return true;
        // A command that failed while the application was asked to end ends the write
        // as the exit does: nothing is told any more.
        failure = state_.ExitRequested ? SyncOutcome::Ended : OutcomeOf(channel_.LastFailure());
        return false;
    };
    for (int stage = 0; stage < kDpiStageCount; ++stage) {
        if (!send(DpiStageCommand(profile(), stage, config_.DpiIndicator))) return failure;
    }
    if (!send(DeviceSettingsCommand(profile()))) return failure;
    for (int slot = 0; slot < kButtonCount; ++slot) {
        // The profile is read afresh for each slot: the current one is the one of that moment.
        if (!sendButtonFunction_ || !sendButtonFunction_(profile(), slot, send)) return failure;
    }
    if (!send(DpiStageCommand(profile(), profile().DpiStage, config_.DpiIndicator))) return failure;
    return SyncOutcome::Written;
}

}  // namespace quelvard
