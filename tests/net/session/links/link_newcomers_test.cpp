// What the host's links give a stranger: a challenge for a knock, and a link only for a greeting
// that echoes it and opens to a first hello that fits its datagram, only a few at once from one
// address, and only until it has had time to say who it is; and what early messages a link holds,
// bounded in bytes.

#include <netinet/in.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/session/links/links.h"
#include "tests/net/session/raw_peer.h"

namespace trov::test {
namespace {

constexpr double kNow = 1000;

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

/// A host's links on a socket of their own, which `pump` reads.
class LinkNewcomers : public testing::Test {
protected:
    LinkNewcomers() {
        socket.setup(AF_INET, 0);
        role.hosting = true;
        links.doorway().start();
    }

    /// Every datagram that has reached the host's socket, to its links.
    void pump() {
        std::vector<std::uint8_t> buffer(2048);
        net::Address from;
        await_delivery([&] {
            while (const std::size_t size = socket.recv_from(from, buffer.data(), buffer.size())) {
                links.receive(from, ByteSpan(buffer.data(), size), kNow, 0, kNow, count);
            }
            return on_the_way(socket.local_port()) == 0;
        });
    }

    std::unique_ptr<RawPeer> joiner() {
        return std::make_unique<RawPeer>(socket.local_port(), [this] { pump(); });
    }

    net::UdpSocket socket;
    net::Address relay;
    net::Role role;
    net::NoiseLog noise;
    net::Links links{socket, relay, role, noise};
    int delivered = 0;
    const net::Links::Handler count = [this](net::Conn&, ByteSpan, double, net::Channel) {
        ++delivered;
    };
};

TEST_F(LinkNewcomers, OnlyAGreetingThatOpensToAFirstHelloThatFitsGetsALink) {
    const Bytes second = RawPeer::packet(0, {{1, RawPeer::hello()}});
    const Bytes empty = RawPeer::packet(0, {{0, {}}});
    for (const Bytes& packet : {cut_hello(), second, empty}) {
        auto peer = joiner();
        peer->send(packet);
        pump();
        EXPECT_TRUE(peer->challenged());
    }
    // Unsealed, or sealed under another key than the one it greets with, a first hello is no
    // one's.
    auto clear = joiner();
    clear->send_raw(first_hello());
    auto forged = joiner();
    forged->send_forged(first_hello());
    pump();
    EXPECT_TRUE(links.all().empty());
    EXPECT_EQ(delivered, 0);

    auto honest = joiner();
    honest->send(first_hello());
    pump();
    ASSERT_EQ(links.all().size(), 1u);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(links.all().front()->addr, loopback(honest->socket.local_port()));
}

TEST_F(LinkNewcomers, AKnockGetsAChallengeNoLargerAndNothingMore) {
    net::UdpSocket stranger;
    stranger.setup(AF_INET, 0);
    net::Writer knock;
    net::write_knock(knock, net::KeyPair::draw().public_key);
    for (int i = 0; i < 3; ++i) {
        stranger.send_to(loopback(socket.local_port()), knock.buf);
    }
    pump();
    EXPECT_TRUE(links.all().empty());
    std::vector<std::uint8_t> buffer(2048);
    net::Address from;
    std::size_t answers = 0;
    await_delivery([&] {
        while (const std::size_t size = stranger.recv_from(from, buffer.data(), buffer.size())) {
            EXPECT_LE(size, knock.size());
            EXPECT_TRUE(net::read_challenge(ByteSpan(buffer.data(), size)));
            ++answers;
        }
        return on_the_way(stranger.local_port()) == 0;
    });
    EXPECT_EQ(answers, 3u);
}

TEST_F(LinkNewcomers, OneAddressHoldsFewNewcomersAndNoneForLong) {
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 10; ++i) {
        peers.push_back(joiner());
        peers.back()->send(first_hello());
    }
    pump();
    ASSERT_EQ(links.doorway().unidentified(), 4u);

    net::Conn& stranger = *links.all().front();
    // However often it speaks, a link that has not said who it is goes.
    peers.front()->send(RawPeer::packet(0, {}));
    pump();
    EXPECT_EQ(links.overdue(stranger, kNow + 2900), nullptr);
    EXPECT_STREQ(links.overdue(stranger, kNow + 3001), "did not say who it is");
    stranger.player = 1;
    EXPECT_EQ(links.overdue(stranger, kNow + 3001), nullptr);
}

TEST_F(LinkNewcomers, EarlyMessagesHoldABoundedNumberOfBytes) {
    constexpr std::size_t kLarge = 60000;
    std::vector<net::Conn*> conns;
    std::vector<std::unique_ptr<FarEnd>> ends;
    for (int player = 1; player <= 16; ++player) {
        conns.push_back(
            &links.add(loopback(static_cast<std::uint16_t>(6000 + player)), player, kNow));
        ends.push_back(std::make_unique<FarEnd>());
        ends.back()->key(*conns.back());
    }
    for (std::size_t i = 0; i < conns.size(); ++i) {
        for (std::uint16_t seq = 1; seq <= 40; ++seq) {
            const Bytes packet = ends[i]->seal(RawPeer::packet(0, {{seq, Bytes(kLarge, 0x11)}}));
            links.process(*conns[i], packet, kNow, count);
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
    links.process(first, ends.front()->seal(RawPeer::packet(0, {{0, Bytes(10, 0x22)}})), kNow,
                  count);
    EXPECT_EQ(delivered, static_cast<int>(held) + 1);
    EXPECT_EQ(first.held_bytes, 0u);
    EXPECT_TRUE(first.held.empty());
}

}  // namespace
}  // namespace trov::test
