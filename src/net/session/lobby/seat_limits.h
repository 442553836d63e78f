#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/session/links/links.h"
#include "net/socket/address.h"

namespace trov::net {

/// What one subscriber may take of a session: a few seats, for players behind one router, and
/// none for a while after the host removed one of its players. A subscriber is an IPv4 address or
/// an IPv6 /64: a client's own address, or, for a client through the relay server (whose links all
/// come from the server's address), the address the server saw it join from. This machine's own
/// loopback, where copies of the game on one computer meet directly, is not limited; nor is a
/// client through the relay server without an origin (the server did not say, or saw a copy of
/// the game on this machine).
///
/// Owned by admission, which asks it about each hello and tells it where each relayed player came
/// from; the session bars a kicked player's subscriber. Times are the session's clock, in ms.
/// Threads: the owner's only.
class SeatLimits {
public:
    /// Seats one subscriber may hold at once.
    static constexpr std::size_t kMaxSeats = 4;
    /// How long a kicked player's subscriber may not come back.
    static constexpr double kBarTime = 120000;
    /// Bars remembered at once; the oldest goes first.
    static constexpr std::size_t kMaxBars = 64;

    /// Why the newcomer on `conn` may not have a seat at `now`, or nothing. `origin` is where the
    /// relay server saw a newcomer through it join from.
    std::string refusal(const Conn& conn, const std::optional<Address>& origin, const Links& links,
                        double now) const;
    /// The newcomer on `conn` took a seat; a relayed one counts against `origin` while its link
    /// lasts.
    void seated(const Conn& conn, const std::optional<Address>& origin, const Links& links);
    /// The subscriber a seated player on `conn` counts against; none when it is not limited.
    std::optional<Address> subscriber(const Conn& conn) const;
    /// Keeps players from `address` out until `now` plus the bar's time.
    void bar(const Address& address, double now);
    void clear();

private:
    std::optional<Address> newcomer_subscriber(const Conn& conn,
                                               const std::optional<Address>& origin) const;
    bool barred(const Address& address, double now) const;

    /// Addresses and the time until which they are kept out, oldest first.
    std::vector<std::pair<Address, double>> bars_;
    /// Where the relay server saw each seated relayed player join from, by its link's key.
    std::map<std::uint64_t, Address> origins_;
};

}  // namespace trov::net
