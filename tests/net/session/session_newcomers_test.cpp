// What one machine can take of a host: refused hellos free their newcomer's place at once, a
// subscriber (an IPv4 address or an IPv6 /64, directly or through the relay server) holds a few
// seats at most, and a kicked player's address stays out for a while. This machine's own loopback
// is not limited, so copies of the game on one computer still meet.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "net/session/links/peer_packet.h"
#include "net/session/lobby/seat_limits.h"
#include "tests/net/session/hostile_client.h"

namespace trov::net {
namespace {

using test::RawPeer;
using test::TestNet;

/// A UDP socket of the test's on one loopback address of its own. It knocks at a host and seals
/// its packets as a joiner does once the challenge has come.
class BoundSender {
public:
    explicit BoundSender(std::uint8_t last) : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in self{};
        self.sin_family = AF_INET;
        self.sin_addr.s_addr = htonl(0x7F000000u | last);
        bound_ =
            fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&self), sizeof self) == 0;
    }
    ~BoundSender() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    BoundSender(const BoundSender&) = delete;
    BoundSender& operator=(const BoundSender&) = delete;

    bool bound() const { return bound_; }
    void send(std::uint16_t port, const Bytes& bytes) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
    }
    /// Knocks at the host on `port` and takes its challenge, which `pump` makes it send.
    void knock(std::uint16_t port, const std::function<void()>& pump) {
        Writer knock;
        write_knock(knock, own_.public_key);
        send(port, knock.buf);
        pump();
        std::uint8_t buffer[2048];
        test::await_delivery([&] {
            const ssize_t size = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (size <= 0) {
                return false;
            }
            challenge_ = read_challenge(ByteSpan(buffer, static_cast<std::size_t>(size)));
            return challenge_.has_value();
        });
        const std::optional<LinkKeys> keys = joiner_keys(own_, challenge_->host);
        sealer_ = std::make_unique<SendSeal>(keys->send);
    }
    /// A packet that `RawPeer::packet` made, as the greeting that carries it.
    Bytes greeting(const Bytes& plain) const {
        Writer out;
        start_greeting(out, {.cookie = challenge_->cookie, .joiner = own_.public_key});
        sealer_->seal(out, ByteSpan(plain).subspan(6));
        return out.buf;
    }

private:
    int fd_;
    bool bound_ = false;
    KeyPair own_ = KeyPair::draw();
    std::optional<ChallengeFields> challenge_;
    std::unique_ptr<SendSeal> sealer_;
};

TEST(OnlineNewcomers, ThirtyTwoRefusedSocketsOnFourAddressesLockNobodyOut) {
    Session::set_advertise_lan(false);
    TestNet net;
    Session& host = net.add();
    ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
    std::vector<std::unique_ptr<BoundSender>> lurkers;
    for (std::uint8_t address = 2; address <= 5; ++address) {
        for (int i = 0; i < 8; ++i) {
            lurkers.push_back(std::make_unique<BoundSender>(address));
            ASSERT_TRUE(lurkers.back()->bound());
        }
    }
    // Each names another game's disc, and is refused.
    const Bytes hello =
        RawPeer::packet(0, {{0, written_hello("Lurker", {}, "vx", "another game")}});
    for (const auto& lurker : lurkers) {
        lurker->knock(host.local_port(), [&] { net.settle(); });
    }
    const auto lurk = [&] {
        for (const auto& lurker : lurkers) {
            lurker->send(host.local_port(), lurker->greeting(hello));
        }
    };
    lurk();
    net.settle();

    // A fresh player comes while every lurker says its hello again, and is in at once, long
    // before a refused lurker's link would have made room by going.
    Session& fresh = net.add();
    ASSERT_TRUE(fresh.join(test::loopback(host), "Fresh", "car_b", 0));
    for (int step = 0; step < 20 && fresh.self_id() < 0; ++step) {
        lurk();
        net.clock.advance(10);
        net.settle();
    }
    EXPECT_EQ(fresh.self_id(), 1);
    EXPECT_EQ(host.roster().size(), 2u);
}

/// Links as the host has them, on any addresses, for the seat limits to count.
class Seats : public testing::Test {
protected:
    Conn& newcomer(const Address& address) { return links.add(address, -1, kNow); }
    void seat(const Address& address, int player) { links.add(address, player, kNow); }

    static Address v4(std::uint8_t last, std::uint16_t port) {
        const std::uint8_t bytes[4] = {198, 51, 100, last};
        return Address::ipv4(bytes, port);
    }
    static Address v6(std::uint8_t subnet, std::uint8_t host) {
        std::uint8_t bytes[16] = {0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, subnet};
        bytes[15] = host;
        return Address::ipv6(bytes, 5000);
    }

    static constexpr double kNow = 1'000'000;
    UdpSocket socket;
    Address relay;
    Role role{.hosting = true};
    NoiseLog noise;
    Links links{socket, relay, role, noise};
    SeatLimits limits;
};

TEST_F(Seats, OneSubscriberHoldsAFewSeatsAndAKickedOneStaysOutAWhile) {
    for (int player = 1; player <= static_cast<int>(SeatLimits::kMaxSeats); ++player) {
        seat(v4(7, static_cast<std::uint16_t>(5000 + player)), player);
    }
    EXPECT_EQ(limits.refusal(newcomer(v4(7, 6000)), std::nullopt, links, kNow),
              "too many players from one address");
    EXPECT_EQ(limits.refusal(newcomer(v4(8, 6000)), std::nullopt, links, kNow), "");

    // One IPv6 line is a whole /64.
    for (std::uint8_t host = 1; host <= SeatLimits::kMaxSeats; ++host) {
        seat(v6(1, host), 10 + host);
    }
    EXPECT_NE(limits.refusal(newcomer(v6(1, 99)), std::nullopt, links, kNow), "");
    EXPECT_EQ(limits.refusal(newcomer(v6(2, 99)), std::nullopt, links, kNow), "");

    limits.bar(v4(9, 5000), kNow);
    Conn& kicked = newcomer(v4(9, 5001));
    EXPECT_NE(limits.refusal(kicked, std::nullopt, links, kNow + 1000).find("removed a player"),
              std::string::npos);
    EXPECT_EQ(limits.refusal(kicked, std::nullopt, links, kNow + SeatLimits::kBarTime), "");
}

TEST_F(Seats, ABarBeyondTheMostRememberedLetsTheOldestGo) {
    const auto barred = [&](std::uint8_t last) {
        return limits.refusal(newcomer(v4(last, 6000)), std::nullopt, links, kNow + 1000) != "";
    };
    for (std::size_t n = 1; n <= SeatLimits::kMaxBars + 1; ++n) {
        limits.bar(v4(static_cast<std::uint8_t>(n), 5000), kNow);
    }
    EXPECT_FALSE(barred(1));
    EXPECT_TRUE(barred(2));
    EXPECT_TRUE(barred(static_cast<std::uint8_t>(SeatLimits::kMaxBars + 1)));
}

TEST_F(Seats, LoopbackIsNotLimited) {
    const std::uint8_t loopback[4] = {127, 0, 0, 1};
    for (int player = 1; player <= 15; ++player) {
        seat(Address::ipv4(loopback, static_cast<std::uint16_t>(5000 + player)), player);
    }
    EXPECT_EQ(limits.refusal(newcomer(Address::ipv4(loopback, 6000)), std::nullopt, links, kNow),
              "");
}

// Every client through the relay server comes from the server's address; each counts where the
// server saw it join from, with those that come directly from there.
TEST_F(Seats, RelayedPlayersCountWhereTheRelayServerSawThemJoin) {
    const Address server = v4(1, 47631);
    const auto relayed = [&](std::uint64_t key) -> Conn& {
        Conn& conn = newcomer(server);
        conn.link_key = key;
        return conn;
    };
    for (int player = 1; player <= 3; ++player) {
        Conn& conn = relayed(100 + static_cast<std::uint64_t>(player));
        const Address origin = v4(7, static_cast<std::uint16_t>(5000 + player));
        ASSERT_EQ(limits.refusal(conn, origin, links, kNow), "");
        conn.player = player;
        limits.seated(conn, origin, links);
    }
    seat(v4(7, 5004), 4);

    Conn& fifth = relayed(200);
    EXPECT_EQ(limits.refusal(fifth, v4(7, 6000), links, kNow), "too many players from one address");
    EXPECT_EQ(limits.refusal(newcomer(v4(7, 6001)), std::nullopt, links, kNow),
              "too many players from one address");
    EXPECT_EQ(limits.refusal(fifth, v4(8, 6000), links, kNow), "");
    // A relay server that does not say where its joiners come from limits none of them.
    EXPECT_EQ(limits.refusal(fifth, std::nullopt, links, kNow), "");

    // A relayed player's seat goes with its link, and its machine is what a kick bars.
    Conn& first = *links.conn_for_key(101);
    ASSERT_EQ(limits.subscriber(first), v4(7, 5001));
    limits.bar(*limits.subscriber(first), kNow);
    std::erase_if(links.all(), [](const auto& c) { return c->link_key == 101; });
    EXPECT_NE(limits.refusal(fifth, v4(7, 6000), links, kNow).find("removed a player"),
              std::string::npos);
    EXPECT_EQ(limits.refusal(fifth, v4(7, 6000), links, kNow + SeatLimits::kBarTime), "");
}

}  // namespace
}  // namespace trov::net
