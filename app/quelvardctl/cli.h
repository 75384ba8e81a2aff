// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the quelvardctl subcommands.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/configuration.h"
#include "profiles/profile_store.h"

namespace quelvard::cli {

// Wrong command line: exit code 2 with the usage text.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Bad input or a failure: exit code 1 with a one-line message.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Context {
    AppPaths Paths;
    std::vector<std::string> Args;  // the words after the subcommand's name

    // Takes "--name" from Args; true when it was there.
    bool TakeFlag(const std::string& name);
    // Takes "--name VALUE" from Args.
    std::optional<std::string> TakeOption(const std::string& name);
    // The remaining words must be exactly count positional words.
    void ExpectPositional(std::size_t count) const;
};

// What start-up does to the files: ReadConfiguration, then LoadProfiles for all five with
// the start profile current. A profile file that could not be written back is a Failure.
struct Started {
    Configuration Config;
    ProfileStore Store;
};
Started StartUp(const AppPaths& paths);

// Throws Failure with the result's one-line message when something was not written.
void ReportFailure(const SaveResult& result);

// "1".."5" -> 0..4; anything else is a usage error.
int ProfileIndexArg(const std::string& word);

using Handler = std::function<int(Context&)>;
struct Command {
    const char* Name;
    const char* Usage;
    Handler Run;
};

int RunInit(Context& context);
int RunConfig(Context& context);
int RunProfile(Context& context);
int RunMacro(Context& context);
int RunApply(Context& context);
int RunStatus(Context& context);
int RunDevices(Context& context);
int RunDescriptor(Context& context);
int RunApp(Context& context);
int RunAppWatch(Context& context);
// app list|set|remove|on|off (cmd_app_rules.cpp).
int RunAppRules(Context& context, const std::string& subcommand);

}  // namespace quelvard::cli
