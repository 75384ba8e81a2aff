// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

// The test's own environment, which the child's environment is built from.
extern char** environ;

namespace quelvard::test {

namespace {

// Owns both ends of a pipe and closes whichever are still open on destruction; -1 marks a closed
// end, so CloseEnd can be called twice.
struct Pipe {
    int fd[2] = {-1, -1};
    ~Pipe() {
        for (int f : fd) if (f >= 0) ::close(f);
    }
    void CloseEnd(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

// Keeps each inherited entry whose name has no override, then appends those with a value; a name
// mapped to nullopt is thus dropped. An entry without '=' uses the whole entry as its name.
std::vector<std::string> ChildEnvironment(const ProcessOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!options.Environment.contains(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : options.Environment) {
        if (value) env.push_back(name + "=" + *value);
    }
    return env;
}

// Code stays -1 unless the child exited, and signal stays 0 unless a signal ended it.
ProcessExit ExitOf(int status) {
    ProcessExit exit;
    if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    return exit;
}

// Starts program with args and the environment of options, its standard streams as
// actions set them up (destroyed here); the pid, or -1 after failing the test.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const ProcessOptions& options,
            posix_spawn_file_actions_t& actions) {
    // argv[0] is the program path itself.
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into argStrings and envStrings, which must outlive the posix_spawn call.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = ChildEnvironment(options);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn takes the path as given, without a PATH search, and returns an error number
    // instead of setting errno.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The actions are destroyed on both paths, so callers must not destroy them again.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return -1;
    }
    return pid;
}

}  // namespace

std::vector<std::string> ProcessResult::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    ProcessResult result;
    Pipe in, out, err;
    // O_CLOEXEC keeps the pipes out of the child except where the actions dup2 them onto 0, 1 and
    // 2, since dup2 clears the flag on the copy.
    if (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(out.fd, O_CLOEXEC) != 0 || ::pipe2(err.fd, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    const pid_t pid = Spawn(program, args, options, actions);
    if (pid < 0) return result;
    // The parent drops the child's ends, so reading stdout and stderr sees end of file once the
    // child closes them.
    in.CloseEnd(0);
    out.CloseEnd(1);
    err.CloseEnd(1);

    // A child that stops reading its input must not block the test: its end of the pipe
    // closes when it exits, and the write then fails with EPIPE instead of a signal.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    std::size_t written = 0;
    // With no input the write end closes at once, and the child reads end of file immediately.
    if (options.Input.empty()) in.CloseEnd(1);
    // Runs until both outputs reach end of file; unwritten input does not keep the loop going.
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        // A closed end is -1, and poll ignores negative descriptors.
        pollfd fds[3] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                (i == 0 ? out : err).CloseEnd(0);
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            // Writes may be partial; written is the offset of what the child has not received yet.
            const ssize_t n = ::write(in.fd[1], options.Input.data() + written, options.Input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 && errno != EINTR) in.CloseEnd(1);
            // Closing once all input is written lets the child see the end of its input.
            if (written == options.Input.size()) in.CloseEnd(1);
        }
    }
    // Input still unwritten when both outputs have ended is dropped.
    in.CloseEnd(1);
    ::sigaction(SIGPIPE, &old, nullptr);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports -1.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Standard input is /dev/null, stdout goes to a pipe read by Fill, and stderr stays the test's
// own.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ProcessOptions& options) {
    Pipe out;
    if (::pipe2(out.fd, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    const pid_t pid = Spawn(program, args, options, actions);
    // On failure pid_ and out_ stay -1, and the other methods then do nothing.
    if (pid < 0) return;
    pid_ = pid;
    out_ = out.fd[0];
    // The read end now belongs to out_, so the Pipe destructor closes only the write end, and end
    // of file arrives when the child's copy closes.
    out.fd[0] = -1;
}

ChildProcess::~ChildProcess() {
    // Kills and reaps a child still running, so none outlives the test.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    if (out_ >= 0) ::close(out_);
}

// One poll and at most one read; false on timeout, poll error, end of file or read error. End of
// file or a read error closes out_, so every later call fails at once.
bool ChildProcess::Fill(int timeoutMs) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return false;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(out_, chunk, sizeof chunk)) < 0 && errno == EINTR) {
    }
    if (got <= 0) {
        ::close(out_);
        out_ = -1;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
    std::size_t end;
    // Text without a line ending stays in buffer_ when the output ends, where ReadRest still
    // returns it.
    while ((end = buffer_.find('\n')) == std::string::npos) {
        if (!Fill(timeoutMs)) return std::nullopt;
    }
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
}

std::string ChildProcess::ReadRest(int timeoutMs) {
    // Ends at end of file, or when nothing arrives for timeoutMs.
    while (Fill(timeoutMs)) {
    }
    return std::exchange(buffer_, {});
}

ProcessExit ChildProcess::Wait() {
    // The first reaped result is cached and returned again.
    if (pid_ <= 0 || ended_) return exit_;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    exit_ = ExitOf(status);
    return exit_;
}

bool ChildProcess::IsRunning() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs; any result other than its pid counts as
    // still running.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    exit_ = ExitOf(status);
    return false;
}

void ChildProcess::Signal(int signal) {
    // Nothing is sent once the child is reaped, since its pid may already belong to another
    // process.
    if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

}  // namespace quelvard::test
