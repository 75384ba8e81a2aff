// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl app ...: the profile per application, one handler per subcommand.
#include "cli.h"

namespace quelvard::cli {

int RunApp(Context& context) {
    if (context.Args.empty()) throw UsageError("app needs a subcommand");
    const std::string sub = context.Args.front();
    context.Args.erase(context.Args.begin());
    if (sub == "watch") return RunAppWatch(context);
    return RunAppRules(context, sub);
}

}  // namespace quelvard::cli
