#pragma once

#include <cstdint>

namespace trov::net {

/// While on, counts per local port the datagrams this process's sockets send to it and read on
/// it. Loopback delivery may finish a while after the send returns on a busy machine, so code
/// that pumps sockets by hand waits on these counts rather than on time. Off by default; any
/// thread.
void tally_datagrams(bool on);
bool tallying();

/// A new socket on `port`: what was sent to an earlier one there is forgotten.
void tally_bound(std::uint16_t port);
void tally_sent(std::uint16_t port);
void tally_read(std::uint16_t port);

/// Sent to `port` since the tally was switched on and not read there yet.
std::uint64_t tally_unread(std::uint16_t port);

}  // namespace trov::net
