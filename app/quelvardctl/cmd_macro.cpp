// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include <nlohmann/json.hpp>

#include "cli.h"
#include "core/utf_text.h"
#include "macros/macro_library.h"

namespace quelvard::cli {

// Only "macro list" is accepted. The word "list" is erased before --json is taken, so any extra
// word fails ExpectPositional.
int RunMacro(Context& context) {
    if (context.Args.empty() || context.Args[0] != "list") throw UsageError("macro list [--json]");
    context.Args.erase(context.Args.begin());
    const bool json = context.TakeFlag("--json");
    context.ExpectPositional(0);

    MacroLibrary library(context.Paths.ConfigDir());
    // The library is read from the configuration folder, and its load result goes to ReportFailure
    // before anything is listed.
    ReportFailure(library.LoadMacroLibrary(true));
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        // Names are held as UTF-16 and converted to UTF-8 for both output forms, one per line in
        // text.
        for (const std::u16string& name : library.ListItems()) out.push_back(Utf16ToUtf8(name));
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    for (const std::u16string& name : library.ListItems()) std::cout << Utf16ToUtf8(name) << "\n";
    return 0;
}

}  // namespace quelvard::cli
