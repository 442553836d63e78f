#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "net/session/links/links.h"
#include "net/socket/address.h"

namespace trov::net {

/// What one subscriber may take of a session: a few seats, for players behind one router, and
/// none for a while after the host removed one of its players. A subscriber is an IPv4 address or
/// an IPv6 /64. This machine's own loopback, where copies of the game on one computer meet, is
/// not limited; nor are clients through the relay server, which all come from its address.
///
/// Owned by admission, which asks it about each hello; the session bars a kicked player's
/// address. Times are the session's clock, in ms. Threads: the owner's only.
class SeatLimits {
public:
    /// Seats one subscriber may hold at once.
    static constexpr std::size_t kMaxSeats = 4;
    /// How long a kicked player's subscriber may not come back.
    static constexpr double kBarTime = 120000;
    /// Bars remembered at once; the oldest goes first.
    static constexpr std::size_t kMaxBars = 64;

    /// Why the newcomer on `conn` may not have a seat at `now`, or nothing.
    std::string refusal(const Conn& conn, const Links& links, double now) const;
    /// Keeps players from `address` out until `now` plus the bar's time.
    void bar(const Address& address, double now);
    void clear() { bars_.clear(); }

private:
    static bool limited(const Conn& conn);
    bool barred(const Address& address, double now) const;

    /// Addresses and the time until which they are kept out, oldest first.
    std::vector<std::pair<Address, double>> bars_;
};

}  // namespace trov::net
