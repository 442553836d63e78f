// A link's flush as it goes on the wire: the packets' bodies on a direct link and, wrapped, on one
// through the relay server, each sealed under the next packet number, the keep-alives made with
// them, and a race's flushes made in room the links keep.

#include <netinet/in.h>

#include <gtest/gtest.h>

#include <vector>

#include "net/relay/relay_codec.h"
#include "net/session/links/busy_keep_alive.h"
#include "net/session/links/links.h"
#include "net/session/links/peer_packet.h"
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

/// A peer packet's body as the wire has it before sealing, built by hand.
Bytes peer_body(const std::vector<std::pair<std::uint16_t, Bytes>>& reliable,
                const std::vector<Bytes>& unreliable = {}) {
    return FarEnd::body_of(RawPeer::packet(kAck, reliable, unreliable));
}

/// The relay server's wrapping of a packet: its magic and the link's key.
Bytes relay_wrapping() {
    net::Writer w;
    w.bytes(as_bytes(net::kRelayMagic));
    w.u64_(kLinkKey);
    return w.buf;
}

/// A packet's number, which it is sealed under.
std::uint64_t number_of(ByteSpan packet) {
    return net::Reader(packet.subspan(net::kPacketFormHeader)).u64_();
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
        direct_end.key(*direct);
        relayed_end.key(*relayed);
        for (net::Conn* conn : {direct, relayed}) {
            conn->expected = kAck;
        }
    }

    /// The bodies of what reached the direct link's peer and, unwrapped, the relay server, each
    /// opened at its end; the packets' numbers in `numbers`.
    std::vector<Bytes> both_opened(std::size_t each,
                                   std::vector<std::uint64_t>* numbers = nullptr) {
        std::vector<Bytes> bodies;
        for (const Bytes& datagram : arrived(peer, each)) {
            bodies.push_back(direct_end.open(datagram));
            if (numbers) {
                numbers->push_back(number_of(datagram));
            }
        }
        const Bytes wrapping = relay_wrapping();
        for (const Bytes& datagram : arrived(relay_server, each)) {
            EXPECT_TRUE(std::equal(wrapping.begin(), wrapping.end(), datagram.begin()));
            const ByteSpan packet = ByteSpan(datagram).subspan(wrapping.size());
            bodies.push_back(relayed_end.open(packet));
            if (numbers) {
                numbers->push_back(number_of(packet));
            }
        }
        return bodies;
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

    net::UdpSocket socket;
    net::UdpSocket peer;
    net::UdpSocket relay_server;
    net::Address relay;
    net::Role role;
    net::NoiseLog noise;
    net::Links links{socket, relay, role, noise};
    net::Conn* direct = nullptr;
    net::Conn* relayed = nullptr;
    FarEnd direct_end;
    FarEnd relayed_end;
};

// Each flush starts its packet afresh, so one that fills a packet goes on in a second; every packet
// is sealed under the next number, and a relayed link's packet goes wrapped.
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
    const std::vector<Bytes> bodies = {
        peer_body({{0, hello}}, {state, small}),
        peer_body({}, {large, large}),
        peer_body({}, {large}),
    };
    std::vector<Bytes> expected = bodies;
    expected.insert(expected.end(), bodies.begin(), bodies.end());
    std::vector<std::uint64_t> numbers;
    EXPECT_EQ(both_opened(bodies.size(), &numbers), expected);
    EXPECT_EQ(numbers, (std::vector<std::uint64_t>{0, 1, 2, 0, 1, 2}));

    std::vector<net::BusyKeepAlive::Route> routes(3);
    links.keep_alive_routes(routes);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].to, loopback(peer.local_port()));
    EXPECT_EQ(routes[0].link_key, 0u);
    EXPECT_EQ(routes[0].sealer, direct->sealer);
    EXPECT_EQ(routes[1].to, relay);
    EXPECT_EQ(routes[1].link_key, kLinkKey);
    EXPECT_EQ(routes[0].ack, kAck);

    // The receive thread's keep-alive, sent while the pump is held up, goes sealed and wrapped as
    // the pump's own would.
    net::BusyKeepAlive keep_alive(socket);
    keep_alive.publish(2000, routes);
    ASSERT_EQ(keep_alive.tick(2000 + net::BusyKeepAlive::kHeldUpAfter), 2);
    EXPECT_EQ(both_opened(1), (std::vector<Bytes>{peer_body({}), peer_body({})}));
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
        const std::vector<Bytes> last = both_opened(1);
        if (tick == kTicks) {
            const Bytes body = peer_body({}, {own_state.buf, cpu_state.buf});
            EXPECT_EQ(last, (std::vector<Bytes>{body, body}));
        }
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace trov::test
