// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/peer_credentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace quelvard {

std::optional<PeerCredentials> PeerCredentialsOf(int socketFd) {
    ucred cred{};
    socklen_t size = sizeof cred;
    // SO_PEERCRED fills the peer's pid, uid and gid; a failing call or a result of another size
    // gives nullopt.
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) {
        return std::nullopt;
    }
    return PeerCredentials{cred.pid, cred.uid, cred.gid};
}

// Callers compare a peer's Uid with this value.
std::uint32_t EffectiveUserId() {
    return ::geteuid();
}

}  // namespace quelvard
