// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux parts of the single-instance guard: the lock file, the private folder that
// holds it, the reading of /proc/locks and the pinned process that "Destroy" waits for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/instance_channel.h"
#include "platform/linux/flock_holders.h"
#include "platform/linux/instance_folder.h"
#include "platform/linux/instance_lock.h"
#include "platform/linux/pinned_process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

namespace fs = std::filesystem;

// The lock holder writes this process's id in decimal, so expected file contents are built as this
// text plus a newline.
const std::string kOwnPid = std::to_string(::getpid());

// Returns the permission bits of the path itself. lstat does not follow a symbolic link, and the
// mask 07777 keeps the set-id and sticky bits while dropping the file type. When lstat fails, the
// failure is recorded and the zeroed stat gives 0.
mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Each case names a file by device major, minor and inode, and lists the holders expected in table
// order. The table shows the rules: the "->" line (24700) is not a holder, and POSIX and OFDLCK
// lines are ignored. Device numbers are read as hex (0x103 matches "103:0a"), and the inode must
// match whole (10953537 is not 109535370). Several READ holders are all returned, and a pid like
// "x", a garbage line or a cut-short line is skipped.
TEST(FlockHolders, AreTheGrantedFlockLocksOnTheFile) {
    const std::string locks =
        "1: FLOCK  ADVISORY  WRITE 24647 fe:00:10953537 0 EOF\n"
        "1: -> FLOCK  ADVISORY  WRITE 24700 fe:00:10953537 0 EOF\n"
        "2: POSIX  ADVISORY  WRITE 300 fe:00:10953537 0 EOF\n"
        "3: OFDLCK ADVISORY  WRITE -1 fe:00:10953537 0 EOF\n"
        "4: FLOCK  ADVISORY  WRITE 400 fe:01:10953537 0 EOF\n"
        "5: FLOCK  ADVISORY  WRITE 500 103:0a:10953537 0 EOF\n"
        "6: FLOCK  ADVISORY  WRITE 600 fe:00:109535370 0 EOF\n"
        "7: FLOCK  ADVISORY  READ  700 fe:00:42 0 EOF\n"
        "8: FLOCK  ADVISORY  READ  701 fe:00:42 0 EOF\n"
        "9: FLOCK  ADVISORY  WRITE x fe:00:10953537 0 EOF\n"
        "garbage\n"
        "10: FLOCK\n";
    struct Case {
        FileIdentity file;
        std::vector<std::int64_t> holders;
    };
    const std::vector<Case> cases{
        {{0xfe, 0x00, 10953537}, {24647}},
        {{0xfe, 0x01, 10953537}, {400}},
        {{0x103, 0x0a, 10953537}, {500}},
        {{0xfe, 0x00, 109535370}, {600}},
        {{0xfe, 0x00, 42}, {700, 701}},
        {{0xfe, 0x00, 1}, {}},
        {{0x00, 0x2c, 10953537}, {24647, 400, 500}},  // anonymous device: the inode decides
        {{0x00, 0x2c, 42}, {700, 701}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlockHolders(locks, c.file), c.holders) << c.file.DeviceMajor << ":" << c.file.DeviceMinor << ":" << c.file.Inode;
    }
}

// Both objects live in this one process, so the second one's refusal shows that a lock taken
// through one object shuts out another object on the same file. HolderPid is 0 before anyone holds
// the lock.
TEST(InstanceLock, TwoLocksOnOneFileAreTwoInstances) {
    TempDir dir;
    const fs::path file = dir / "instance.lock";
    auto first = std::make_unique<InstanceLock>(file);
    InstanceLock second(file);
    EXPECT_EQ(first->HolderPid(), 0);
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->IsHeld());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.IsHeld());
    // The holder writes its id and a newline, and leaves the file readable and writable by its
    // owner only.
    EXPECT_EQ(ReadFile(file), kOwnPid + "\n");
    EXPECT_EQ(ModeOf(file), 0600u);
    // An object that failed to acquire still reads the id from the file, and finds this process as
    // the lock's holder.
    EXPECT_EQ(second.ReportedPid(), ::getpid());
    EXPECT_EQ(second.HolderPid(), ::getpid());

    first.reset();  // the holder ends: the lock is free at once
    EXPECT_EQ(second.HolderPid(), 0);
    EXPECT_TRUE(second.TryAcquire());
}

// The old text is longer than the new one, so an exact match shows the file is cut down to the new
// text and not overwritten in place.
TEST(InstanceLock, TheHolderReplacesWhatAnEarlierHolderWrote) {
    TempDir dir;
    WriteFile(dir / "instance.lock", "99999999\nleft over from a longer text\n");
    InstanceLock lock(dir / "instance.lock");
    ASSERT_TRUE(lock.TryAcquire());
    EXPECT_EQ(ReadFile(dir / "instance.lock"), kOwnPid + "\n");
}

// Only decimal digits ending in exactly one newline give an id. "123" without a newline, an empty
// file, a sign, zero, any space, a trailing letter and a value too large all read as 0.
TEST(InstanceLock, TheReportedPidIsOneWholeLine) {
    TempDir dir;
    const fs::path file = dir / "instance.lock";
    InstanceLock lock(file);
    const std::vector<std::pair<std::string, std::int64_t>> cases{
        {"123\n", 123}, {"4194304\n", 4194304}, {"123", 0}, {"", 0},      {"\n", 0},
        {"abc\n", 0},   {"-5\n", 0},            {"0\n", 0}, {"12 \n", 0}, {" 12\n", 0},
        {"1x\n", 0},    {"99999999999999999999999\n", 0},
    };
    for (const auto& [text, pid] : cases) {
        WriteFile(file, text);
        EXPECT_EQ(lock.ReportedPid(), pid) << ::testing::PrintToString(text);
    }
}

// Construction itself throws for a folder, a FIFO, a link to a regular file and a dangling link.
// Afterwards the target still holds "keep" and the dangling link's target was not created, so no
// link was followed to write.
TEST(InstanceLock, RefusesWhatIsNotARegularFileOfItsOwn) {
    TempDir dir;
    WriteFile(dir / "target", "keep");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "target", dir / "link");
    fs::create_symlink(dir / "missing", dir / "dangling");
    for (const char* name : {"folder", "fifo", "link", "dangling"}) {
        EXPECT_THROW(InstanceLock(dir / name), InstanceChannelError) << name;
    }
    EXPECT_EQ(ReadFile(dir / "target"), "keep");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // Only root can give a file to another owner, so the check that the file belongs to the
    // current user runs only then.
    if (::geteuid() == 0) {
        WriteFile(dir / "theirs", "");
        ASSERT_EQ(::chown((dir / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_THROW(InstanceLock(dir / "theirs"), InstanceChannelError);
    }
}

// PinHolder yields a process only when the lock is held and the file names the process holding it.
TEST(InstanceLock, TheFileMustNameTheHolderToBePinned) {
    TempDir dir;
    const fs::path file = dir / "instance.lock";
    InstanceLock holder(file);
    InstanceLock other(file);
    EXPECT_FALSE(other.PinHolder());  // nobody holds it
    ASSERT_TRUE(holder.TryAcquire());
    // This process holds the lock and the file names it, so the pinned process is this one.
    std::optional<PinnedProcess> pinned = other.PinHolder();
    ASSERT_TRUE(pinned);
    EXPECT_EQ(pinned->Pid(), ::getpid());
    EXPECT_TRUE(other.IsHeldBy(*pinned));

    // The id of a process that does not hold the lock.
    WriteFile(file, std::to_string(::getppid()) + "\n");
    // The parent runs but does not hold the lock, so pinning fails. IsHeldBy also turns false for
    // this process, which still holds the lock, because the file no longer names it.
    EXPECT_FALSE(other.PinHolder());
    EXPECT_FALSE(other.IsHeldBy(*pinned));
}

// A runtime directory that passes the checks is returned as it is, and nothing is created in the
// temporary directory.
TEST(InstanceFolder, TheRuntimeDirectoryIsUsedWhenItIsPrivate) {
    TempDir runtime, temp;
    EXPECT_EQ(ChooseInstanceFolder(runtime.path().c_str(), temp.path()), runtime.path());
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

// Every runtime value here is refused: unset, empty, relative, open to others (mode 0755) or
// missing. Each one falls back to quelvard-mouse-<euid> in the temporary directory with mode 0700.
// From the second pass on, that folder already exists and is reused.
TEST(InstanceFolder, OtherwiseAPrivateFolderInTheTemporaryDirectory) {
    TempDir runtime, temp;
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0755), 0);
    const std::string wanted = "quelvard-mouse-" + std::to_string(::geteuid());
    const std::string relative = "relative/runtime";
    for (const char* runtimeDir : {static_cast<const char*>(nullptr), "", relative.c_str(), runtime.path().c_str(),
                                   "/nonexistent/runtime"}) {
        SCOPED_TRACE(runtimeDir ? runtimeDir : "(unset)");
        EXPECT_EQ(ChooseInstanceFolder(runtimeDir, temp.path()), temp / wanted);
        EXPECT_EQ(ModeOf(temp / wanted), 0700u);
    }
    // As root, the runtime folder is made private but given to another owner, and it is refused as
    // well.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
        ASSERT_EQ(::chown(runtime.path().c_str(), 65534, 65534), 0);
        EXPECT_EQ(ChooseInstanceFolder(runtime.path().c_str(), temp.path()), temp / wanted);
    }
}

// A umask of 0277 would leave a new folder with only the owner's read bit, so mode 0700 shows the
// mode is set whatever the umask. The old umask is restored at once so that later tests are
// unaffected.
TEST(InstanceFolder, IsCreatedPrivateWhateverTheUmask) {
    TempDir temp;
    const mode_t old = ::umask(0277);
    const fs::path folder = ChooseInstanceFolder(nullptr, temp.path());
    ::umask(old);
    EXPECT_EQ(ModeOf(folder), 0700u);
}

// Each case puts something unsuitable at the expected folder name. The call must throw, leave that
// entry's own mode unchanged, and write nothing into the directory a link points to.
TEST(InstanceFolder, AnUnsafeFolderInTheTemporaryDirectoryIsRefusedAndLeftAlone) {
    const std::string name = "quelvard-mouse-" + std::to_string(::geteuid());
    struct Case {
        const char* what;
        void (*make)(const fs::path& folder, const fs::path& elsewhere);
    };
    const std::vector<Case> cases{
        {"a symbolic link to a private folder",
         [](const fs::path& folder, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, folder); }},
        {"a folder open to others",
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder);
             ::chmod(folder.c_str(), 0755);
         }},
        {"a folder open to its group",
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder);
             ::chmod(folder.c_str(), 0770);
         }},
        {"a file", [](const fs::path& folder, const fs::path&) { WriteFile(folder, ""); }},
        {"a FIFO", [](const fs::path& folder, const fs::path&) { ::mkfifo(folder.c_str(), 0700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp, elsewhere;
        // A fresh pair of directories for each case keeps one case's entry from affecting the
        // next.
        c.make(temp / name, elsewhere.path());
        const mode_t before = ModeOf(temp / name);
        EXPECT_THROW(ChooseInstanceFolder(nullptr, temp.path()), InstanceChannelError);
        EXPECT_EQ(ModeOf(temp / name), before);
        EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    }
    // Only root can make a private folder owned by another user, and that folder is refused too.
    if (::geteuid() == 0) {
        TempDir temp;
        fs::create_directory(temp / name);
        ASSERT_EQ(::chmod((temp / name).c_str(), 0700), 0);
        ASSERT_EQ(::chown((temp / name).c_str(), 65534, 65534), 0);
        EXPECT_THROW(ChooseInstanceFolder(nullptr, temp.path()), InstanceChannelError);
    }
}

// The second call finds the folder made by the first, and returns it without touching its
// contents.
TEST(InstanceFolder, AnExistingPrivateFolderIsReused) {
    TempDir temp;
    const fs::path folder = ChooseInstanceFolder(nullptr, temp.path());
    WriteFile(folder / "instance.lock", "1\n");
    EXPECT_EQ(ChooseInstanceFolder(nullptr, temp.path()), folder);
    EXPECT_EQ(ReadFile(folder / "instance.lock"), "1\n");
}

// A child that runs until its pipe closes.
pid_t StartChild(int (&pipeFds)[2]) {
    // The child closes its copy of the write end, so its read sees end-of-file only once the
    // parent closes fds[1]. Exit code 7 tells this ending apart from a kill.
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[1]);
        char c;
        while (::read(pipeFds[0], &c, 1) > 0) {
        }
        ::_exit(7);
    }
    ::close(pipeFds[0]);
    return pid;
}

TEST(PinnedProcess, WaitsForThatProcessToEnd) {
    int fds[2];
    const pid_t child = StartChild(fds);
    ASSERT_GT(child, 0);
    std::optional<PinnedProcess> process = PinnedProcess::Open(child);
    ASSERT_TRUE(process);
    // A zero timeout checks without waiting, and gives false while the child still runs.
    EXPECT_FALSE(process->WaitForExit(0));
    ::close(fds[1]);
    EXPECT_TRUE(process->WaitForExit(30000));  // ended, not yet reaped: still that process
    int status = 0;
    // Reaping with waitpid confirms that the child ended on its own with code 7.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
    EXPECT_FALSE(process->Kill());  // reaped: its id may be another process's now
}

TEST(PinnedProcess, KillEndsIt) {
    int fds[2];
    const pid_t child = StartChild(fds);
    ASSERT_GT(child, 0);
    std::optional<PinnedProcess> process = PinnedProcess::Open(child);
    ASSERT_TRUE(process);
    // Kill must end the still-running child, and the wait status shows SIGKILL rather than exit
    // code 7.
    EXPECT_TRUE(process->Kill());
    EXPECT_TRUE(process->WaitForExit(30000));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ::close(fds[1]);
    EXPECT_FALSE(PinnedProcess::Open(child));  // gone
    // An id of 0 is refused as well.
    EXPECT_FALSE(PinnedProcess::Open(0));
}

}  // namespace
}  // namespace quelvard
