// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quelvard {

namespace {

// Owns the descriptor that OpenAppendFile opened and closes it when destroyed; copying is deleted
// so that it is closed only once.
class FdAppendFile final : public AppendFile {
public:
    FdAppendFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FdAppendFile() override { ::close(fd_); }
    FdAppendFile(const FdAppendFile&) = delete;
    FdAppendFile& operator=(const FdAppendFile&) = delete;

    // Empty on success, otherwise the path and the reason. The newline is added here so each call
    // writes one whole line, short writes are continued from where they stopped and a write
    // interrupted by a signal is retried.
    std::string AppendLine(std::string_view line) override {
        std::string text(line);
        text += '\n';
        std::string_view rest = text;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd_, rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return path_ + ": " + std::strerror(errno);
            // A write that makes no progress would otherwise be retried forever.
            if (n == 0) return path_ + ": nothing written";
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        return {};
    }

private:
    int fd_;
    std::string path_;
};

AppendFileResult Refuse(const std::string& path, const std::string& reason) { return {nullptr, path + ": " + reason}; }

}  // namespace

AppendFileResult OpenAppendFile(const std::string& path) {
    if (path.empty()) return {nullptr, "no file name given"};
    // Non-blocking, so that a FIFO without a reader fails at once instead of waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        // errno is saved first because the stat call below may overwrite it.
        const int error = errno;
        struct stat st {};
        // A FIFO without a reader makes the non-blocking open fail with a reason that does not say
        // so; stat tells what the name is.
        if (::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) return Refuse(path, "is a FIFO, not a file");
        if (error == EISDIR) return Refuse(path, "is a folder, not a file");
        return Refuse(path, std::strerror(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return Refuse(path, std::strerror(error));
    }
    // A FIFO that does have a reader opens without error, so it is caught here as well.
    if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        ::close(fd);
        return Refuse(path, S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is a FIFO, not a file");
    }
    // Writes to the file (or to a terminal or device named instead) may block as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return Refuse(path, std::strerror(error));
    }
    return {std::make_unique<FdAppendFile>(fd, path), {}};
}

}  // namespace quelvard
