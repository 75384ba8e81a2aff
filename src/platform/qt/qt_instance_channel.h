// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instance channel of the application: the lock file (linux/instance_lock.h) and a
// local socket of the running instance, both in the user's private instance folder. The
// socket is user-only and a connection from a process of another user is dropped unread;
// a later start talks only to a server of its own user. The running instance reads each
// connection to its end: exactly one message is acted on, anything else is ignored.
// Everything runs on the thread of the event loop: no threads, no timers. Needs a
// QCoreApplication.

#include <QLocalServer>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/instance_channel.h"
#include "platform/linux/instance_lock.h"
#include "platform/linux/pinned_process.h"

namespace quelvard {

class QtInstanceChannel final : public InstanceChannel {
public:
    // How long a later start keeps trying to reach a running instance that holds the lock
    // but does not listen yet (it is still starting): beyond that the start goes on as a
    // normal instance.
    static constexpr int kReachWaitMs = 1000;

    // In InstanceFolder(). Throws InstanceChannelError.
    QtInstanceChannel();
    // In folder (which must be private). Throws InstanceChannelError.
    explicit QtInstanceChannel(const std::filesystem::path& folder);
    ~QtInstanceChannel() override;
    QtInstanceChannel(const QtInstanceChannel&) = delete;
    QtInstanceChannel& operator=(const QtInstanceChannel&) = delete;

    // TakeLock, then Listen when it was taken.
    bool TryBecomePrimary() override;
    // The two steps of TryBecomePrimary, for a start that has work in between. Listen
    // replaces a socket file left by an instance that ended without removing it (safe
    // only while the lock is held, which it requires).
    bool TakeLock();
    void Listen();

    void SetListener(InstanceChannelListener* listener) override { listener_ = listener; }
    std::int64_t RunningPid() override;
    bool SendToRunning(const InstanceMessage& message) override;
    bool WaitForRunningToEnd(int timeoutMs) override;
    bool KillRunning() override;

    std::filesystem::path SocketPath() const { return folder_ / "quelvard-mouse.socket"; }
    std::filesystem::path LockPath() const { return folder_ / "quelvard-mouse.lock"; }

private:
    void AcceptConnections();
    void Dispatch(InstanceRequest request);

    std::filesystem::path folder_;
    InstanceLock lock_;       // released after the server has closed (declared first)
    QLocalServer server_;
    InstanceChannelListener* listener_ = nullptr;
    std::optional<PinnedProcess> running_;
};

}  // namespace quelvard
