#include "net/session/lobby/seat_limits.h"

#include <algorithm>

namespace trov::net {

bool SeatLimits::limited(const Conn& conn) {
    return conn.link_key == 0 && !is_loopback(conn.addr);
}

bool SeatLimits::barred(const Address& address, double now) const {
    return std::any_of(bars_.begin(), bars_.end(), [&](const auto& bar) {
        return now < bar.second && same_network(bar.first, address);
    });
}

std::string SeatLimits::refusal(const Conn& conn, const Links& links, double now) const {
    if (!limited(conn)) {
        return {};
    }
    if (barred(conn.addr, now)) {
        return "the host removed a player from this address a moment ago; try again later";
    }
    const auto seated = std::count_if(links.all().begin(), links.all().end(), [&](const auto& c) {
        return !c->peer && c->player >= 0 && limited(*c) && same_network(c->addr, conn.addr);
    });
    if (static_cast<std::size_t>(seated) >= kMaxSeats) {
        return "too many players from one address";
    }
    return {};
}

void SeatLimits::bar(const Address& address, double now) {
    std::erase_if(bars_, [now](const auto& bar) { return now >= bar.second; });
    if (bars_.size() >= kMaxBars) {
        bars_.erase(bars_.begin());
    }
    bars_.emplace_back(address, now + kBarTime);
}

}  // namespace trov::net
