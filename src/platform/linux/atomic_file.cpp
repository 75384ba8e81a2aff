// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/file_kind.h"

namespace quelvard {

// With an empty reason the message ends at the file name, for example "Unable to write to a.txt".
FileWriteError::FileWriteError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Unable to write to " + file.string() + (reason.empty() ? "" : ": " + reason)),
      file_(file),
      reason_(reason) {}

namespace {

// Closes the descriptor when the scope ends unless release() has handed it over; callers release
// it before an explicit close so that close's own error can be checked without closing twice.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() { if (fd_ >= 0) ::close(fd_); }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

// Short writes are continued; on false, errno is still the one left by the failing write.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare name has no parent, so "notes.txt" gives "." and its temporary file goes into the
    // current folder.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The file a chain of symbolic links finally names (target itself when it is no link).
// The last one need not exist: a dangling link is written through as well.
std::filesystem::path ResolveLinks(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    // After 40 links the chain is taken as a loop and reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) throw FileWriteError(target, ec.message());
        // A relative link target is read from the link's own folder: the link "a/b" pointing to
        // "c" leads to "a/c", not to "c" in the current folder.
        path = next.is_absolute() ? next : FolderOf(path) / next;
    }
    throw FileWriteError(target, std::strerror(ELOOP));
}

// A temporary file beside final, created 0600; its path is returned in temp.
int MakeTemporary(const std::filesystem::path& final, std::string& temp) {
    // A hidden name beside the final file, "dir/x.json" giving "dir/.x.json.XXXXXX", whose six X's
    // mkostemp fills in place; staying in the same folder lets rename replace the file within one
    // file system.
    temp = (FolderOf(final) / ("." + final.filename().string() + ".XXXXXX")).string();
    return ::mkostemp(temp.data(), O_CLOEXEC);
}

mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is set to zero and put back at once; with a
    // mask of 022 the mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Fills the temporary file and makes it durable; removes it and throws on failure.
void FillTemporary(FdGuard& fd, const std::string& temp, mode_t mode, std::span<const std::uint8_t> bytes,
                   const std::filesystem::path& target) {
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        throw FileWriteError(target, std::strerror(err));
    };
    if (::fchmod(fd.get(), mode) != 0) fail(errno);
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) fail(errno);
    // The data reaches the disk before the rename, so after a crash the name holds either the old
    // contents or the complete new ones.
    if (::fsync(fd.get()) != 0) fail(errno);
    // close is checked too, since it can report a write that failed late.
    if (::close(fd.release()) != 0) fail(errno);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename is durable once the folder is synced
        ::close(dir);
    }
}

// For a folder where no temporary file can be made: the existing file is overwritten,
// cut to the new length and synced.
void WriteInPlace(const std::filesystem::path& final, const std::filesystem::path& target,
                  std::span<const std::uint8_t> bytes) {
    // O_NONBLOCK keeps a FIFO put in the file's place from blocking the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; the fstat check then refuses anything but a
    // regular file.
    FdGuard fd(::open(final.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) throw FileWriteError(target, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw FileWriteError(target, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw FileWriteError(target, linux_files::NotRegularReason(st.st_mode));
    // Writing first and cutting afterwards leaves no tail of longer old contents; unlike the
    // rename path, a failure midway can leave old and new bytes mixed.
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()) ||
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd.get()) != 0 ||
        ::close(fd.release()) != 0) {
        throw FileWriteError(target, std::strerror(errno));
    }
}

}  // namespace

void ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    // Resolving first keeps a symbolic link a link and replaces the file it names.
    const std::filesystem::path final = ResolveLinks(target);
    struct stat old {};
    const bool exists = ::stat(final.c_str(), &old) == 0;
    // Only a missing file counts as new; any other stat failure ends the write.
    if (!exists && errno != ENOENT) throw FileWriteError(target, std::strerror(errno));
    if (exists && !S_ISREG(old.st_mode)) throw FileWriteError(target, linux_files::NotRegularReason(old.st_mode));
    // Checked here because rename would replace a read-only file whenever its folder is writable.
    if (exists && !linux_files::ModeAllowsWriting(old)) throw FileWriteError(target, "the file is read-only");

    const std::filesystem::path folder = FolderOf(final);
    RemoveStaleTemporaryFiles(folder, {final.filename().string()}, false);
    std::string temp;
    FdGuard fd(MakeTemporary(final, temp));
    if (fd.get() < 0) {
        const int err = errno;
        // Only an existing file can be overwritten in place; a new file in a folder that refuses
        // new files cannot be made at all.
        if (exists && (err == EACCES || err == EPERM)) {
            WriteInPlace(final, target, bytes);
            return;
        }
        throw FileWriteError(target, std::strerror(err));
    }
    // mkostemp creates the file 0600: keep the target's permissions, or give a new file
    // the usual ones of a user file.
    FillTemporary(fd, temp, exists ? (old.st_mode & 07777) : NewFileMode(), bytes, target);
    // On failure the temporary file is removed so no hidden copy stays behind.
    if (::rename(temp.c_str(), final.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileWriteError(target, std::strerror(err));
    }
    // The folder's sync is done as well as it can be; its failure is not reported.
    SyncFolder(folder);
}

void ReplaceFileContents(const std::filesystem::path& target, const std::string& bytes) {
    ReplaceFileContents(target, std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Empty means success, and a folder that already exists counts as success; only the last folder is
// made, not its parents, and 0777 is reduced by the umask.
std::string MakeFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    const int err = errno;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return folder.string() + " is not a folder";
    }
    return "the folder " + folder.string() + " cannot be made: " + std::strerror(err);
}

bool CreateFileIfAbsent(const std::filesystem::path& target, const std::string& bytes) {
    struct stat st {};
    // lstat makes a dangling symbolic link count as taken too, so false is returned without
    // writing.
    if (::lstat(target.c_str(), &st) == 0) return false;
    if (errno != ENOENT) throw FileWriteError(target, std::strerror(errno));
    const std::filesystem::path folder = FolderOf(target);
    RemoveStaleTemporaryFiles(folder, {target.filename().string()}, false);
    std::string temp;
    FdGuard fd(MakeTemporary(target, temp));
    if (fd.get() < 0) throw FileWriteError(target, std::strerror(errno));
    FillTemporary(fd, temp, NewFileMode(),
                  std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  target);
    // Moved in only when the name is free; where the file system cannot do that, a hard
    // link gives the same guarantee.
    int result = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    int err = result == 0 ? 0 : errno;
    // link fails with EEXIST when the name is taken, as RENAME_NOREPLACE does; the temporary name
    // is removed either way, leaving the file only under the target's name.
    if (result != 0 && (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP)) {
        result = ::link(temp.c_str(), target.c_str());
        err = result == 0 ? 0 : errno;
        ::unlink(temp.c_str());
    }
    if (result != 0) {
        ::unlink(temp.c_str());
        // A name taken by someone else between the lstat and the move is reported as false, like a
        // file that already existed.
        if (err == EEXIST) return false;
        throw FileWriteError(target, std::strerror(err));
    }
    SyncFolder(folder);
    return true;
}

}  // namespace quelvard
