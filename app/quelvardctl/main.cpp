// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl: the configurator's files from the command line (profiles as diffable text,
// automation). Exit codes: 0 done, 1 bad input or a failure (one line on stderr), 2 usage.

#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

namespace {

using quelvard::cli::Command;

// Each entry is matched by exact Name against the first word after the global options. Its Usage
// string is printed in the help, in table order, and Run gets the Context.
const Command kCommands[] = {
    {"init", "init", quelvard::cli::RunInit},
    {"config", "config show [--json]", quelvard::cli::RunConfig},
    {"profile",
     "profile show N [--json] | profile reset N|all | profile export N FILE | "
     "profile import N FILE",
     quelvard::cli::RunProfile},
    {"macro", "macro list [--json]", quelvard::cli::RunMacro},
    {"apply", "apply [--device hidraw|virtual] [--trace]", quelvard::cli::RunApply},
    {"status", "status [--device hidraw|virtual] [--watch SECONDS]", quelvard::cli::RunStatus},
    {"devices", "devices [--json]", quelvard::cli::RunDevices},
    {"descriptor", "descriptor FILE|- [--json]", quelvard::cli::RunDescriptor},
    {"app", "app list [--json] | app set APP-ID N | app remove APP-ID | app on|off | app watch",
     quelvard::cli::RunApp},
};

void PrintUsage(std::ostream& out) {
    out << "usage: quelvardctl [--dir DIR] COMMAND ...\n"
           "  --dir DIR   work on the portable application directory DIR\n"
           "              (default: the directory the application itself uses)\n"
           "commands:\n";
    for (const Command& c : kCommands) out << "  " << c.Usage << "\n";
    out << "  N counts profiles as the user does: 1..5\n";
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is left out, so args holds only the words the user typed.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        std::optional<quelvard::AppPaths> paths;
        std::size_t i = 0;
        // Global options are consumed until the first other word, and i is left on the command
        // name. For "--dir D profile show 2", paths is set and i stops at 2, on "profile".
        for (; i < args.size(); ++i) {
            if (args[i] == "--dir") {
                // A trailing "--dir" with nothing after it is a usage error, so the exit code is
                // 2.
                if (i + 1 >= args.size()) throw quelvard::cli::UsageError("--dir needs a value");
                // When --dir is given more than once, the last one is used, because paths is
                // simply reassigned.
                paths = quelvard::AppPaths::Portable(args[++i]);
            } else if (args[i] == "--help" || args[i] == "-h") {
                // Help before the command word prints to stdout and exits 0, even if a command
                // follows it.
                PrintUsage(std::cout);
                return 0;
            } else {
                // Options after the command word are left for the command itself to read.
                break;
            }
        }
        // No arguments at all, or only "--dir D", ends here with exit code 2.
        if (i >= args.size()) throw quelvard::cli::UsageError("no command");
        const std::string name = args[i];
        for (const Command& c : kCommands) {
            if (name != c.Name) continue;
            // Without --dir, the process's own paths are used. The command sees only the words
            // after its name, so "profile show 2" passes {"show", "2"}.
            quelvard::cli::Context context{paths ? *paths : quelvard::AppPaths::ForThisProcess(),
                                           std::vector<std::string>(args.begin() + static_cast<long>(i) + 1,
                                                                    args.end())};
            // The command's return value becomes the process exit code.
            return c.Run(context);
        }
        throw quelvard::cli::UsageError("unknown command '" + name + "'");
    } catch (const quelvard::cli::UsageError& e) {
        std::cerr << "quelvardctl: " << e.what() << "\n";
        PrintUsage(std::cerr);
        return 2;
    } catch (const std::exception& e) {
        // Any other failure gives one line on stderr and exit code 1, with no usage text.
        std::cerr << "quelvardctl: " << e.what() << "\n";
        return 1;
    }
}
