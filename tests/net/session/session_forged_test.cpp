// Packets that speak for a link without being its peer's: what does not open under the link's
// keys is not taken, a packet is taken once however often it comes, and what ends or starts a
// session counts only in order on the reliable channel, so a stranger who spoofs the host's or a
// client's address, or sends again what it captured, closes, kicks, loads or seats nobody.

#include <gtest/gtest.h>

#include "tests/net/session/hostile_client.h"

namespace trov::net {
namespace {

using test::RawPeer;
using test::TestNet;

Bytes kick_msg(const std::string& reason) {
    Writer w = message(Msg::kick);
    w.str(reason);
    return w.buf;
}

Bytes load_msg() {
    Writer w = message(Msg::load);
    w.str("testcourse");
    w.u8_(2);
    w.u8_(2);
    w.u8_(0);
    w.u8_(1);
    return w.buf;
}

Bytes refusal_msg(const std::string& text) {
    Writer w = message(Msg::refusal);
    w.str(text);
    return w.buf;
}

bool ends_or_loads(const std::vector<Event>& events) {
    return TestNet::has_event(events, Event::refused) ||
           TestNet::has_event(events, Event::disconnected) ||
           TestNet::has_event(events, Event::load);
}

TEST_F(OnlineHostileHost, AStrangerAtTheHostsAddressClosesKicksAndLoadsNobody) {
    say({welcome(1)});
    ASSERT_EQ(client.self_id(), 1);
    TestNet::events(client);

    // Every sequence number a reliable message could have, from the host's own address, but
    // sealed under another key than the link's.
    std::vector<std::pair<std::uint16_t, Bytes>> forged;
    for (std::uint16_t s = 0; s < 3; ++s) {
        forged.emplace_back(static_cast<std::uint16_t>(seq + s), kick_msg("forged"));
    }
    forged.emplace_back(static_cast<std::uint16_t>(seq + 3), load_msg());
    forged.emplace_back(static_cast<std::uint16_t>(seq + 4), message(Msg::close).buf);
    raw->send_forged(RawPeer::packet(1, forged));
    // Loose copies under the link's keys count for nothing either.
    const std::vector<Bytes> loose = {
        kick_msg("loose"),    load_msg(), message(Msg::go).buf,   message(Msg::back_to_lobby).buf,
        refusal_msg("loose"), welcome(2), message(Msg::close).buf};
    raw->send(RawPeer::packet(1, {}, loose));
    test::poll_all_sent(client);

    EXPECT_TRUE(client.is_open());
    EXPECT_EQ(client.self_id(), 1);
    EXPECT_EQ(client.phase(), 0);
    EXPECT_FALSE(ends_or_loads(TestNet::events(client)));

    // In order on the link, the host is heard.
    say({load_msg()});
    EXPECT_TRUE(TestNet::has_event(TestNet::events(client), Event::load));
    say({kick_msg("removed")});
    EXPECT_FALSE(client.is_open());
}

TEST_F(OnlineHostileHost, AnAckOfWhatWasNeverSentDropsNothing) {
    say({welcome(1)});
    Conn* host = SessionAccess::host_conn(client);
    ASSERT_NE(host, nullptr);
    SessionAccess::send_reliable(client, *host, message(Msg::car_and_ready));
    client.poll();
    const std::size_t waiting = host->outbox.size();
    ASSERT_GT(waiting, 0u);
    const auto beyond = static_cast<std::uint16_t>(host->next_seq + 100);
    raw->send(RawPeer::packet(beyond, {}));
    test::poll_all_sent(client);
    EXPECT_EQ(host->outbox.size(), waiting);

    raw->send(RawPeer::packet(host->next_seq, {}));
    test::poll_all_sent(client);
    EXPECT_TRUE(host->outbox.empty());
}

TEST_F(OnlineHostileHost, AnOlderHostIsHeardOnlyForItsRefusal) {
    // Before the host has spoken this link's protocol, a packet of another one carries only a
    // refusal, and moves nothing of the link's order.
    raw->send(RawPeer::packet(1, {{0, kick_msg("old")}, {1, welcome(1)}}, {}, 6));
    test::poll_all_sent(client);
    EXPECT_TRUE(client.is_open());
    EXPECT_EQ(client.self_id(), -1);
    raw->send(RawPeer::packet(1, {{0, refusal_msg("the host needs to update")}}, {}, 6));
    test::poll_all_sent(client);
    EXPECT_FALSE(client.is_open());
    EXPECT_EQ(TestNet::events(client).back().text, "the host needs to update");
}

TEST_F(OnlineHostile, AStrangerAtAClientsAddressClosesNothing) {
    auto peer = raw_client();
    ASSERT_NE(host.player(1), nullptr);
    const Bytes close = message(Msg::close).buf;
    peer->send_forged(RawPeer::packet(0, {{1, close}, {2, close}}));
    peer->send(RawPeer::packet(0, {}, {close}));
    test::poll_all_sent(host);
    EXPECT_NE(host.player(1), nullptr);
    EXPECT_NE(log.warnings().find("do not open under their link's key"), std::string::npos);

    say(*peer, 1, {close});
    EXPECT_EQ(host.player(1), nullptr);
}

Bytes ping_msg(double t) {
    Writer w = message(Msg::ping);
    w.f64_(t);
    return w.buf;
}

TEST_F(OnlineHostile, APacketSentAgainIsTakenOnce) {
    auto peer = raw_client();
    peer->send(RawPeer::packet(0, {}, {ping_msg(1)}));
    test::poll_all_sent(host);
    const auto pongs = [&] {
        std::size_t count = 0;
        for (const RawPeer::Packet& p : peer->receive()) {
            for (const Bytes& loose : p.unreliable) {
                count += !loose.empty() && loose[0] == static_cast<std::uint8_t>(Msg::pong);
            }
        }
        return count;
    };
    ASSERT_EQ(pongs(), 1u);
    const Bytes captured = peer->last_sent();
    for (int i = 0; i < 3; ++i) {
        peer->send_raw(captured);
    }
    test::poll_all_sent(host);
    EXPECT_EQ(pongs(), 0u);
}

TEST_F(OnlineHostile, ACapturedGreetingSeatsNoOne) {
    RawPeer joiner(host);
    joiner.send(RawPeer::packet(0, {{0, RawPeer::hello("Ari")}}));
    const Bytes greeting = joiner.last_sent();
    test::poll_all_sent(host);
    ASSERT_EQ(host.roster().size(), 2u);

    // From another port the challenge it echoes is not this sender's: it gets a fresh one, no
    // larger than what it sent, and no seat.
    RawPeer elsewhere(host);
    elsewhere.send_raw(greeting);
    test::poll_all_sent(host);
    EXPECT_EQ(host.roster().size(), 2u);
    EXPECT_TRUE(elsewhere.receive().empty());
    EXPECT_TRUE(elsewhere.challenged());

    // From the joiner's own address once its link has gone, the key it offered is spent.
    say(joiner, 1, {message(Msg::close).buf});
    ASSERT_EQ(host.roster().size(), 1u);
    joiner.send_raw(greeting);
    test::poll_all_sent(host);
    EXPECT_EQ(host.roster().size(), 1u);
}

}  // namespace
}  // namespace trov::net
