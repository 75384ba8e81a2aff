// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli.h"
#include "macros/key_table.h"
#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"

namespace quelvard::cli {

namespace {

using Json = nlohmann::ordered_json;

// Raw bytes as a JSON array of numbers, so that uint8_t values are not written as characters.
Json Bytes(const std::uint8_t* data, std::size_t size) {
    Json out = Json::array();
    for (std::size_t i = 0; i < size; ++i) out.push_back(data[i]);
    return out;
}

// A stored EventCount above kMaxEvents is cut to kMaxEvents, so only the first kMaxEvents entries
// of Events are read.
int EventCountOf(const TButtonFunction& f) { return std::min<int>(f.EventCount, kMaxEvents); }

// A macro slot shows its macro name. Any other slot shows the catalogue's English text for
// NameIndex, and when the catalogue has none, "text N": NameIndex 42 with no entry gives "text
// 42".
std::string FunctionText(const TButtonSlot& slot) {
    if (KindOf(slot.Function) == FunctionKind::Macro) return MacroNameUtf8(slot);
    std::string_view text = CatalogueEnglishText(slot.Function.NameIndex);
    if (text.empty()) return "text " + std::to_string(slot.Function.NameIndex);
    return std::string(text);
}

// Writes every raw field of the slot and its function, plus the Text the summary shows. Events is
// cut to the clamped count, while PressMask is written whole.
Json SlotJson(const TButtonSlot& slot) {
    const TButtonFunction& f = slot.Function;
    Json function;
    function["Kind"] = f.Kind;
    function["NameIndex"] = f.NameIndex;
    function["KeyCode"] = f.KeyCode;
    function["Button"] = f.Button;
    function["EventCount"] = f.EventCount;
    function["EventCheck"] = f.EventCheck;
    function["PressMask"] = Bytes(f.PressMask, sizeof f.PressMask);
    function["Events"] = Bytes(f.Events, static_cast<std::size_t>(EventCountOf(f)));
    Json out;
    out["MacroName"] = MacroNameUtf8(slot);
    out["RepeatCount"] = slot.RepeatCount;
    out["DelayOn"] = slot.DelayOn;
    out["RepeatMode1"] = slot.RepeatMode1;
    out["RepeatMode2"] = slot.RepeatMode2;
    out["RepeatMode3"] = slot.RepeatMode3;
    out["Function"] = function;
    out["Text"] = FunctionText(slot);
    return out;
}

// Writes the profile's raw fields. The pointer, double-click, scroll, trail and checksum values
// are cast to int so they come out as JSON numbers.
Json ProfileJson(const TProfile& p) {
    Json out;
    out["Name"] = ProfileNameUtf8(p);
    out["ReportRate"] = p.ReportRate;
    out["DpiStage"] = p.DpiStage;
    out["MotionWakeup"] = p.MotionWakeup;
    out["BatteryLowLevel"] = p.BatteryLowLevel;
    out["BreathMode"] = p.BreathMode;
    out["BreathSpeed"] = p.BreathSpeed;
    out["LightLevel"] = p.LightLevel;
    out["LightColor"] = Bytes(p.LightColor, 3);
    Json stages = Json::array();
    for (const TDpiStage& s : p.DpiStages) {
        Json stage;
        stage["Enabled"] = s.Enabled;
        stage["Color"] = Bytes(s.Color, 3);
        stage["DpiIndex"] = s.DpiIndex;
        stages.push_back(stage);
    }
    out["DpiStages"] = stages;
    out["PointerSpeed"] = static_cast<int>(p.PointerSpeed);
    out["EnhancePointerPrecision"] = p.EnhancePointerPrecision;
    out["DoubleClickTime"] = static_cast<int>(p.DoubleClickTime);
    out["ScrollLines"] = static_cast<int>(p.ScrollLines);
    out["ScrollOnePage"] = p.ScrollOnePage;
    out["PointerTrails"] = static_cast<int>(p.PointerTrails);
    out["PointerTrailsOn"] = p.PointerTrailsOn;
    Json buttons = Json::array();
    for (const TButtonSlot& slot : p.Buttons) buttons.push_back(SlotJson(slot));
    out["Buttons"] = buttons;
    out["Checksum"] = static_cast<int>(p.Checksum);
    return out;
}

// Three colour levels as "(a,b,c)", each cast to int so a byte prints as a number: {255,0,16}
// gives "(255,0,16)".
std::string Levels(const std::uint8_t* c) {
    std::ostringstream s;
    s << "(" << int(c[0]) << "," << int(c[1]) << "," << int(c[2]) << ")";
    return s.str();
}

// An index below kDpiStageCount is looked up in DpiValues and shown as "N DPI"; any other index is
// shown raw as "DPI index N".
std::string Dpi(int index) {
    if (index >= 0 && index < kDpiStageCount) return std::to_string(DpiValues[index]) + " DPI";
    return "DPI index " + std::to_string(index);
}

// One word per event, "+" for a press and "-" for a release, followed by the key name and
// separated by spaces.
std::string EventsText(const TButtonFunction& f) {
    std::string out;
    for (int i = 0; i < EventCountOf(f); ++i) {
        if (!out.empty()) out += " ";
        out += (EventIsPress(f, i) ? "+" : "-") + KeyCodeName(f.Events[i]);
    }
    return out;
}

// index is 0-based and shown plus one, so index 0 prints "Profile 1".
void PrintSummary(const TProfile& p, int index) {
    std::cout << "Profile " << index + 1 << ": " << ProfileNameUtf8(p) << "\n";
    // The rate code times 125 gives hertz: code 8 prints 1000 Hz, with the raw code after it.
    std::cout << "  Report rate   " << (p.ReportRate * 125) << " Hz (code " << int(p.ReportRate) << ")\n";
    std::cout << "  Active stage  " << int(p.DpiStage) + 1 << "\n";
    std::cout << "  Lighting      " << (p.BreathMode ? "breathing" : "steady") << ", speed "
              << int(p.BreathSpeed) << ", brightness " << int(p.LightLevel) << ", colour "
              << Levels(p.LightColor) << "\n";
    // The low battery mark is 5 × (level + 1) percent: BatteryLowLevel 3 prints 20 %.
    std::cout << "  Wake-up       " << (p.MotionWakeup ? "motion" : "key press")
              << ", low battery mark " << 5 * (p.BatteryLowLevel + 1) << " %\n";
    std::cout << "  DPI stages\n";
    for (int k = 0; k < kDpiStageCount; ++k) {
        const TDpiStage& s = p.DpiStages[k];
        // The DPI text is left-aligned in ten columns so the colour column lines up across stages.
        std::cout << "    " << k + 1 << (s.Enabled ? "  on   " : "  off  ") << std::left
                  << std::setw(10) << Dpi(s.DpiIndex) << std::right << " colour " << Levels(s.Color) << "\n";
    }
    std::cout << "  Pointer       speed " << p.PointerSpeed << ", precision "
              << (p.EnhancePointerPrecision ? "on" : "off") << ", double-click " << p.DoubleClickTime
              << " ms, wheel " << (p.ScrollOnePage ? "one page" : std::to_string(p.ScrollLines) + " lines")
              << ", trails " << (p.PointerTrailsOn ? "on" : "off") << " (" << p.PointerTrails << ")\n";
    std::cout << "  Buttons\n";
    for (int j = 0; j < kButtonCount; ++j) {
        const TButtonSlot& slot = p.Buttons[j];
        std::cout << "    " << std::setw(2) << j + 1 << "  " << FunctionText(slot);
        const std::string events = EventsText(slot.Function);
        // A non-zero KeyCode is shown in place of the events. The event list appears only when
        // there is no key code and at least one event.
        if (slot.Function.KeyCode != 0) {
            std::cout << "  [" << KeyCodeName(slot.Function.KeyCode) << "]";
        } else if (!events.empty()) {
            std::cout << "  [" << events << "]";
        }
        std::cout << "\n";
    }
    std::ostringstream checksum;
    // The checksum is written as four uppercase hexadecimal digits, zero-padded: 0x3a prints 003A.
    checksum << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << p.Checksum;
    std::cout << "  Checksum      " << checksum.str() << "\n";
}

}  // namespace

// The subcommand word is erased first, so each branch's flags and positional counts apply only to
// the words after it.
int RunProfile(Context& context) {
    if (context.Args.empty()) throw UsageError("profile needs a subcommand");
    const std::string sub = context.Args[0];
    context.Args.erase(context.Args.begin());

    if (sub == "show") {
        const bool json = context.TakeFlag("--json");
        context.ExpectPositional(1);
        // ProfileIndexArg gives the index that PrintSummary shows plus one; the store's profiles
        // are read through StartUp.
        const int index = ProfileIndexArg(context.Args[0]);
        Started s = StartUp(context.Paths);
        const TProfile& p = s.Store.Profiles[static_cast<std::size_t>(index)];
        if (json) {
            std::cout << ProfileJson(p).dump(2) << "\n";
        } else {
            PrintSummary(p, index);
        }
        return 0;
    }
    if (sub == "reset") {
        context.ExpectPositional(1);
        // "all" becomes -1, which is passed to both ResetProfiles and SaveProfiles in place of a
        // single index.
        const int index = context.Args[0] == "all" ? -1 : ProfileIndexArg(context.Args[0]);
        Started s = StartUp(context.Paths);
        s.Store.ResetProfiles(index);
        ReportFailure(s.Store.SaveProfiles(index));
        return 0;
    }
    if (sub == "export") {
        context.ExpectPositional(2);
        const int index = ProfileIndexArg(context.Args[0]);
        Started s = StartUp(context.Paths);
        // Export and import act on the store's CurrentProfileIndex, so it is set to the chosen
        // profile first. Export writes only the file, and the profiles are not saved again.
        s.Store.CurrentProfileIndex = index;
        ReportFailure(s.Store.ExportProfile(context.Args[1]));
        return 0;
    }
    if (sub == "import") {
        context.ExpectPositional(2);
        const int index = ProfileIndexArg(context.Args[0]);
        Started s = StartUp(context.Paths);
        s.Store.CurrentProfileIndex = index;
        const std::string& file = context.Args[1];
        const ImportResult imported = s.Store.ImportProfile(file);
        // An unreadable file reports the import's own reason, and any other unsuccessful result
        // gets a generic message. Only a successful import saves the one profile.
        if (imported.State == ImportResult::Status::Unreadable) throw Failure(file + ": " + imported.Reason);
        if (!imported) throw Failure(file + ": not a valid profile file");
        ReportFailure(s.Store.SaveProfiles(index));
        return 0;
    }
    throw UsageError("unknown profile subcommand '" + sub + "'");
}

}  // namespace quelvard::cli
