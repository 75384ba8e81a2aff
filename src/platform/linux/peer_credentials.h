// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who is at the other end of a connected local socket, as the kernel recorded it when the
// connection (or, for a client, the server's listen) was made.

#include <cstdint>
#include <optional>

namespace quelvard {

struct PeerCredentials {
    std::int64_t Pid = 0;
    std::uint32_t Uid = 0;
    std::uint32_t Gid = 0;
};

// nullopt when fd is not a connected local socket.
std::optional<PeerCredentials> PeerCredentialsOf(int socketFd);

// The effective user id of this process: the one a peer must have.
std::uint32_t EffectiveUserId();

}  // namespace quelvard
