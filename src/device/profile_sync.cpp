#include "device/profile_sync.h"

#include "device/device_commands.h"

namespace quelvard {

namespace {
// Unblocks the user when the write ends, however it ends.
class UserBlock {
public:
    explicit UserBlock(ProfileSyncHost* host) : host_(host) {
        if (host_ != nullptr) host_->BlockUser();
    }
    ~UserBlock() {
        if (host_ != nullptr) host_->UnblockUser();
    }
    UserBlock(const UserBlock&) = delete;
    UserBlock& operator=(const UserBlock&) = delete;

private:
    ProfileSyncHost* host_;
};
}  // namespace

ProfileSync::ProfileSync(CommandChannel& channel, ProfileStore& store, const Configuration& config,
                         ButtonFunctionSender sendButtonFunction)
    : channel_(channel), store_(store), config_(config), sendButtonFunction_(std::move(sendButtonFunction)) {}

bool ProfileSync::SendDpiStage(int stage) {
    return channel_.SendCommand(DpiStageCommand(store_.Current(), stage, config_.DpiIndicator));
}

bool ProfileSync::SendDeviceSettings() { return channel_.SendCommand(DeviceSettingsCommand(store_.Current())); }

bool ProfileSync::SyncProfileToDevice(bool saveSettings) {
    UserBlock block(host_);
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
    for (int stage = 0; stage < kDpiStageCount; ++stage) {
        if (!SendDpiStage(stage)) return false;
    }
    if (!SendDeviceSettings()) return false;
    const CommandSink send = [this](const DeviceCommand& command) { return channel_.SendCommand(command); };
    for (int slot = 0; slot < kButtonCount; ++slot) {
        // The profile is read afresh for each slot: it is the current one at that moment.
        if (!sendButtonFunction_ || !sendButtonFunction_(store_.Current(), slot, send)) return false;
    }
    return SendDpiStage(store_.Current().DpiStage);
}

}  // namespace quelvard
