// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl app list|set|remove|on|off: the rules of a profile per application in
// config/app-profiles.conf. Each command that reads the file says each line it did not
// take on stderr, as "FILE:LINE: reason"; a file that could not be read is a failure and
// is never replaced.
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app_rules/app_rules_file.h"
#include "cli.h"

namespace quelvard::cli {
namespace {

AppRulesFile ReadRules(const AppPaths& paths) {
    AppRulesFile file = AppRulesFile::Read(paths.AppProfilesFile());
    if (!file.Readable()) throw Failure(file.UnreadableMessage());
    for (const std::string& message : file.ProblemMessages()) std::cerr << "quelvardctl: " << message << "\n";
    return file;
}

int List(Context& context) {
    const bool json = context.TakeFlag("--json");
    context.ExpectPositional(0);
    const AppRulesFile file = ReadRules(context.Paths);
    const AppRules& rules = file.Rules();
    if (json) {
        nlohmann::ordered_json out;
        out["File"] = file.Path().string();
        out["Switching"] = rules.Switching;
        out["Rules"] = nlohmann::ordered_json::array();
        for (const AppRule& rule : rules.Rules()) {
            out["Rules"].push_back({{"AppId", rule.AppId}, {"Profile", rule.ProfileIndex + 1}});
        }
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    std::cout << "switching: " << (rules.Switching ? "on" : "off") << "\n";
    // A rule as the file writes it, so that an id with spaces or control characters shows
    // where it starts and ends.
    for (const AppRule& rule : rules.Rules()) std::cout << FormatAppRuleLine(rule) << "\n";
    return 0;
}

// The positional words of set and remove: an id may look like an option.
void ExpectWords(const Context& context, std::size_t count, const char* usage) {
    if (context.Args.size() != count) throw UsageError(usage);
}

int Set(Context& context) {
    ExpectWords(context, 2, "app set APP-ID N");
    const int index = ProfileIndexArg(context.Args[1]);
    AppRulesFile file = ReadRules(context.Paths);
    try {
        if (!file.SetRule(context.Args[0], index)) return 0;
    } catch (const std::invalid_argument& e) {
        throw Failure(e.what());
    }
    file.Write();
    return 0;
}

int Remove(Context& context) {
    ExpectWords(context, 1, "app remove APP-ID");
    AppRulesFile file = ReadRules(context.Paths);
    if (!file.RemoveRule(context.Args[0])) {
        throw Failure(file.Path().string() + ": no rule for \"" + context.Args[0] + "\"");
    }
    file.Write();
    return 0;
}

int Switch(Context& context, bool on) {
    context.ExpectPositional(0);
    AppRulesFile file = ReadRules(context.Paths);
    if (file.SetSwitching(on)) file.Write();
    return 0;
}

}  // namespace

int RunAppRules(Context& context, const std::string& subcommand) {
    if (subcommand == "list") return List(context);
    if (subcommand == "set") return Set(context);
    if (subcommand == "remove") return Remove(context);
    if (subcommand == "on") return Switch(context, true);
    if (subcommand == "off") return Switch(context, false);
    throw UsageError("unknown app subcommand '" + subcommand + "'");
}

}  // namespace quelvard::cli
