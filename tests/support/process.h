#pragma once
// Runs a program of the build as a child process and collects what it printed. The
// arguments are passed as a list straight to the program (no shell, no quoting), the
// environment is the test's own with the given changes, and standard input is a text or
// nothing.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quelvard::test {

struct ProcessResult {
    int code = -1;  // the exit code, or -1 when the program did not exit normally
    std::string out;
    std::string err;

    // stdout split into lines (without their line endings).
    std::vector<std::string> Lines() const;
};

struct ProcessOptions {
    // Variables to set (a value) or to remove (nullopt) in the child's environment.
    std::map<std::string, std::optional<std::string>> Environment;
    std::string Input;  // written to the child's standard input, which then ends
};

// Runs program with args; fails the test (and returns code -1) when it cannot be started.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

}  // namespace quelvard::test
