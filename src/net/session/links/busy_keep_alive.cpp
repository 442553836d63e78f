/*
 * Sends keep-alives from a second thread while the pump is away. publish hands over the routes and
 * restarts the clocks, tick sends on every route when one is due and notes the gaps, and the next
 * publish reports and resets them. One mutex covers the routes, the times and the packet buffers.
 */
#include "net/session/links/busy_keep_alive.h"

#include <algorithm>

#include "net/session/links/peer_packet.h"

namespace trov::net {
namespace {

/// As often as the pump's own keep-alive goes.
constexpr double kInterval = 250;
/// A pump away for longer is stuck; its links fall silent and the peers' time-out takes over.
constexpr double kLongest = 60000;

}  // namespace

BusyKeepAlive::BusyKeepAlive(UdpSocket& socket) : socket_(socket) {}

BusyKeepAlive::Stall BusyKeepAlive::publish(double now, std::vector<Route>& routes) {
    const std::lock_guard lock(mutex_);
    Stall stall;
    if (spoke_) {
        stall.away = now - published_;
        // The gap still open counts too. With publishes at 0 and 1300 and ticks sending at 1000
        // and 1250, away is 1300 and silent is 1000, the wait before the first send.
        stall.silent = std::max(longest_gap_, now - last_sent_);
    }
    routes_.swap(routes);
    published_ = now;
    last_sent_ = now;
    longest_gap_ = 0;
    spoke_ = false;
    return stall;
}

void BusyKeepAlive::clear() {
    const std::lock_guard lock(mutex_);
    routes_.clear();
    longest_gap_ = 0;
    spoke_ = false;
}

int BusyKeepAlive::tick(double now) {
    const std::lock_guard lock(mutex_);
    const double away = now - published_;
    if (routes_.empty() || away < kHeldUpAfter || away > kLongest || now - last_sent_ < kInterval) {
        return 0;
    }
    for (const Route& route : routes_) {
        send(route);
    }
    longest_gap_ = std::max(longest_gap_, now - last_sent_);
    spoke_ = true;
    last_sent_ = now;
    return static_cast<int>(routes_.size());
}

void BusyKeepAlive::send(const Route& route) {
    body_.buf.clear();
    body_.u16_(route.ack);
    body_.u8_(0);
    body_.u8_(0);
    start_sealed(packet_);
    route.sealer->seal(packet_, body_.view());
    // A link key of 0 marks a direct link, whose sealed packet goes out unwrapped.
    if (route.link_key == 0) {
        socket_.send_to(route.to, packet_.view());
        return;
    }
    wrap_for_relay(route.link_key, packet_.view(), wrapped_);
    socket_.send_to(route.to, wrapped_.view());
}

}  // namespace trov::net
