// SPDX-License-Identifier: GPL-3.0-or-later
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

// How a child process ended.
struct ProcessExit {
    int code = -1;   // the exit code, or -1 when it did not exit normally
    int signal = 0;  // the signal that ended it, or 0
};

// A program of the build running beside the test (a server, an instance that must be
// there while the test does something else). Its output is read line by line as it comes;
// its standard error goes to the test's. Options.Input is not used: standard input is
// empty. A child still running at destruction is killed and reaped.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const ProcessOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return pid_; }

    // The next line of standard output (without its line ending); nullopt when the output
    // ends first, or nothing comes for timeoutMs (a safety net against a hung child, not a
    // measure: keep it far above what the child needs).
    std::optional<std::string> ReadLine(int timeoutMs = 30000);
    // All the output still to come, until the child closes it.
    std::string ReadRest(int timeoutMs = 30000);

    // Waits for the child to end (once ended, the same result again).
    ProcessExit Wait();
    // Whether the child still runs (it is not reaped when it does).
    bool IsRunning();
    void Signal(int signal);

private:
    bool Fill(int timeoutMs);

    int pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool ended_ = false;
    ProcessExit exit_;
};

}  // namespace quelvard::test
