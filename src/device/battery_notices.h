// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the tray application tells the user about the mouse's battery: once when the averaged
// level falls to or below the current profile's low mark, and once when a charge ends full.
// Plain logic, told the battery state each time the battery display is refreshed; what it
// answers is sent by the desktop notifier.
//
// The level is "low" exactly when the battery bar shows its low colour: the bar's fill
// percentage (rounded up) at or below the mark. The notice names the percentage the bar's
// caption shows (rounded down).
//
//   phase (BatteryPhaseOf)   condition                     notice        armed afterwards
//   reading                  low, armed                    Low(percent)  no
//   reading                  low, not armed                none          no
//   reading                  above the mark                none          yes
//   charging                 -                             none          yes
//   full                     the phase before was charging Charged       yes
//   full                     any other phase before        none          yes
//   no reading               -                             none          (as it was)
//
// "No reading" (a new connection, charging reports that stopped) keeps the state: a mouse
// that comes back still low is not announced again; only a rise above the mark or a charge
// sets it up for the next crossing.

namespace quelvard {

class BatteryMonitor;

enum class BatteryPhase { NoReading, Reading, Charging, Full };

struct BatteryState {
    BatteryPhase Phase = BatteryPhase::NoReading;
    int Level = -1;          // the averaged reading, BatteryMonitor::BatteryLevel
    int MinLevel = 0;        // readings of an empty and a full battery
    int MaxLevel = 255;
    int LowMarkPercent = 0;  // BatteryMonitor::LowMarkPercent, 5..30
};

enum class BatteryNoticeKind { None, Low, Charged };

struct BatteryNotice {
    BatteryNoticeKind Kind = BatteryNoticeKind::None;
    int Percent = 0;  // Low: the level as the battery bar's caption shows it

    friend bool operator==(const BatteryNotice&, const BatteryNotice&) = default;
};

// The phase of the monitor's state: charging while the animation runs; full after a
// charge ended (the maximum level with no samples); no reading at -1; else a reading.
BatteryPhase BatteryPhaseOf(const BatteryMonitor& monitor);
BatteryState BatteryStateOf(const BatteryMonitor& monitor);

// The battery bar's fill (rounded up) and caption (rounded down) percentages of a level,
// 0..100, as the skin's progress bar computes them.
int BatteryFillPercent(int level, int minLevel, int maxLevel);
int BatteryCaptionPercent(int level, int minLevel, int maxLevel);

class BatteryNotices {
public:
    // The notice for this state, if any (the table above).
    BatteryNotice Update(const BatteryState& state);

private:
    bool lowArmed_ = true;
    BatteryPhase last_ = BatteryPhase::NoReading;
};

}  // namespace quelvard
