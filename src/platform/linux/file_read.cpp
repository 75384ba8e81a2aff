// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/file_kind.h"

namespace quelvard {

namespace {

FileRead Failure(FileRead::Status state, std::string reason) {
    FileRead r;
    r.State = state;
    r.Reason = std::move(reason);
    return r;
}

// read() that retries after a signal; -1 with errno on failure.
ssize_t ReadSome(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer. It changes nothing for the
    // regular files that are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return Failure(FileRead::Status::Missing, std::strerror(err));
        return Failure(FileRead::Status::Failed, std::strerror(err));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Failure(FileRead::Status::Failed, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) {
        return Failure(FileRead::Status::NotRegular, linux_files::NotRegularReason(st.st_mode));
    }
    FileRead r;
    r.State = FileRead::Status::Read;
    // The size is a hint only (the file may change while it is read): the buffer grows as
    // bytes come, never beyond the limit; one byte more than the size sees the end at once.
    const std::size_t hint = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 0;
    std::size_t have = 0;
    while (have < maxBytes) {
        const std::size_t room = std::min(maxBytes, std::max({have * 2, hint, std::size_t{4096}}));
        r.Bytes.resize(room);
        const ssize_t n = ReadSome(fd, r.Bytes.data() + have, room - have);
        if (n < 0) return Failure(FileRead::Status::Failed, std::strerror(errno));
        if (n == 0) {
            r.Bytes.resize(have);
            r.Complete = true;
            return r;
        }
        have += static_cast<std::size_t>(n);
    }
    r.Bytes.resize(have);
    char extra;
    const ssize_t n = ReadSome(fd, &extra, 1);
    if (n < 0) return Failure(FileRead::Status::Failed, std::strerror(errno));
    r.Complete = n == 0;
    return r;
}

}  // namespace quelvard
