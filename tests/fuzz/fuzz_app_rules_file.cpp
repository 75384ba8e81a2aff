// SPDX-License-Identifier: GPL-3.0-or-later
// The application rules' file as a user may have edited it, in any bytes: reading must
// never crash, an unchanged document writes back what it read, and after a change the
// written text reads back as exactly the rules and the setting in memory.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app_rules/app_rules_file.h"

namespace {

bool SameRules(const quelvard::AppRules& a, const quelvard::AppRules& b) {
    if (a.Switching != b.Switching || a.Rules().size() != b.Rules().size()) return false;
    for (std::size_t i = 0; i < a.Rules().size(); ++i) {
        if (a.Rules()[i].AppId != b.Rules()[i].AppId || a.Rules()[i].ProfileIndex != b.Rules()[i].ProfileIndex) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    quelvard::AppRulesFile file = quelvard::AppRulesFile::Parse("fuzz.conf", text);
    if (!text.empty() && file.Text() != (text.back() == '\n' ? text : text + "\n")) std::abort();
    // Change what the file holds: its first rule's id in upper case, a new id, the setting.
    if (!file.Rules().Rules().empty()) {
        const quelvard::AppRule first = file.Rules().Rules().front();
        std::string upper = first.AppId;
        for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        if (upper.size() <= quelvard::kAppIdLimit) {  // a longer id is read, but never set
            static_cast<void>(file.SetRule(upper, (first.ProfileIndex + 1) % quelvard::kAppRuleProfileCount));
        }
        if (file.Rules().Rules().size() > 1) static_cast<void>(file.RemoveRule(file.Rules().Rules()[1].AppId));
    }
    static_cast<void>(file.SetRule("fuzz \\ id ", 2));
    static_cast<void>(file.SetSwitching(!file.Rules().Switching));
    const quelvard::AppRulesFile again = quelvard::AppRulesFile::Parse("fuzz.conf", file.Text());
    if (!SameRules(again.Rules(), file.Rules())) std::abort();
    return 0;
}
