#pragma once
// A model of the mouse's firmware as far as the host can tell: it checks each command,
// keeps what the commands write (six DPI stages, the settings, thirteen button functions
// assembled from their data blocks) and says whether it acknowledges the command. A
// malformed command is recorded in the log and not acknowledged.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quelvard {

class ReceiverFirmware {
public:
    // The firmware's check constant: a count byte XOR this is the check byte.
    static constexpr std::uint8_t kCheckKey = 0xA5;

    struct DpiStage {
        bool Written = false;
        std::uint8_t Red = 0, Green = 0, Blue = 0, DpiCode = 0;
    };
    struct Settings {
        bool Written = false;
        std::uint8_t ReportRate = 0, Light = 0, Speed = 0;
    };
    struct Button {
        enum class Kind { Unset, Nothing, SingleKey, Events };
        Kind Type = Kind::Unset;
        std::uint8_t WireKey = 0;                 // SingleKey
        std::array<std::uint8_t, 5> PressMask{};  // Events
        std::vector<std::uint8_t> Events;         // wire key numbers
    };

    // True when the command is acknowledged.
    bool HandleCommand(const std::array<std::uint8_t, 6>& command);

    const std::array<DpiStage, 6>& Stages() const { return stages_; }
    const Settings& DeviceSettings() const { return settings_; }
    const std::array<Button, 13>& Buttons() const { return buttons_; }
    // The last DPI stage command names the stage in use.
    int ActiveStage() const { return activeStage_; }
    const std::vector<std::string>& Log() const { return log_; }

private:
    bool Reject(const std::array<std::uint8_t, 6>& command, const std::string& why);
    bool BlockChunk(const std::array<std::uint8_t, 6>& command);
    bool BlockEnd(const std::array<std::uint8_t, 6>& command);
    bool SingleKey(const std::array<std::uint8_t, 6>& command);

    std::array<DpiStage, 6> stages_{};
    Settings settings_{};
    std::array<Button, 13> buttons_{};
    int activeStage_ = -1;
    std::vector<std::uint8_t> block_;  // the event block being assembled
    std::vector<std::string> log_;
};

}  // namespace quelvard
