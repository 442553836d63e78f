#pragma once

#include <cstdint>

namespace trov::net {

/// A 64-bit draw of the system's random device, never 0: session keys, link secrets and the
/// secrets of pairs of players, which a sender off the path must not be able to guess. Any thread.
std::uint64_t random_key();

}  // namespace trov::net
