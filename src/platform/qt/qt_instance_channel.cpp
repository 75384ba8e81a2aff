// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_instance_channel.h"
#include "platform/qt/guarded_call.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <memory>

#include "platform/linux/instance_folder.h"
#include "platform/linux/peer_credentials.h"

namespace quelvard {

namespace {

// The pause between connection attempts in SendToRunning, so that the retry loop sleeps rather
// than spins while the lock holder starts up.
constexpr int kRetryPauseMs = 20;
// The bound for each single blocking wait (connect, write, disconnect). A peer that stalls longer
// ends that wait with failure.
constexpr int kIoWaitMs = 1000;

QString ServerName(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

// Compares the peer's uid, read from the connected descriptor, with this process's effective uid.
// When the credentials cannot be read, the peer counts as another user.
bool IsOwnUser(const QLocalSocket& socket) {
    const std::optional<PeerCredentials> peer = PeerCredentialsOf(static_cast<int>(socket.socketDescriptor()));
    return peer && peer->Uid == EffectiveUserId();
}

// Checks the server's owner before writing anything. Returns true only when every byte has left
// the socket buffer. The disconnect that follows marks the end of the message, because the
// receiver decodes what it has read when the connection closes.
bool Deliver(QLocalSocket& socket, const InstanceMessage& message) {
    if (!IsOwnUser(socket)) {
        qWarning("Instance socket served by another user: nothing sent");
        return false;
    }
    const auto bytes = EncodeInstanceMessage(message);
    if (socket.write(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != static_cast<qint64>(bytes.size())) {
        return false;
    }
    // Keeps waiting while bytes remain and each wait succeeds. A timed-out wait ends the loop with
    // bytes left, so written is false.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kIoWaitMs)) {
    }
    const bool written = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kIoWaitMs);
    return written;
}

// Runs the private-folder check inside the member initialiser list, before lock_ is built from a
// path in that folder.
const std::filesystem::path& Checked(const std::filesystem::path& folder) {
    CheckPrivateFolder(folder);
    return folder;
}

}  // namespace

QtInstanceChannel::QtInstanceChannel() : QtInstanceChannel(InstanceFolder()) {}

// folder_ is declared before lock_, so it is already set when LockPath() reads it. The declaration
// order decides this, not the order of this list.
QtInstanceChannel::QtInstanceChannel(const std::filesystem::path& folder)
    : folder_(Checked(folder)), lock_(LockPath()) {}

QtInstanceChannel::~QtInstanceChannel() {
    server_.close();  // removes the socket file
}

bool QtInstanceChannel::TryBecomePrimary() {
    if (!TakeLock()) return false;
    Listen();
    return true;
}

bool QtInstanceChannel::TakeLock() {
    return lock_.TryAcquire();
}

void QtInstanceChannel::Listen() {
    if (!lock_.IsHeld()) throw InstanceChannelError("Instance socket " + SocketPath().string() + ": the lock is not held");
    const QString name = ServerName(SocketPath());
    QLocalServer::removeServer(name);
    // Restricts the socket file to its owner. The uid check in AcceptConnections applies in
    // addition.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name)) {
        throw InstanceChannelError("Instance socket " + SocketPath().string() + ": " +
                                   server_.errorString().toStdString());
    }
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { AcceptConnections(); });
}

void QtInstanceChannel::AcceptConnections() {
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!IsOwnUser(*socket)) {
            qWarning("Instance connection from another user refused");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The message is what the peer sent by the time it closes the connection.
        struct Received {
            QByteArray bytes;
            bool overlong = false;
        };
        // Shared by both handlers, so the buffer and flag live as long as either lambda does.
        auto received = std::make_shared<Received>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
            if (received->overlong) return;
            received->bytes += socket->readAll();
            // Anything longer than kInstanceMessageSize is aborted at once. A message of exactly
            // that size still reaches the decoder, while one byte more drops the connection
            // unread.
            if (received->bytes.size() > static_cast<qsizetype>(kInstanceMessageSize)) {
                received->overlong = true;
                socket->abort();
                socket->deleteLater();
            }
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, received] {
            // deleteLater rather than delete, because this runs inside the socket's own signal.
            socket->deleteLater();
            if (received->overlong) return;
            // Picks up data that arrived together with the disconnect but was never announced
            // through readyRead.
            received->bytes += socket->readAll();
            const auto* data = reinterpret_cast<const std::uint8_t*>(received->bytes.constData());
            const std::optional<InstanceRequest> request =
                DecodeInstanceRequest({data, static_cast<std::size_t>(received->bytes.size())});
            if (!request) return;
            // From the loop, after this socket's handling: the listener may end the process
            // or destroy this channel.
            QMetaObject::invokeMethod(&server_, [this, r = *request] { GuardedCall([&] { Dispatch(r); }); }, Qt::QueuedConnection);
        });
    }
}

void QtInstanceChannel::Dispatch(InstanceRequest request) {
    // Without a listener, requests are dropped. Any request other than Show is taken as an exit
    // request.
    if (listener_ == nullptr) return;
    if (request == InstanceRequest::Show) {
        listener_->OnShowRequested();
    } else {
        listener_->OnExitRequested();
    }
}

std::int64_t QtInstanceChannel::RunningPid() {
    // Pins the holder again when none is pinned or the pinned process no longer holds the lock.
    // Returns 0 when no holder can be pinned.
    if (!running_ || !lock_.IsHeldBy(*running_)) running_ = lock_.PinHolder();
    return running_ ? running_->Pid() : 0;
}

bool QtInstanceChannel::SendToRunning(const InstanceMessage& message) {
    const QString name = ServerName(SocketPath());
    QElapsedTimer clock;
    clock.start();
    // A fresh socket on each attempt. For a holder that is still starting, connection is tried
    // about every 20 ms until it listens or kReachWaitMs has elapsed.
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kIoWaitMs)) return Deliver(socket, message);
        // No server (yet): the holder of the lock may still be starting. Try again for a
        // short while, unless nobody holds the lock any more.
        if (lock_.HolderPid() == 0 || clock.elapsed() >= kReachWaitMs) return false;
        QThread::msleep(kRetryPauseMs);
    }
}

bool QtInstanceChannel::WaitForRunningToEnd(int timeoutMs) {
    if (!running_) {
        // Nothing is pinned and nobody holds the lock, so no instance is running and the wait
        // succeeds at once.
        if (lock_.HolderPid() == 0) return true;
        running_ = lock_.PinHolder();
        if (!running_) return false;  // cannot be watched
    }
    return running_->WaitForExit(timeoutMs);
}

bool QtInstanceChannel::KillRunning() {
    // Kills only a pinned process that still holds the lock, so a process that has since given up
    // the lock is left alone.
    if (!running_ || !lock_.IsHeldBy(*running_)) return false;
    return running_->Kill();
}

}  // namespace quelvard
