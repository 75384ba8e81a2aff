// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/hidraw_device.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/hid_descriptor.h"

namespace quelvard {
namespace {

// The longest report hidraw hands over, plus the report ID byte.
constexpr std::size_t kReadBufferSize = kHidMaxReportBytes + 1;
// Reports handled per readiness notification, so a chattering device cannot starve the
// rest of the loop; the pump calls again while more are waiting.
constexpr int kReportsPerWakeUp = 64;

bool MeansGone(int error) {
    return error == EIO || error == ENODEV || error == EPIPE || error == ECONNRESET ||
           error == EBADF;
}

}  // namespace

HidrawDevice::HidrawDevice(EventPump& pump, int fd, HidDeviceInfo info, HidrawReportFormat format,
                           std::function<void(HidrawDevice&)> onClose)
    : pump_(pump), fd_(fd), info_(std::move(info)), format_(std::move(format)),
      onClose_(std::move(onClose)), buffer_(kReadBufferSize) {
    watch_ = pump_.WatchReadable(fd_, [this] { OnReadable(); });
}

HidrawDevice::~HidrawDevice() {
    *alive_ = false;
    watch_.reset();
    if (fd_ >= 0) ::close(fd_);
    if (onClose_) onClose_(*this);
}

int HidrawDevice::WriteOutputReport(std::span<const std::uint8_t> report) {
    if (fd_ < 0 || report.empty()) return -1;
    for (;;) {
        const ssize_t n = ::write(fd_, report.data(), report.size());
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        if (MeansGone(errno)) {
            // The caller is inside one of its own operations: tell it from the loop.
            pump_.Post([alive = std::weak_ptr<bool>(alive_), this] {
                if (auto a = alive.lock(); a && *a) Gone();
            });
        }
        return -1;
    }
}

void HidrawDevice::MarkGone() { Gone(); }

void HidrawDevice::OnReadable() {
    const std::shared_ptr<bool> alive = alive_;
    for (int i = 0; i < kReportsPerWakeUp && fd_ >= 0; ++i) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            Deliver({buffer_.data(), static_cast<std::size_t>(n)});
            if (!*alive) return;  // the listener closed the device
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // End of file, EIO (hidraw after disconnect), ENODEV, or any other error: the
        // descriptor will never deliver again.
        Gone();
        return;
    }
}

void HidrawDevice::Deliver(std::span<const std::uint8_t> bytes) {
    if (listener_ == nullptr) return;
    std::uint8_t id = 0;
    if (format_.Numbered) {
        id = bytes[0];
        bytes = bytes.subspan(1);
        if (format_.FilterIds && !std::binary_search(format_.Ids.begin(), format_.Ids.end(), id))
            return;
    }
    listener_->OnInputReport(*this, id, bytes);
}

void HidrawDevice::Gone() {
    if (fd_ < 0) return;
    watch_.reset();
    ::close(fd_);
    fd_ = -1;
    if (listener_ != nullptr) listener_->OnUnplug(*this);  // may destroy this object
}

}  // namespace quelvard
