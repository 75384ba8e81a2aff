// SPDX-License-Identifier: GPL-3.0-or-later
// The instance channel between real processes: quelvard_instance_helper starts as the
// application does (see its header), each test in a runtime folder of its own.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_message.h"
#include "platform/linux/instance_lock.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ChildProcess;
using test::TempDir;

std::string Bytes(const InstanceMessage& message) {
    const auto bytes = EncodeInstanceMessage(message);
    return std::string(bytes.begin(), bytes.end());
}

// Connects to the socket at path as a bare client, sends the pieces one write each, ends
// its side and reads until the server has closed the connection, so that the server has
// handled it completely on return. false when it cannot connect.
bool SendRaw(const std::filesystem::path& path, const std::vector<std::string>& pieces) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    for (const std::string& piece : pieces) {
        if (::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) break;  // refused: closed early
    }
    ::shutdown(fd, SHUT_WR);
    char buffer[64];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
    return true;
}

class InstanceProcesses : public ::testing::Test {
protected:
    test::ProcessOptions Options() const { return {{{"XDG_RUNTIME_DIR", runtime_.path().string()}}, {}}; }

    // A running instance that has reported "locked" and "primary"; nullptr (and a
    // failure) when it did not.
    std::unique_ptr<ChildProcess> StartRunning(const std::vector<std::string>& args = {}) {
        auto instance = std::make_unique<ChildProcess>(QUELVARD_INSTANCE_HELPER, args, Options());
        const std::string pid = std::to_string(instance->Pid());
        EXPECT_EQ(instance->ReadLine(), "locked " + pid);
        if (instance->ReadLine() != "primary " + pid) {
            ADD_FAILURE() << "the instance did not start listening";
            return nullptr;
        }
        return instance;
    }

    // A later start with the given application parameters: the lines it printed.
    std::vector<std::string> StartAgain(const std::vector<std::string>& parameters) {
        std::vector<std::string> args{"--"};
        args.insert(args.end(), parameters.begin(), parameters.end());
        const test::ProcessResult r = test::RunProcess(QUELVARD_INSTANCE_HELPER, args, Options());
        EXPECT_EQ(r.code, 0) << r.err;
        return r.Lines();
    }

    std::filesystem::path SocketPath() const { return runtime_ / "quelvard-mouse.socket"; }
    std::filesystem::path LockPath() const { return runtime_ / "quelvard-mouse.lock"; }

    TempDir runtime_;
};

using Lines = std::vector<std::string>;

TEST_F(InstanceProcesses, EveryStartThatIsNotDestroyAsksTheRunningInstanceToShow) {
    auto running = StartRunning();
    ASSERT_TRUE(running);
    const std::vector<std::vector<std::string>> starts{
        {}, {"Hide"}, {"hide"}, {"Hide", "Hide"}, {"Destroy", "now"}, {"destroy"}, {"Destroy "}};
    for (const auto& parameters : starts) {
        SCOPED_TRACE(::testing::PrintToString(parameters));
        EXPECT_EQ(StartAgain(parameters), Lines{"show sent"});
        EXPECT_EQ(running->ReadLine(), "show");
    }
    EXPECT_TRUE(running->IsRunning());
}

TEST_F(InstanceProcesses, TheSocketIsOnlyForItsUser) {
    auto running = StartRunning();
    ASSERT_TRUE(running);
    struct stat st {};
    ASSERT_EQ(::lstat(SocketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
}

TEST_F(InstanceProcesses, WithoutAPrivateRuntimeFolderAPrivateFolderInTheTemporaryDirectoryIsUsed) {
    TempDir temp;
    ASSERT_EQ(::chmod(runtime_.path().c_str(), 0755), 0);
    const test::ProcessOptions shared{{{"XDG_RUNTIME_DIR", runtime_.path().string()}, {"TMPDIR", temp.path().string()}}, {}};
    ChildProcess running(QUELVARD_INSTANCE_HELPER, {}, shared);
    ASSERT_EQ(running.ReadLine(), "locked " + std::to_string(running.Pid()));
    ASSERT_EQ(running.ReadLine(), "primary " + std::to_string(running.Pid()));
    const std::filesystem::path folder = temp / ("quelvard-mouse-" + std::to_string(::geteuid()));
    EXPECT_TRUE(std::filesystem::exists(folder / "quelvard-mouse.socket"));
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    // A start without a runtime directory at all finds it there.
    const test::ProcessOptions unset{{{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", temp.path().string()}}, {}};
    EXPECT_EQ(test::RunProcess(QUELVARD_INSTANCE_HELPER, {}, unset).Lines(), Lines{"show sent"});
    EXPECT_EQ(running.ReadLine(), "show");
}

TEST_F(InstanceProcesses, AnUnsafeInstanceFolderStopsTheStartWithAnError) {
    TempDir temp, elsewhere;
    const std::filesystem::path folder = temp / ("quelvard-mouse-" + std::to_string(::geteuid()));
    std::filesystem::create_directory_symlink(elsewhere.path(), folder);
    const test::ProcessOptions options{{{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", temp.path().string()}}, {}};
    const test::ProcessResult r = test::RunProcess(QUELVARD_INSTANCE_HELPER, {}, options);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(folder.string() + ": it is a symbolic link"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST_F(InstanceProcesses, DestroyEndsTheRunningInstance) {
    auto running = StartRunning();
    ASSERT_TRUE(running);
    EXPECT_EQ(StartAgain({"Destroy"}), Lines{"exited"});
    EXPECT_EQ(running->ReadRest(), "exit\n");
    const test::ProcessExit exit = running->Wait();
    EXPECT_EQ(exit.code, 0);
    EXPECT_EQ(exit.signal, 0);
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));  // it removed its socket
}

TEST_F(InstanceProcesses, DestroyKillsARunningInstanceThatDoesNotEnd) {
    auto running = StartRunning({"--ignore-exit"});
    ASSERT_TRUE(running);
    EXPECT_EQ(StartAgain({"Destroy"}), Lines{"killed"});
    EXPECT_EQ(running->ReadRest(), "exit ignored\n");
    EXPECT_EQ(running->Wait().signal, SIGKILL);
}

TEST_F(InstanceProcesses, DestroyNeverKillsAProcessThatDoesNotHoldTheLock) {
    // The lock file names a process that does not hold the lock (an id left behind and
    // given to another process since): it is not touched, and neither is the holder, whose
    // own id cannot be confirmed.
    auto running = StartRunning({"--ignore-exit"});
    ASSERT_TRUE(running);
    ChildProcess bystander("/bin/sleep", {"60"});
    test::WriteFile(LockPath(), std::to_string(bystander.Pid()) + "\n");
    EXPECT_EQ(StartAgain({"Destroy"}), Lines{"still running"});
    EXPECT_EQ(running->ReadLine(), "exit ignored");
    EXPECT_TRUE(bystander.IsRunning());
    EXPECT_TRUE(running->IsRunning());
}

TEST_F(InstanceProcesses, DestroyWithNothingRunningStartsNothing) {
    EXPECT_EQ(StartAgain({"Destroy"}), Lines{"nothing running"});
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    // Nor does it keep the lock: the next start runs.
    EXPECT_TRUE(StartRunning());
}

TEST_F(InstanceProcesses, AKilledInstanceLeavesNothingThatBlocksTheNextStart) {
    auto killed = StartRunning();
    ASSERT_TRUE(killed);
    killed->Signal(SIGKILL);
    ASSERT_EQ(killed->Wait().signal, SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(SocketPath()));  // left behind
    ASSERT_TRUE(std::filesystem::exists(LockPath()));

    auto next = StartRunning();
    ASSERT_TRUE(next);
    EXPECT_EQ(StartAgain({}), Lines{"show sent"});
    EXPECT_EQ(next->ReadLine(), "show");
}

TEST_F(InstanceProcesses, AStartWhileTheRunningInstanceIsStillStartingReachesItOnceItListens) {
    ChildProcess starting(QUELVARD_INSTANCE_HELPER, {"--listen-delay", "300"}, Options());
    ASSERT_EQ(starting.ReadLine(), "locked " + std::to_string(starting.Pid()));
    EXPECT_EQ(StartAgain({}), Lines{"show sent"});
    EXPECT_EQ(starting.ReadLine(), "primary " + std::to_string(starting.Pid()));
    EXPECT_EQ(starting.ReadLine(), "show");
}

TEST_F(InstanceProcesses, AStartGivesUpOnARunningInstanceThatNeverListens) {
    ChildProcess stuck(QUELVARD_INSTANCE_HELPER, {"--listen-delay", "600000"}, Options());
    ASSERT_EQ(stuck.ReadLine(), "locked " + std::to_string(stuck.Pid()));
    EXPECT_EQ(StartAgain({}), Lines{"unreachable"});
    EXPECT_EQ(StartAgain({"Destroy"}), Lines{"unreachable"});
    EXPECT_TRUE(stuck.IsRunning());  // "Destroy" kills only an instance it has asked to end
}

TEST_F(InstanceProcesses, AnythingButOneWholeMessageIsIgnored) {
    auto running = StartRunning();
    ASSERT_TRUE(running);
    const std::string show = Bytes(MessageFor(InstanceRequest::Show));
    const std::string exit = Bytes(MessageFor(InstanceRequest::Exit));
    const std::vector<std::pair<const char*, std::vector<std::string>>> ignored{
        {"nothing", {}},
        {"number 1136", {Bytes({1136, kInstanceMarkerW, kInstanceMarkerL})}},
        {"number 1135 + 65536", {Bytes({1135 + 65536, kInstanceMarkerW, kInstanceMarkerL})}},
        {"wrong wparam marker", {Bytes({kInstanceShowMessage, kInstanceMarkerW ^ 1, kInstanceMarkerL})}},
        {"wrong lparam marker", {Bytes({kInstanceExitMessage, kInstanceMarkerW, kInstanceMarkerL ^ 0x80000000})}},
        {"markers swapped", {Bytes({kInstanceShowMessage, kInstanceMarkerL, kInstanceMarkerW})}},
        {"eleven bytes", {show.substr(0, 11)}},
        {"thirteen bytes", {show + "\n"}},
        {"two messages", {show, exit}},
        {"text", {"show\n"}},
        {"garbage", {std::string(4096, '\xFF')}},
    };
    for (const auto& [name, pieces] : ignored) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SendRaw(SocketPath(), pieces));
    }
    // One message in two writes is one message.
    EXPECT_TRUE(SendRaw(SocketPath(), {show.substr(0, 5), show.substr(5)}));
    EXPECT_TRUE(SendRaw(SocketPath(), {exit}));
    EXPECT_EQ(running->ReadRest(), "show\nexit\n");
    EXPECT_EQ(running->Wait().code, 0);
}

TEST_F(InstanceProcesses, AConnectionOfAnotherUserIsDroppedUnread) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    auto running = StartRunning();
    ASSERT_TRUE(running);
    // Let the other user reach the socket, so that only the check of the peer stops it.
    ASSERT_EQ(::chmod(runtime_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(SocketPath().c_str(), 0777), 0);
    const std::string show = Bytes(MessageFor(InstanceRequest::Show));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(SendRaw(SocketPath(), {show}) ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not connect";
    EXPECT_TRUE(SendRaw(SocketPath(), {Bytes(MessageFor(InstanceRequest::Exit))}));
    EXPECT_EQ(running->ReadRest(), "exit\n");  // no "show"
}

// Listens on path as the current user, accepts one connection and returns the number of
// bytes it carried (-1 when none came within timeoutMs).
int CountBytesOfOneConnection(const std::filesystem::path& path, int readyFd, int timeoutMs) {
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server, 4) != 0) {
        return -1;
    }
    const char ready = 'r';
    if (::write(readyFd, &ready, 1) != 1) return -1;
    pollfd p{server, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return -1;
    const int peer = ::accept(server, nullptr, nullptr);
    int total = 0;
    char buffer[64];
    for (ssize_t n; (n = ::read(peer, buffer, sizeof buffer)) > 0;) total += static_cast<int>(n);
    return total;
}

TEST_F(InstanceProcesses, ALaterStartSendsNothingToAServerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // The lock is held (by this test), and another user has put a server where the running
    // instance's socket belongs.
    InstanceLock lock(LockPath());
    ASSERT_TRUE(lock.TryAcquire());
    ASSERT_EQ(::chmod(runtime_.path().c_str(), 0777), 0);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
        const int count = CountBytesOfOneConnection(SocketPath(), pipeFds[1], 30000);
        ::_exit(count < 0 ? 254 : count);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << "the other user's server did not start";
    ::close(pipeFds[0]);
    ASSERT_EQ(::chmod(runtime_.path().c_str(), 0700), 0);

    EXPECT_EQ(StartAgain({}), Lines{"unreachable"});
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bytes the other user's server received (254: no connection)";
}

}  // namespace
}  // namespace quelvard
