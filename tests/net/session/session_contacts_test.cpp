#include <gmock/gmock.h>

#include <bit>
#include <set>
#include <vector>

#include "net/session/links/messages.h"
#include "net/wire/car_snapshot.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/occurrences.h"

// What a race's session takes of what its players say: contacts that can happen, states as far
// along as the race has run and as many as it makes, and reports that name whom they are about.

namespace trov::net {
namespace {

using test::TestNet;
using testing::HasSubstr;

/// A car standing at `x` along the x axis at the step's race time.
CarSnapshot standing(std::uint32_t sequence, float x = 0) {
    CarSnapshot s;
    s.sequence = sequence;
    s.time = static_cast<std::int32_t>(sequence * kSnapshotTimeUnits / 60);
    s.motion.pos[0] = std::bit_cast<std::uint32_t>(x);
    return s;
}

Event::Hit fling(std::uint32_t step, float x) {
    return {.step = step, .point_x = x, .impulse_x = 60000};
}

/// A car state that player `id` sends the host, as its link hands it on.
void state_from(Session& host, int id, const CarSnapshot& snapshot) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_state));
    write_snapshot(w, snapshot);
    SessionAccess::handle(host, *SessionAccess::client_conn(host, id), w.buf);
}

std::vector<Event> of_kind(const std::vector<Event>& events, int kind) {
    std::vector<Event> out;
    for (const Event& e : events) {
        if (e.kind == kind) {
            out.push_back(e);
        }
    }
    return out;
}

/// Hana hosts Kai (player 1) and Ola (player 2); their race has run a second.
class OnlineContacts : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
        ASSERT_TRUE(a.join(test::loopback(host), "Kai", "car_b", 0));
        net.settle();
        ASSERT_TRUE(b.join(test::loopback(host), "Ola", "car_c", 0));
        net.run_for(300, 50);
        ASSERT_EQ(b.self_id(), 2);
        host.load();
        net.settle();
        for (Session* s : {&host, &a, &b}) {
            s->race().loaded();
        }
        net.settle();
        host.race().go(0);
        net.run_for(1000, 50);
        for (Session* s : {&host, &a, &b}) {
            TestNet::events(*s);
        }
    }

    TestNet net;
    Session& host = net.add();
    Session& a = net.add();
    Session& b = net.add();
    test::LogCapture log;
};

// Kai parks at the start and flings Ola, 300 m on, and Hana, 600 m on, again and again: nothing
// reaches either race, both machines report Kai, the sender, and hear its contacts no more, even
// once they could be true. Ola's machine hears Kai directly, and judges by its own view.
TEST_F(OnlineContacts, AHitterOutOfReachIsRefusedAndReportedAsTheSender) {
    a.race().send_state(standing(50));
    b.race().send_state(standing(50, 300));
    host.race().send_state(standing(50, 600));
    net.settle();
    for (int i = 0; i < 6; ++i) {
        a.race().send_contact(2, fling(50, 300), -1);
        a.race().send_contact(0, fling(50, 600), -1);
    }
    net.settle();
    EXPECT_FALSE(TestNet::has_event(TestNet::events(b), Event::contact));
    const std::vector<Event> host_events = TestNet::events(host);
    EXPECT_FALSE(TestNet::has_event(host_events, Event::contact));
    std::set<int> reporters;
    for (const Event& flag : of_kind(host_events, Event::flag_report)) {
        EXPECT_EQ(flag.player, 1);
        EXPECT_EQ(flag.flag, static_cast<std::uint8_t>(FlagKind::false_contacts));
        reporters.insert(flag.reporter);
    }
    EXPECT_EQ(reporters, (std::set<int>{0, 2}));
    EXPECT_THAT(log.warnings(), HasSubstr("Online: refused Kai's contact on Ola (60000 N s): the "
                                          "hitter was out of reach"));
    EXPECT_THAT(log.warnings(),
                HasSubstr("Online: Kai flagged by Hana: reports crashes that cannot happen"));
    EXPECT_EQ(host.race().contacts_refused(), 6u);
    EXPECT_EQ(b.race().contacts_refused(), 6u);

    // Alongside Ola, a light touch could be true; Kai is not heard on contacts any more.
    a.race().send_state(standing(51, 297));
    net.settle();
    a.race().send_contact(2, {.step = 51, .point_x = 298, .impulse_x = 100}, -1);
    net.settle();
    EXPECT_FALSE(TestNet::has_event(TestNet::events(b), Event::contact));
}

// A state that says it is from an hour into the race, as a forged one would, is not taken: the
// car's true states after it still move it.
TEST_F(OnlineContacts, AStateFarAheadOfTheRaceFreezesNoCar) {
    state_from(host, 1, standing(60));
    state_from(host, 1, standing(60 * 3600));
    state_from(host, 1, standing(61, 1));
    state_from(host, 1, standing(62, 2));
    net.settle();
    ASSERT_NE(host.race().remote(1), nullptr);
    EXPECT_EQ(host.race().remote(1)->snapshot.sequence, 62u);
    EXPECT_EQ(host.race().remote(1)->count, 3u);
}

// A client that sends a thousand states at once has only as many taken, and passed on, as a race
// that caught up after a stall would send, and is named once.
TEST_F(OnlineContacts, AFloodOfStatesIsCutToWhatARaceMakes) {
    net.run_for(15000, 100);
    for (std::uint32_t step = 1; step <= 1000; ++step) {
        state_from(host, 1, standing(step));
    }
    net.settle();
    EXPECT_EQ(host.race().remote(1)->count, 240u);
    EXPECT_EQ(test::occurrences(log.warnings(),
                                "Online: Kai sends car states faster than a "
                                "race makes them; the rest are dropped"),
              1u);
    // A second on, it sends as a race does again.
    net.run_for(1000, 50);
    state_from(host, 1, standing(1001));
    net.settle();
    EXPECT_EQ(host.race().remote(1)->snapshot.sequence, 1001u);
}

// A report about a player who has left names the player by number.
TEST_F(OnlineContacts, AReportAboutAPlayerWhoLeftNamesItsNumber) {
    b.close();
    net.run_for(200, 50);
    ASSERT_EQ(host.player(2), nullptr);
    a.race().report_flag(2, FlagKind::too_fast, 120);
    net.settle();
    EXPECT_THAT(log.warnings(),
                HasSubstr("Online: player 2 flagged by Kai: faster than its car can go (120.0)"));
}

}  // namespace
}  // namespace trov::net
