// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include <algorithm>

namespace quelvard::cli {

// Only the first occurrence is removed. A repeated flag leaves the others, which ExpectPositional
// then rejects as unknown options.
bool Context::TakeFlag(const std::string& name) {
    auto it = std::find(Args.begin(), Args.end(), name);
    if (it == Args.end()) return false;
    Args.erase(it);
    return true;
}

// The word after the name is taken as the value whatever it is, so "--out --force" gives
// "--force".
std::optional<std::string> Context::TakeOption(const std::string& name) {
    auto it = std::find(Args.begin(), Args.end(), name);
    if (it == Args.end()) return std::nullopt;
    if (it + 1 == Args.end()) throw UsageError(name + " needs a value");
    std::string value = *(it + 1);
    Args.erase(it, it + 2);
    return value;
}

void Context::ExpectPositional(std::size_t count) const {
    for (const std::string& a : Args) {
        // Any leftover word starting with "--", including "--" itself, is an unknown option; a
        // single "-" passes as a positional word.
        if (a.size() > 1 && a.rfind("--", 0) == 0) throw UsageError("unknown option " + a);
    }
    if (Args.size() != count) throw UsageError("wrong number of arguments");
}

Started StartUp(const AppPaths& paths) {
    // The configuration comes first because its CurrentProfile sets both the start and current
    // profile indexes before the profiles load.
    Started s{ReadConfiguration(paths), ProfileStore(paths)};
    const int start = s.Config.CurrentProfile;
    s.Store.StartProfileIndex = start;
    s.Store.CurrentProfileIndex = start;
    ReportFailure(s.Store.LoadProfiles(-1));
    return s;
}

void ReportFailure(const SaveResult& result) {
    if (!result.Ok()) throw Failure(result.Message());
}

int ProfileIndexArg(const std::string& word) {
    // "1" gives 0 and "5" gives 4; "0", "6", "05" and the empty word are usage errors.
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '5') return word[0] - '1';
    throw UsageError("profile number must be 1..5, not '" + word + "'");
}

// Takes no arguments and does only StartUp's work on the files.
int RunInit(Context& context) {
    context.ExpectPositional(0);
    StartUp(context.Paths);
    return 0;
}

}  // namespace quelvard::cli
