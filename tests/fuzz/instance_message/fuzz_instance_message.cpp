// SPDX-License-Identifier: GPL-3.0-or-later
// What a connection to the running instance carries can be anything: it is a request only
// when it is exactly the bytes of that request's message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/instance_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto request = quelvard::DecodeInstanceRequest(bytes);
    if (!request) return 0;
    const auto wire = quelvard::EncodeInstanceMessage(quelvard::MessageFor(*request));
    if (!std::equal(bytes.begin(), bytes.end(), wire.begin(), wire.end())) std::abort();
    return 0;
}
