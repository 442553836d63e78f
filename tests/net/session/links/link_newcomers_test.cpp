// What the host's links give a stranger: a link only for a first hello that fits its datagram,
// only a few at once from one address, and only until it has had time to say who it is; and what
// early messages a link holds, bounded in bytes.

#include <netinet/in.h>

#include <gtest/gtest.h>

#include <vector>

#include "net/session/links/links.h"
#include "tests/net/session/raw_peer.h"

namespace trov::test {
namespace {

constexpr double kNow = 1000;
constexpr std::uint64_t kJoinKey = 0x5EED0001;

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

Bytes first_hello() {
    return RawPeer::packet(0, {{0, RawPeer::hello()}});
}

/// A first hello whose length says it runs past the end of its datagram.
Bytes cut_hello() {
    Bytes packet = first_hello();
    net::Writer length;
    length.u16_(static_cast<std::uint16_t>(RawPeer::hello().size() + 200));
    // Magic, protocol, ack, count and sequence number come before the message's length.
    std::copy(length.buf.begin(), length.buf.end(), packet.begin() + 11);
    return packet;
}

class LinkNewcomers : public testing::Test {
protected:
    LinkNewcomers() {
        socket.setup(AF_INET, 0);
        role.hosting = true;
    }

    net::UdpSocket socket;
    net::Address relay;
    net::Role role;
    net::NoiseLog noise;
    net::Links links{socket, relay, role, noise};
};

TEST_F(LinkNewcomers, OnlyAFirstHelloThatFitsItsDatagramGetsALink) {
    EXPECT_EQ(links.accept(loopback(5000), 0, 0, cut_hello(), kNow), nullptr);
    const Bytes second = RawPeer::packet(0, {{1, RawPeer::hello()}});
    EXPECT_EQ(links.accept(loopback(5001), 0, 0, second, kNow), nullptr);
    const Bytes empty = RawPeer::packet(0, {{0, {}}});
    EXPECT_EQ(links.accept(loopback(5002), 0, 0, empty, kNow), nullptr);
    EXPECT_TRUE(links.all().empty());
    EXPECT_NE(links.accept(loopback(5003), 0, 0, first_hello(), kNow), nullptr);
}

TEST_F(LinkNewcomers, OneAddressHoldsFewNewcomersAndNoneForLong) {
    for (std::uint16_t port = 5000; port < 5010; ++port) {
        links.accept(loopback(port), 0, 0, first_hello(), kNow);
    }
    ASSERT_EQ(links.unidentified(), 4u);
    // The relay server speaks for every joiner it passes on; each is known by its own key.
    for (std::uint64_t key = kJoinKey; key < kJoinKey + 3; ++key) {
        EXPECT_NE(links.accept(loopback(47631), key, 0, first_hello(), kNow), nullptr);
    }

    net::Conn& stranger = *links.all().front();
    // However often it speaks, a link that has not said who it is goes.
    links.process(stranger, RawPeer::packet(0, {}), kNow + 2900, [](auto&&...) {});
    EXPECT_EQ(links.overdue(stranger, kNow + 2900), nullptr);
    EXPECT_STREQ(links.overdue(stranger, kNow + 3001), "did not say who it is");
    stranger.player = 1;
    EXPECT_EQ(links.overdue(stranger, kNow + 3001), nullptr);
}

TEST_F(LinkNewcomers, EarlyMessagesHoldABoundedNumberOfBytes) {
    constexpr std::size_t kLarge = 60000;
    std::vector<net::Conn*> conns;
    for (int player = 1; player <= 16; ++player) {
        conns.push_back(
            &links.add(loopback(static_cast<std::uint16_t>(6000 + player)), player, kNow));
    }
    int delivered = 0;
    const auto count = [&](net::Conn&, ByteSpan, double, net::Channel) { ++delivered; };
    for (net::Conn* conn : conns) {
        conn->secret = kRawSecret;
        for (std::uint16_t seq = 1; seq <= 40; ++seq) {
            links.process(*conn, RawPeer::packet(0, {{seq, Bytes(kLarge, 0x11)}}), kNow, count);
        }
    }
    std::size_t total = 0;
    for (net::Conn* conn : conns) {
        EXPECT_LE(conn->held_bytes, 256u << 10);
        total += conn->held_bytes;
    }
    EXPECT_LE(total, 2u << 20);
    EXPECT_GT(total, (2u << 20) - kLarge);
    EXPECT_EQ(delivered, 0);

    // The first link's gap is filled: what it held goes on in order, and its room is free again.
    net::Conn& first = *conns.front();
    const std::size_t held = first.held.size();
    ASSERT_GT(held, 0u);
    links.process(first, RawPeer::packet(0, {{0, Bytes(10, 0x22)}}), kNow, count);
    EXPECT_EQ(delivered, static_cast<int>(held) + 1);
    EXPECT_EQ(first.held_bytes, 0u);
    EXPECT_TRUE(first.held.empty());
}

}  // namespace
}  // namespace trov::test
