/*
 * Decides whether a newcomer may have a seat, by the address it counts against. A refusal looks
 * first at the bars still running, then counts the seated links of the same network, working out
 * each link's address afresh. Only links with a key need memory: seated() records their origin,
 * and without that call they count against nobody.
 */
#include "net/session/lobby/seat_limits.h"

#include <algorithm>

namespace trov::net {

std::optional<Address> SeatLimits::newcomer_subscriber(const Conn& conn,
                                                       const std::optional<Address>& origin) const {
    if (conn.link_key != 0) {
        return origin;
    }
    if (is_loopback(conn.addr)) {
        return std::nullopt;
    }
    return conn.addr;
}

std::optional<Address> SeatLimits::subscriber(const Conn& conn) const {
    if (conn.link_key == 0) {
        return newcomer_subscriber(conn, std::nullopt);
    }
    const auto found = origins_.find(conn.link_key);
    if (found == origins_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SeatLimits::barred(const Address& address, double now) const {
    return std::any_of(bars_.begin(), bars_.end(), [&](const auto& bar) {
        return now < bar.second && same_network(bar.first, address);
    });
}

std::string SeatLimits::refusal(const Conn& conn, const std::optional<Address>& origin,
                                const Links& links, double now) const {
    const std::optional<Address> newcomer = newcomer_subscriber(conn, origin);
    // No address to count against means that neither the bars nor the seat count apply.
    if (!newcomer) {
        return {};
    }
    if (barred(*newcomer, now)) {
        return "the host removed a player from this address a moment ago; try again later";
    }
    const auto seated = std::count_if(links.all().begin(), links.all().end(), [&](const auto& c) {
        // Peer links and links without a player yet hold no seat.
        if (c->peer || c->player < 0) {
            return false;
        }
        const std::optional<Address> other = subscriber(*c);
        return other && same_network(*other, *newcomer);
    });
    // The newcomer is not in the count: with three seated a fourth gets in, with four a fifth is
    // refused.
    if (static_cast<std::size_t>(seated) >= kMaxSeats) {
        return "too many players from one address";
    }
    return {};
}

void SeatLimits::seated(const Conn& conn, const std::optional<Address>& origin,
                        const Links& links) {
    // The keys of relayed players who have gone are forgotten here, so the map never holds more
    // than the session's links.
    std::erase_if(origins_, [&](const auto& entry) { return !links.conn_for_key(entry.first); });
    if (conn.link_key != 0 && origin) {
        origins_[conn.link_key] = *origin;
    }
}

void SeatLimits::bar(const Address& address, double now) {
    std::erase_if(bars_, [now](const auto& bar) { return now >= bar.second; });
    // Every bar lasts equally long, so while the clock runs forward the front entry is the one
    // nearest its end.
    if (bars_.size() >= kMaxBars) {
        bars_.erase(bars_.begin());
    }
    bars_.emplace_back(address, now + kBarTime);
}

void SeatLimits::clear() {
    bars_.clear();
    origins_.clear();
}

}  // namespace trov::net
