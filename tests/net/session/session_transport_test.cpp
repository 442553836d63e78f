#include <gtest/gtest.h>

#include <fstream>

#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"

namespace trov::net {
namespace {

using test::RawPeer;
using test::TestNet;

Bytes car_and_ready(const std::string& car) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_and_ready));
    w.str(car);
    w.u8_(0);
    w.u8_(0);
    return w.buf;
}

class OnlineTransport : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
        peer = std::make_unique<RawPeer>(host);
        peer->send(RawPeer::packet(0, {{0, RawPeer::hello()}}));
        test::poll_all_sent(host);
        ASSERT_NE(host.player(1), nullptr);
        conn = SessionAccess::client_conn(host, 1);
        ASSERT_NE(conn, nullptr);
        peer->receive();
    }

    test::TestClock clock;
    Session host{clock.fn(), false};
    std::unique_ptr<RawPeer> peer;
    Session::Conn* conn = nullptr;
};

TEST_F(OnlineTransport, ReliableMessagesAreDeliveredInOrderOnce) {
    peer->send(RawPeer::packet(0, {{3, car_and_ready("three")}}));
    peer->send(RawPeer::packet(0, {{1, car_and_ready("one")}}));
    test::poll_all_sent(host);
    EXPECT_EQ(host.player(1)->car, "one");
    EXPECT_EQ(conn->held.size(), 1u);
    peer->send(RawPeer::packet(0, {{3, car_and_ready("again")}, {2, car_and_ready("two")}}));
    test::poll_all_sent(host);
    EXPECT_EQ(host.player(1)->car, "three");
    EXPECT_EQ(conn->expected, 4);
    EXPECT_TRUE(conn->held.empty());
    const auto packets = peer->receive();
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets.back().ack, 4);
}

TEST_F(OnlineTransport, OnlyMessagesUpTo511AheadAreHeld) {
    peer->send(
        RawPeer::packet(0, {{1 + 512, car_and_ready("far")}, {1 + 511, car_and_ready("near")}}));
    test::poll_all_sent(host);
    EXPECT_EQ(conn->held.size(), 1u);
    EXPECT_TRUE(conn->held.contains(512));
}

TEST_F(OnlineTransport, AcknowledgementsWrapAround) {
    conn->outbox.clear();
    conn->outbox_bytes = 0;
    conn->next_seq = 65535;
    Writer msg;
    msg.u8_(99);
    for (int i = 0; i < 4; ++i) {
        SessionAccess::send_reliable(host, *conn, msg);
    }
    peer->send(RawPeer::packet(2, {}));
    test::poll_all_sent(host);
    ASSERT_EQ(conn->outbox.size(), 1u);
    EXPECT_EQ(conn->outbox.front().seq, 2);
    peer->send(RawPeer::packet(65535, {}));
    test::poll_all_sent(host);
    EXPECT_EQ(conn->outbox.size(), 1u);
}

TEST_F(OnlineTransport, PacketsStayWithin1200BytesUnlessOneMessageIsLarger) {
    Writer big;
    big.bytes(Bytes(1500, 0x63));
    Writer mid;
    mid.bytes(Bytes(700, 0x63));
    conn->outbox.clear();
    SessionAccess::send_reliable(host, *conn, big);
    SessionAccess::send_reliable(host, *conn, mid);
    SessionAccess::send_reliable(host, *conn, mid);
    clock.advance(1);
    test::poll_all_sent(host);
    const auto packets = peer->receive();
    std::vector<std::size_t> counts;
    for (const auto& p : packets) {
        if (!p.reliable.empty()) {
            counts.push_back(p.reliable.size());
            EXPECT_TRUE(p.size <= 1200 || p.reliable.size() == 1) << p.size;
        }
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 1}));
}

TEST_F(OnlineTransport, AnEmptyPacketGoesOnlyForAnAckOrAKeepAlive) {
    conn->outbox.clear();
    conn->ack_due = false;
    test::poll_all_sent(host);
    EXPECT_TRUE(peer->receive().empty());
    clock.advance(251);
    test::poll_all_sent(host);
    const auto keep_alive = peer->receive();
    ASSERT_EQ(keep_alive.size(), 1u);  // one packet, with the ping
    clock.advance(10);
    const Bytes link_report = {static_cast<std::uint8_t>(Msg::link_report), 5, 0};
    peer->send(RawPeer::packet(0, {{1, link_report}}));
    test::poll_all_sent(host);
    const auto ack = peer->receive();
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_TRUE(ack[0].reliable.empty() && ack[0].unreliable.empty());
    EXPECT_EQ(ack[0].ack, 2);
}

TEST_F(OnlineTransport, WhilePollsAreHeldUpTheReceiveThreadSendsTheKeepAlives) {
    test::poll_all_sent(host);
    peer->receive();
    clock.advance(999);
    EXPECT_EQ(SessionAccess::keep_alive_tick(host), 0);
    clock.advance(1);
    ASSERT_EQ(SessionAccess::keep_alive_tick(host), 1);
    const auto stand_in = peer->receive();
    ASSERT_EQ(stand_in.size(), 1u);
    EXPECT_TRUE(stand_in[0].reliable.empty() && stand_in[0].unreliable.empty());
    EXPECT_EQ(stand_in[0].ack, conn->expected);
    clock.advance(249);
    EXPECT_EQ(SessionAccess::keep_alive_tick(host), 0);
    clock.advance(1);
    EXPECT_EQ(SessionAccess::keep_alive_tick(host), 1);
    // Once the poll runs again it sends for itself.
    test::poll_all_sent(host);
    peer->receive();
    clock.advance(500);
    EXPECT_EQ(SessionAccess::keep_alive_tick(host), 0);
}

TEST_F(OnlineTransport, UnacknowledgedMessagesAreResentAfterTheirTimeout) {
    struct Case {
        double rtt;
        double period;
    };
    for (const Case c : {Case{0, 100}, Case{900, 1000}}) {
        conn->outbox.clear();
        conn->rtt = c.rtt;
        Writer msg;
        msg.u8_(98);
        SessionAccess::send_reliable(host, *conn, msg);
        test::poll_all_sent(host);
        peer->receive();
        clock.advance(c.period - 1);
        test::poll_all_sent(host);
        EXPECT_TRUE(RawPeer::reliable_of_kind(peer->receive(), Msg(98)).empty()) << c.rtt;
        clock.advance(1);
        test::poll_all_sent(host);
        EXPECT_EQ(RawPeer::reliable_of_kind(peer->receive(), Msg(98)).size(), 1u) << c.rtt;
    }
}

TEST_F(OnlineTransport, ResendsToASilentPeerBackOffUntilItSpeaks) {
    conn->outbox.clear();
    conn->outbox_bytes = 0;
    conn->rtt = 100;
    Writer msg;
    msg.u8_(97);
    SessionAccess::send_reliable(host, *conn, msg);
    const auto resent_after = [&](double wait) {
        clock.advance(wait - 1);
        test::poll_all_sent(host);
        const bool early = !RawPeer::reliable_of_kind(peer->receive(), Msg(97)).empty();
        clock.advance(1);
        test::poll_all_sent(host);
        const bool on_time = RawPeer::reliable_of_kind(peer->receive(), Msg(97)).size() == 1;
        return !early && on_time;
    };
    test::poll_all_sent(host);
    ASSERT_EQ(RawPeer::reliable_of_kind(peer->receive(), Msg(97)).size(), 1u);
    // 1.5 round trips, then twice as long each time the peer has said nothing since.
    EXPECT_TRUE(resent_after(150));
    EXPECT_TRUE(resent_after(300));
    EXPECT_TRUE(resent_after(600));
    // Once it speaks, lost packets are resent after 1.5 round trips again.
    clock.advance(10);
    peer->send(RawPeer::packet(0, {}));
    test::poll_all_sent(host);
    EXPECT_TRUE(resent_after(140));
}

// A host held up for four seconds, its receive thread too, finds fifteen clients' states of those
// seconds waiting in its socket, none lost.
TEST_F(OnlineTransport, AHostHeldUpForSecondsFindsEveryStateWaiting) {
    std::ifstream limit("/proc/sys/net/core/rmem_max");
    std::size_t most = 0;
    if (limit >> most && most < (4u << 20)) {
        GTEST_SKIP() << "this system holds at most " << most << " bytes for a socket";
    }
    const std::uint64_t before = SessionAccess::datagrams(host);
    const std::uint64_t dropped = test::dropped_at(host.local_port());
    Writer state;
    state.u8_(static_cast<std::uint8_t>(Msg::car_state));
    state.bytes(Bytes(127, 0x5A));
    constexpr int kStates = 15 * 4 * 60;
    for (int i = 0; i < kStates; ++i) {
        peer->send(RawPeer::packet(0, {}, {state.buf}));
    }
    test::poll_all_sent(host);
    EXPECT_EQ(test::dropped_at(host.local_port()), dropped);
    EXPECT_EQ(SessionAccess::datagrams(host) - before, static_cast<std::uint64_t>(kStates));
}

TEST_F(OnlineTransport, PongsMeasureTheRoundTripAndTheClock) {
    const auto pong = [&](double t1, double t2, double t3) {
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::pong));
        w.f64_(t1);
        w.f64_(t2);
        w.f64_(t3);
        SessionAccess::handle(host, *conn, w.buf);
    };
    const double t4 = clock.now();
    pong(t4 - 50, 500, 510);  // rtt 40
    EXPECT_DOUBLE_EQ(conn->rtt, 40);
    pong(t4 - 50, 520, 510);  // answered before it was asked
    pong(t4 - 20000, 0, 1);   // too slow
    pong(t4 - 10, 0, 20);     // negative
    EXPECT_EQ(conn->samples.size(), 1u);
    for (int i = 0; i < 16; ++i) {
        pong(t4 - 100, 0, 10);
    }
    EXPECT_EQ(conn->samples.size(), 16u);
    EXPECT_DOUBLE_EQ(conn->samples.front().rtt, 90);
    EXPECT_EQ(host.player(1)->ping, static_cast<std::uint16_t>(conn->rtt));
}

TEST_F(OnlineTransport, ThePeerMagicFromTheRelayAddressIsNoPeer) {
    TestNet net;
    auto relay = std::make_unique<test::RelayFixture>();
    Session& relayed = net.add();
    ASSERT_TRUE(relayed.host_via(relay->address(), "Hana", "car_a", 0));
    Address relay_address;
    ASSERT_TRUE(resolve(relay->address(), 0, relay_address));
    SessionAccess::deliver(relayed, relay_address, RawPeer::packet(0, {{0, RawPeer::hello()}}));
    EXPECT_EQ(relayed.roster().size(), 1u);
    EXPECT_TRUE(SessionAccess::conns(relayed).empty());
}

}  // namespace
}  // namespace trov::net
