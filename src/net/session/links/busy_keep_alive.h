#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/links/link_seal.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"

namespace trov::net {

/// Keeps a session's links alive while the thread that pumps it is held up. Loading a race, or a
/// first frame that compiles its shaders, can keep that thread from the pump for seconds, and on a
/// busy machine for longer than the peers wait before they drop a silent link. Once the pump has
/// been away for a second, the receive thread sends in its place, every 250 ms, the empty packet
/// the pump would send as its keep-alive, with the acknowledgement it last sent on each link,
/// sealed under the link's key with the link's next packet number. That packet carries nothing
/// new, so the links' state stays the pump's alone. After a minute it stops: a pump held up that
/// long is stuck, and the peers may drop this machine as gone. A stop of the whole process holds
/// up the receive thread too; the pump is then told how long nothing went out.
///
/// Threads: `publish` and `clear` belong to the pump's thread, `tick` to the receive thread. The
/// socket outlives the object.
class BusyKeepAlive {
public:
    /// Where one link's keep-alive goes (wrapped under `link_key` for the relay server when the
    /// link passes through it), its seal, and the acknowledgement it carries.
    struct Route {
        Address to;
        std::uint64_t link_key = 0;
        std::shared_ptr<SendSeal> sealer;
        std::uint16_t ack = 0;
    };
    /// How long the pump was away, and the longest time in that while in which nothing went out
    /// on the links; both 0 unless the receive thread spoke for the pump meanwhile.
    struct Stall {
        double away = 0;
        double silent = 0;
    };
    /// The pump counts as held up once it has been away this long: four of its own keep-alives.
    static constexpr double kHeldUpAfter = 1000;

    explicit BusyKeepAlive(UdpSocket& socket);

    /// The pump has just flushed every link at `now`; these are the links' keep-alives as of then.
    /// They are taken in exchange for the ones published before, which `routes` then holds for
    /// the pump to write over. Gives the stall since the last publish, in milliseconds.
    Stall publish(double now, std::vector<Route>& routes);
    /// No links any more: nothing is sent until the next `publish`.
    void clear();
    /// Sends for a held-up pump when a keep-alive is due; the number of datagrams sent.
    int tick(double now);

private:
    UdpSocket& socket_;
    std::mutex mutex_;
    /// Sends one route's keep-alive.
    void send(const Route& route);

    std::vector<Route> routes_;
    double published_ = 0;
    double last_sent_ = 0;
    /// The longest gap between two sends since the last publish.
    double longest_gap_ = 0;
    bool spoke_ = false;
    // The keep-alive as it is made: body, sealed packet, wrapped for the relay server.
    Writer body_;
    Writer packet_;
    Writer wrapped_;
};

}  // namespace trov::net
