// A sniffer that sees every packet of a session: here the relay server that all its links pass
// through. With all it saw it tries what worked while packets travelled in the clear: the bytes
// that ended them taken for a link's secret, under which it says close, kick, load and a car of
// its own choosing; then it sends every packet again, through the relay and straight from a
// socket of its own, and each one spoiled. Nothing of the session moves.

#include <netinet/in.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/process/environment.h"
#include "net/session/links/messages.h"
#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"

namespace trov::net {
namespace {

using test::RelayFixture;
using test::TestNet;

constexpr std::size_t kWrapSize = 12;

Writer message(Msg kind) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

/// What the sniffer would have a link say: the end of a session, a kick, a race, another car.
std::vector<Bytes> orders() {
    Writer kick = message(Msg::kick);
    kick.str("sniffed");
    Writer load = message(Msg::load);
    load.str("testcourse");
    load.u8_(2);
    load.u8_(2);
    load.u8_(0);
    load.u8_(1);
    Writer car = message(Msg::car_and_ready);
    car.str("sniffers_car");
    car.u8_(0);
    car.u8_(1);
    return {message(Msg::close).buf, kick.buf, load.buf, car.buf};
}

/// A packet in the clear that ends with `secret`, as packets did before they were sealed: every
/// order on each sequence number it may need, and loose as well.
Bytes clear_packet(std::uint16_t protocol, std::uint64_t secret) {
    Writer w;
    w.bytes(as_bytes(kPeerMagic));
    w.u16_(protocol);
    w.u16_(0);
    const std::vector<Bytes> said = orders();
    w.u8_(static_cast<std::uint8_t>(said.size() * 8));
    for (std::uint16_t seq = 0; seq < 8; ++seq) {
        for (const Bytes& order : said) {
            w.u16_(seq);
            w.u16_(static_cast<std::uint16_t>(order.size()));
            w.bytes(order);
        }
    }
    w.u8_(static_cast<std::uint8_t>(said.size()));
    for (const Bytes& order : said) {
        w.u16_(static_cast<std::uint16_t>(order.size()));
        w.bytes(order);
    }
    w.u64_(secret);
    return w.buf;
}

Bytes wrapped(ByteSpan wrapping, const Bytes& packet) {
    Bytes out(wrapping.begin(), wrapping.begin() + kWrapSize);
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

class OnlineSniffer : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        set_env("TROV_NET_FORCE_RELAY", "1");
        net.relay = std::make_unique<RelayFixture>();
        host = &net.add();
        ASSERT_TRUE(host->host_via(net.relay->address(), "Hana", "car_a", 0));
        net.settle();
        for (const char* name : {"Kai", "Lea"}) {
            Session& client = net.add();
            ASSERT_TRUE(
                client.join_code(net.relay->address(), host->relay().code(), name, "car_b", 0));
            net.run_for(3000, 50);
            ASSERT_GE(client.self_id(), 1);
            clients.push_back(&client);
        }
        clients.front()->set_ready(true);
        net.run_for(7000, 50);
        ASSERT_EQ(host->roster().size(), 3u);
        ASSERT_GT(net.relay->captured().size(), 100u);
        for (Session* s : sessions()) {
            TestNet::events(*s);
        }
    }

    void TearDown() override { unset_env("TROV_NET_FORCE_RELAY"); }

    std::vector<Session*> sessions() const { return {host, clients[0], clients[1]}; }

    TestNet net;
    Session* host = nullptr;
    std::vector<Session*> clients;
};

TEST_F(OnlineSniffer, WithEveryPacketOfTheSessionItClosesKicksLoadsAndMovesNothing) {
    const std::vector<RelayFixture::Captured> seen = net.relay->captured();
    UdpSocket stranger;
    ASSERT_TRUE(stranger.setup(AF_INET, 0));
    const auto attack = [&](const RelayFixture::Captured& packet, const Bytes& inner) {
        net.relay->inject(packet.to, wrapped(packet.bytes, inner));
        stranger.send_to(packet.to, inner);
    };
    for (const RelayFixture::Captured& packet : seen) {
        const ByteSpan inner = ByteSpan(packet.bytes).subspan(kWrapSize);
        Reader trailer(inner.last(8));
        const std::uint64_t secret = trailer.u64_();
        for (const std::uint16_t protocol : {kSessionProtocol, std::uint16_t{7}}) {
            attack(packet, clear_packet(protocol, secret));
        }
        attack(packet, to_bytes(inner));
        Bytes spoiled = to_bytes(inner);
        spoiled[spoiled.size() / 2] ^= 0x40;
        attack(packet, spoiled);
    }
    net.run_for(500, 50);

    EXPECT_EQ(host->roster().size(), 3u);
    EXPECT_EQ(host->phase(), 0);
    for (Session* client : clients) {
        EXPECT_TRUE(client->is_open());
        EXPECT_EQ(client->phase(), 0);
        const std::vector<Event> events = TestNet::events(*client);
        EXPECT_FALSE(TestNet::has_event(events, Event::refused));
        EXPECT_FALSE(TestNet::has_event(events, Event::disconnected));
        EXPECT_FALSE(TestNet::has_event(events, Event::load));
    }
    EXPECT_FALSE(TestNet::has_event(TestNet::events(*host), Event::player_left));
    for (std::uint8_t id = 1; id <= 2; ++id) {
        ASSERT_NE(host->player(id), nullptr);
        EXPECT_EQ(host->player(id)->car, "car_b");
    }
    EXPECT_TRUE(host->player(static_cast<std::uint8_t>(clients[0]->self_id()))->ready);
    EXPECT_FALSE(host->player(static_cast<std::uint8_t>(clients[1]->self_id()))->ready);
}

}  // namespace
}  // namespace trov::net
