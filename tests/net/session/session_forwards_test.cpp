#include <gtest/gtest.h>

#include <functional>

#include "tests/net/session/hostile_client.h"
#include "tests/support/occurrences.h"

// What the host passes on for a client that says the same things over and over: the others' links
// must not fall behind for it, since the host drops a link that does.

namespace trov::net {
namespace {

using test::RawPeer;
using test::TestNet;

constexpr int kDatagrams = 20;
constexpr int kMessagesEach = 255;

class OnlineForwards : public OnlineHostile {
protected:
    /// Player 1 says kDatagrams x kMessagesEach messages, each made from its count in this flood:
    /// all at once, or with `ms_between` of the clock between two datagrams.
    void flood(const std::function<Bytes(int)>& make, double ms_between = 0) {
        counted = 0;
        for (int datagram = 0; datagram < kDatagrams; ++datagram) {
            std::vector<std::pair<std::uint16_t, Bytes>> messages;
            for (int i = 0; i < kMessagesEach; ++i) {
                messages.emplace_back(seq, make(++counted));
                ++seq;
            }
            flooder->send(RawPeer::packet(0, messages));
            if (ms_between > 0) {
                test::poll_all_sent(host);
                clock.advance(ms_between);
            }
        }
        test::poll_all_sent(host);
        clock.advance(10);
        test::poll_all_sent(host);
    }

    /// Both players' cars stand together at step 10, so that contacts between them can be true.
    void side_by_side() {
        for (RawPeer* peer : {flooder.get(), other.get()}) {
            Writer w = message(Msg::car_state);
            CarSnapshot parked;
            parked.sequence = 10;
            parked.time = 500;
            write_snapshot(w, parked);
            peer->send(RawPeer::packet(0, {}, {w.buf}));
        }
        test::poll_all_sent(host);
    }

    /// The messages of that kind the host has sent player 2 so far.
    std::vector<Bytes> sent_to_other(Msg kind) {
        return RawPeer::reliable_of_kind(other->receive(), kind);
    }

    void SetUp() override {
        OnlineHostile::SetUp();
        flooder = raw_client();
        other = raw_client(RawPeer::hello("Other"));
        ASSERT_NE(host.player(2), nullptr);
    }

    std::unique_ptr<RawPeer> flooder;
    std::unique_ptr<RawPeer> other;
    std::uint16_t seq = 1;
    int counted = 0;
};

// Only the latest record of a player waits for each other player, however often it changed.
TEST_F(OnlineForwards, ARecordFloodLeavesTheLatestRecordWaiting) {
    for (const Msg kind : {Msg::car_record, Msg::extra_record}) {
        SCOPED_TRACE(static_cast<int>(kind));
        flood([kind](int n) {
            Writer w = message(kind);
            w.u16_(static_cast<std::uint16_t>(n));
            return w.buf;
        });
        ASSERT_NE(host.player(2), nullptr);
        EXPECT_FALSE(TestNet::has_event(TestNet::events(host), Event::player_left));
        const std::vector<Bytes> records = sent_to_other(kind);
        ASSERT_FALSE(records.empty());
        EXPECT_LE(records.size(), 2u);
        Reader last(records.back());
        last.u8_();
        EXPECT_EQ(last.u8_(), 1);
        EXPECT_EQ(last.u16_(), kDatagrams * kMessagesEach);
    }
}

TEST_F(OnlineForwards, FinishesAndRetirementsOverAndOverLeaveOneWaiting) {
    host.load();
    const auto finish = [](int n) {
        Writer w = message(Msg::finish);
        w.u8_(1);
        w.f64_(60 + n);
        w.f64_(20);
        return w.buf;
    };
    const auto gone = [](int) {
        Writer w = message(Msg::player_gone);
        w.u8_(1);
        return w.buf;
    };
    flood(finish);
    ASSERT_NE(host.player(1), nullptr);
    ASSERT_NE(host.player(2), nullptr);
    const std::vector<Bytes> finishes = sent_to_other(Msg::finish);
    ASSERT_FALSE(finishes.empty());
    EXPECT_LE(finishes.size(), 2u);
    Reader last(finishes.back());
    last.u8_();
    EXPECT_EQ(last.u8_(), 1);
    EXPECT_EQ(last.f64_(), 60.0 + kDatagrams * kMessagesEach);
    flood(gone);
    ASSERT_NE(host.player(2), nullptr);
    EXPECT_LE(sent_to_other(Msg::player_gone).size(), 2u);
}

/// A contact of player 1 on player 2's car, numbered by its step.
Bytes contact_on_2(int step) {
    Writer w = message(Msg::contact);
    w.u8_(2);
    w.u8_(1);
    w.u32_(static_cast<std::uint32_t>(step));
    for (int i = 0; i < 4; ++i) {
        w.f32_(1);
    }
    return w.buf;
}

/// The steps of the contacts on their way to player 2: sent or not, or only those never sent.
std::vector<std::uint32_t> contact_steps_to_2(Session& host, bool unsent_only = false) {
    std::vector<std::uint32_t> steps;
    for (const auto& conn : SessionAccess::conns(host)) {
        if (conn->player != 2) {
            continue;
        }
        for (const Conn::Out& out : conn->outbox) {
            if (unsent_only && out.last_sent >= 0) {
                continue;
            }
            if (out.bytes.at(0) == static_cast<std::uint8_t>(Msg::contact)) {
                Reader r(out.bytes);
                r.bytes(3);
                steps.push_back(r.u32_());
            }
        }
    }
    return steps;
}

// Each contact is an impulse of its own: two that wait at once on a link both go on.
TEST_F(OnlineForwards, ContactsThatWaitTogetherAllGoOn) {
    host.load();
    side_by_side();
    say(*flooder, seq, {contact_on_2(10), contact_on_2(11)});
    seq += 2;
    EXPECT_EQ(contact_steps_to_2(host), (std::vector<std::uint32_t>{10, 11}));
}

// A flood of them, as many a second as a crash can give over seconds, waits on the link only up
// to its bound, and is named once.
TEST_F(OnlineForwards, ContactsOverAndOverWaitOnlyUpToTheirBound) {
    host.load();
    side_by_side();
    flood([](int) { return contact_on_2(10); }, 200);
    ASSERT_NE(host.player(2), nullptr);
    EXPECT_EQ(contact_steps_to_2(host, true).size(), kMostWaitingContacts);
    EXPECT_EQ(test::occurrences(log.warnings(),
                                "Online: player 1's contacts on car 2 wait unsent beyond 256"),
              1u);
}

}  // namespace
}  // namespace trov::net
