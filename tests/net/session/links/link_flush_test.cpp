// A link's flush as it goes on the wire: the packets' bytes on a direct link and, wrapped, on one
// through the relay server, the keep-alives made with them, and a race's flushes made in room the
// links keep.

#include <netinet/in.h>

#include <gtest/gtest.h>

#include <vector>

#include "net/relay/relay_codec.h"
#include "net/session/links/busy_keep_alive.h"
#include "net/session/links/links.h"
#include "net/wire/game_version.h"
#include "tests/net/session/raw_peer.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/eventually.h"

namespace trov::test {
namespace {

constexpr std::uint64_t kLinkKey = 0x0123456789ABCDEF;
constexpr std::uint16_t kAck = 7;

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

/// A peer packet as the wire has it, built by hand.
Bytes peer_packet(const std::vector<std::pair<std::uint16_t, Bytes>>& reliable,
                  const std::vector<Bytes>& unreliable = {}) {
    return RawPeer::packet(kAck, reliable, unreliable, net::kSessionProtocol);
}

/// The packet as the relay server takes it: its magic, the link's key, the packet.
Bytes through_relay(const Bytes& packet) {
    net::Writer w;
    w.bytes(as_bytes(net::kRelayMagic));
    w.u64_(kLinkKey);
    w.bytes(packet);
    return w.buf;
}

Bytes message(std::size_t size, std::uint8_t fill) {
    return Bytes(size, fill);
}

net::Writer writer_of(const Bytes& bytes) {
    net::Writer w;
    w.bytes(bytes);
    return w;
}

/// Links to a peer, directly, and to another through a relay server, each a socket of the test's.
class LinkFlush : public testing::Test {
protected:
    LinkFlush() {
        for (net::UdpSocket* each : {&socket, &peer, &relay_server}) {
            each->setup(AF_INET, 0);
        }
        relay = loopback(relay_server.local_port());
        direct = &links.add(loopback(peer.local_port()), 1, 0);
        relayed = &links.add(relay, 2, 0);
        relayed->link_key = kLinkKey;
        for (net::Conn* conn : {direct, relayed}) {
            conn->expected = kAck;
            conn->secret = kRawSecret;
        }
    }

    /// The next `count` datagrams that reach `at`, oldest first.
    static std::vector<Bytes> arrived(net::UdpSocket& at, std::size_t count) {
        std::vector<Bytes> datagrams;
        std::vector<std::uint8_t> buffer(65535);
        net::Address from;
        eventually([&] {
            while (const std::size_t size = at.recv_from(from, buffer.data(), buffer.size())) {
                datagrams.emplace_back(buffer.begin(), buffer.begin() + size);
            }
            return datagrams.size() >= count;
        });
        return datagrams;
    }

    /// Both links' datagrams so far, the direct one's first.
    std::vector<Bytes> both_arrived(std::size_t each) {
        std::vector<Bytes> datagrams = arrived(peer, each);
        for (const Bytes& datagram : arrived(relay_server, each)) {
            datagrams.push_back(datagram);
        }
        return datagrams;
    }

    net::UdpSocket socket;
    net::UdpSocket peer;
    net::UdpSocket relay_server;
    net::Address relay;
    net::Role role;
    net::NoiseLog noise;
    net::Links links{socket, relay, role, noise};
    net::Conn* direct = nullptr;
    net::Conn* relayed = nullptr;
};

// Each flush starts its packet afresh, so one that fills a packet goes on in a second, and a
// relayed link's packet is the direct one's wrapped.
TEST_F(LinkFlush, PacketsAndKeepAlivesAreTheWiresOwnOnEitherKindOfLink) {
    const Bytes hello = {0x01, 'h', 'i'};
    const Bytes state = message(40, 0x2A);
    const Bytes small = {0x05};
    const Bytes large = message(500, 0x33);
    for (net::Conn* conn : {direct, relayed}) {
        links.send_reliable(*conn, writer_of(hello));
        links.send_unreliable(*conn, writer_of(state));
        links.send_unreliable(*conn, writer_of(small));
        links.flush(*conn, 1000);
        for (int i = 0; i < 3; ++i) {
            links.send_unreliable(*conn, writer_of(large));
        }
        links.flush(*conn, 1010);
    }
    const std::vector<Bytes> packets = {
        peer_packet({{0, hello}}, {state, small}),
        peer_packet({}, {large, large}),
        peer_packet({}, {large}),
    };
    std::vector<Bytes> expected = packets;
    for (const Bytes& packet : packets) {
        expected.push_back(through_relay(packet));
    }
    EXPECT_EQ(both_arrived(packets.size()), expected);

    std::vector<net::BusyKeepAlive::Route> routes(3);
    links.keep_alive_routes(routes);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].to, loopback(peer.local_port()));
    EXPECT_EQ(routes[0].datagram, peer_packet({}));
    EXPECT_EQ(routes[1].to, relay);
    EXPECT_EQ(routes[1].datagram, through_relay(peer_packet({})));
}

// A race tick sends each link its car states and flushes it, and the pump then hands its
// keep-alives on: once the first ticks have given the links' packets and the keep-alives their
// room, none of it allocates.
TEST_F(LinkFlush, ARacesFlushesAllocateNothingOnceTheirPacketsHaveRoom) {
    net::BusyKeepAlive keep_alive(socket);
    std::vector<net::BusyKeepAlive::Route> routes;
    const net::Writer own_state = writer_of(message(58, 0x11));
    const net::Writer cpu_state = writer_of(message(61, 0x22));
    constexpr int kTicks = 600;
    constexpr int kWarmUp = 10;
    std::size_t allocations = 0;
    for (int tick = 1; tick <= kTicks; ++tick) {
        const double now = 1000 + tick * 16.0;
        const std::size_t before = allocation_count();
        for (net::Conn* conn : {direct, relayed}) {
            links.send_unreliable(*conn, own_state);
            links.send_unreliable(*conn, cpu_state);
            links.flush(*conn, now);
        }
        links.keep_alive_routes(routes);
        keep_alive.publish(now, routes);
        if (tick > kWarmUp) {
            allocations += allocation_count() - before;
        }
        const std::vector<Bytes> last = both_arrived(1);
        if (tick == kTicks) {
            const Bytes packet = peer_packet({}, {own_state.buf, cpu_state.buf});
            EXPECT_EQ(last, (std::vector<Bytes>{packet, through_relay(packet)}));
        }
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace trov::test
