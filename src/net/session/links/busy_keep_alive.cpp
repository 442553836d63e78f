#include "net/session/links/busy_keep_alive.h"

namespace trov::net {
namespace {

/// The pump counts as held up once it has been away this long: four of its own keep-alives.
constexpr double kHeldUpAfter = 1000;
/// As often as the pump's own keep-alive goes.
constexpr double kInterval = 250;
/// A pump away for longer is stuck; its links fall silent and the peers' time-out takes over.
constexpr double kLongest = 60000;

}  // namespace

BusyKeepAlive::BusyKeepAlive(UdpSocket& socket) : socket_(socket) {}

double BusyKeepAlive::publish(double now, std::vector<Route>& routes) {
    const std::lock_guard lock(mutex_);
    const double away = spoke_ ? now - published_ : 0;
    routes_.swap(routes);
    published_ = now;
    last_sent_ = now;
    spoke_ = false;
    return away;
}

void BusyKeepAlive::clear() {
    const std::lock_guard lock(mutex_);
    routes_.clear();
    spoke_ = false;
}

int BusyKeepAlive::tick(double now) {
    const std::lock_guard lock(mutex_);
    const double away = now - published_;
    if (routes_.empty() || away < kHeldUpAfter || away > kLongest || now - last_sent_ < kInterval) {
        return 0;
    }
    for (const Route& route : routes_) {
        socket_.send_to(route.to, route.datagram);
    }
    spoke_ = true;
    last_sent_ = now;
    return static_cast<int>(routes_.size());
}

}  // namespace trov::net
