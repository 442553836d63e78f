// Packets that speak for a link without being its peer's: without the link's secret nothing is
// taken, and what ends or starts a session counts only in order on the reliable channel, so a
// stranger who spoofs the host's or a client's address closes, kicks or loads nobody.

#include <gtest/gtest.h>

#include "tests/net/session/hostile_client.h"

namespace trov::net {
namespace {

using test::kRawSecret;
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
    // without the secret the client drew for the link.
    std::vector<std::pair<std::uint16_t, Bytes>> forged;
    for (std::uint16_t s = 0; s < 3; ++s) {
        forged.emplace_back(static_cast<std::uint16_t>(seq + s), kick_msg("forged"));
    }
    forged.emplace_back(static_cast<std::uint16_t>(seq + 3), load_msg());
    forged.emplace_back(static_cast<std::uint16_t>(seq + 4), message(Msg::close).buf);
    raw->send(RawPeer::packet(1, forged, {}, kSessionProtocol, secret ^ 1));
    // Loose copies with the secret count for nothing either.
    const std::vector<Bytes> loose = {
        kick_msg("loose"),    load_msg(), message(Msg::go).buf,   message(Msg::back_to_lobby).buf,
        refusal_msg("loose"), welcome(2), message(Msg::close).buf};
    raw->send(RawPeer::packet(1, {}, loose, kSessionProtocol, secret));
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
    raw->send(RawPeer::packet(beyond, {}, {}, kSessionProtocol, secret));
    test::poll_all_sent(client);
    EXPECT_EQ(host->outbox.size(), waiting);

    raw->send(RawPeer::packet(host->next_seq, {}, {}, kSessionProtocol, secret));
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
    peer->send(RawPeer::packet(0, {{1, close}, {2, close}}, {}, kSessionProtocol, kRawSecret + 1));
    peer->send(RawPeer::packet(0, {}, {close}));
    test::poll_all_sent(host);
    EXPECT_NE(host.player(1), nullptr);
    EXPECT_NE(log.warnings().find("do not carry their link's secret"), std::string::npos);

    say(*peer, 1, {close});
    EXPECT_EQ(host.player(1), nullptr);
}

}  // namespace
}  // namespace trov::net
