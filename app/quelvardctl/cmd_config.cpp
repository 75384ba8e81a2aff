// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include <nlohmann/json.hpp>

#include "cli.h"
#include "core/integer_text.h"

namespace quelvard::cli {

// Only "config show" is accepted. The word "show" is erased before the flag is taken, so any
// further word fails ExpectPositional as a usage error. Both output forms write the same keys in
// the same order: the layout first, then VID, PID and CurrentProfile, then WWW, Online and Help,
// then the language, DPI indicator and battery keys.
int RunConfig(Context& context) {
    if (context.Args.empty() || context.Args[0] != "show") throw UsageError("config show [--json]");
    context.Args.erase(context.Args.begin());
    const bool json = context.TakeFlag("--json");
    context.ExpectPositional(0);

    const Configuration c = ReadConfiguration(context.Paths);
    // Pairs a key with its integer and says whether the text form writes it in hexadecimal; the
    // JSON form always writes the plain number.
    struct IntKey {
        const char* name;
        int value;
        bool hex;
    };
    const IntKey before[] = {{"VID", c.Vid, true}, {"PID", c.Pid, true}, {"CurrentProfile", c.CurrentProfile, false}};
    // The text keys sit between the two integer groups, so iterating before, texts, after in turn
    // gives the output order.
    const std::pair<const char*, std::string> texts[] = {{"WWW", c.Www}, {"Online", c.Online}, {"Help", c.Help}};
    const IntKey after[] = {
        {"Language", c.Language, false},
        {"DPI Indicator", c.DpiIndicator, false},
        {"BatteryMaxVol", c.BatteryMaxVol, false},
        {"BatteryMinVol", c.BatteryMinVol, false},
        {"BatteryDetectPercent", c.BatteryDetectPercent, false},
        {"BatteryValidMin", c.BatteryValidMin, false},
        {"BatteryValidMax", c.BatteryValidMax, false},
        {"BatteryMinLevel", c.BatteryMinLevel, false},
        {"BatteryMaxLevel", c.BatteryMaxLevel, false},
    };
    // Which layout is in force (AppPaths decides it) and its two folders.
    const char* layout = context.Paths.IsPortable() ? "portable" : "installed";
    const std::string writable = context.Paths.WritableDir().string();
    const std::string data = context.Paths.DataDir().string();
    // ordered_json keeps insertion order. Layout is one nested object, and every other key sits at
    // the top level under its name as written, including the space in "DPI Indicator".
    if (json) {
        nlohmann::ordered_json out;
        out["Layout"] = {{"Kind", layout}, {"WritableFolder", writable}, {"DataFolder", data}};
        for (const IntKey& k : before) out[k.name] = k.value;
        for (const auto& [name, value] : texts) out[name] = value;
        for (const IntKey& k : after) out[k.name] = k.value;
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    // The text form gives the three layout lines, then one name=value line per key.
    std::cout << "layout: " << layout << "\nwritable folder: " << writable << "\ndata folder: " << data << "\n";
    for (const IntKey& k : before) std::cout << k.name << "=" << FormatInteger(k.value, k.hex) << "\n";
    for (const auto& [name, value] : texts) std::cout << name << "=" << value << "\n";
    for (const IntKey& k : after) std::cout << k.name << "=" << FormatInteger(k.value, k.hex) << "\n";
    return 0;
}

}  // namespace quelvard::cli
