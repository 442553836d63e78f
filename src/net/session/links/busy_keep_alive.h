#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"

namespace trov::net {

/// Keeps a session's links alive while the thread that pumps it is held up. Loading a race, or a
/// first frame that compiles its shaders, can keep that thread from the pump for seconds, and on a
/// busy machine for longer than the peers wait before they drop a silent link. Once the pump has
/// been away for a second, the receive thread sends in its place, every 250 ms, the empty packet
/// the pump would send as its keep-alive, with the acknowledgement it last sent on each link. That
/// packet carries nothing new, so the links' state stays the pump's alone. After a minute it stops:
/// a pump held up that long is stuck, and the peers may drop this machine as gone.
///
/// Threads: `publish` and `clear` belong to the pump's thread, `tick` to the receive thread. The
/// socket outlives the object.
class BusyKeepAlive {
public:
    /// Where one link's keep-alive goes, and the datagram as it travels (wrapped for the relay
    /// server when the link passes through it).
    struct Route {
        Address to;
        Bytes datagram;
    };

    explicit BusyKeepAlive(UdpSocket& socket);

    /// The pump has just flushed every link at `now`; these are the links' keep-alives as of then.
    /// They are taken in exchange for the ones published before, which `routes` then holds for
    /// the pump to write over. Gives how long the pump was away, in milliseconds, when the receive
    /// thread spoke for it meanwhile; else 0.
    double publish(double now, std::vector<Route>& routes);
    /// No links any more: nothing is sent until the next `publish`.
    void clear();
    /// Sends for a held-up pump when a keep-alive is due; the number of datagrams sent.
    int tick(double now);

private:
    UdpSocket& socket_;
    std::mutex mutex_;
    std::vector<Route> routes_;
    double published_ = 0;
    double last_sent_ = 0;
    bool spoke_ = false;
};

}  // namespace trov::net
