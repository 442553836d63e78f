#include <gmock/gmock.h>

#include <bit>
#include <numbers>
#include <set>

#include "net/session/links/messages.h"
#include "net/wire/car_snapshot.h"
#include "tests/net/session/race_messages.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"
#include "tests/support/occurrences.h"

namespace trov::net {
namespace {

using test::TestNet;
using testing::HasSubstr;

std::vector<Event> of_kind(const std::vector<Event>& events, int kind) {
    std::vector<Event> out;
    for (const Event& e : events) {
        if (e.kind == kind) {
            out.push_back(e);
        }
    }
    return out;
}

CarSnapshot state(std::uint32_t sequence, std::uint8_t player = 0) {
    CarSnapshot s;
    s.player = player;
    s.sequence = sequence;
    s.time = static_cast<std::int32_t>(sequence * 50);
    s.motion.gear = 2;
    return s;
}

/// The simulation's heading that points a car's nose along +x on the host's plane.
constexpr float kAlongX = -std::numbers::pi_v<float> / 2;

/// A state of a car at `x` along the x axis, its nose that way, going at `vx` m/s, at the step's
/// race time.
CarSnapshot moving(std::uint32_t sequence, float x, float vx, std::uint8_t player = 0) {
    CarSnapshot s = state(sequence, player);
    s.time = static_cast<std::int32_t>(sequence * kSnapshotTimeUnits / 60);
    s.motion.pos[0] = std::bit_cast<std::uint32_t>(x);
    s.motion.vel[0] = std::bit_cast<std::uint32_t>(vx);
    s.motion.heading = std::bit_cast<std::uint32_t>(kAlongX);
    return s;
}

class OnlineSessionRace : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
        ASSERT_TRUE(a.join(test::loopback(host), "Kai", "car_b", 0));
        net.settle();
        ASSERT_TRUE(b.join(test::loopback(host), "Ola", "car_c", 0));
        net.run_for(300, 50);
        ASSERT_EQ(b.self_id(), 2);
        Settings settings;
        settings.course = "testcourse";
        settings.laps = 3;
        settings.cpu_cars.resize(3);
        settings.cpu_ahead = 2;
        host.set_settings(settings);
        net.settle();
        for (Session* s : {&host, &a, &b}) {
            TestNet::events(*s);
        }
    }

    /// The host loads the race, every machine says it has loaded, and the host starts it now.
    void load_and_go() {
        host.load();
        net.settle();
        for (Session* s : {&host, &a, &b}) {
            s->race().loaded();
        }
        net.settle();
        host.race().go(0);
    }

    TestNet net;
    Session& host = net.add();
    Session& a = net.add();
    Session& b = net.add();
    test::LogCapture log;
};

/// The race of Hana (the host), Kai (player 1) and Ola (player 2) has run a second.
class OnlineRaceUnderWay : public OnlineSessionRace {
protected:
    void SetUp() override {
        OnlineSessionRace::SetUp();
        load_and_go();
        net.run_for(1000, 50);
        for (Session* s : {&host, &a, &b}) {
            TestNet::events(*s);
        }
    }
};

TEST_F(OnlineSessionRace, ARaceByTheProtocolAlone) {
    host.load();
    net.settle();
    const Bytes grid = {0x80, 0x81, 0, 1, 2, 0x82};
    for (Session* s : {&host, &a, &b}) {
        const auto loads = of_kind(TestNet::events(*s), Event::load);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].detail, "testcourse");
        EXPECT_EQ(loads[0].laps, 3);
        EXPECT_EQ(loads[0].data, grid);
        EXPECT_EQ(s->phase(), 1);
    }
    host.race().loaded();
    a.race().loaded();
    net.settle();
    EXPECT_FALSE(host.race().all_loaded());
    b.race().loaded();
    net.settle();
    EXPECT_TRUE(host.race().all_loaded());
    EXPECT_FALSE(a.race().all_loaded());

    host.race().go(1500);
    net.settle();
    const double start = net.clock.now() + 1500;
    for (Session* s : {&host, &a, &b}) {
        const auto go = of_kind(TestNet::events(*s), Event::go);
        ASSERT_EQ(go.size(), 1u);
        EXPECT_DOUBLE_EQ(go[0].start, start);
        EXPECT_DOUBLE_EQ(s->race().race_start_ms(), start);
        EXPECT_EQ(s->phase(), 2);
    }

    a.race().send_state(state(9, 77));  // the player id is the sender's whatever the snapshot says
    host.race().send_cpu_state(state(4, 0x81));
    net.settle();
    for (Session* s : {&host, &b}) {
        ASSERT_NE(s->race().remote(1), nullptr);
        EXPECT_EQ(s->race().remote(1)->snapshot.sequence, 9u);
    }
    ASSERT_NE(b.race().remote(0x81), nullptr);
    a.race().send_state(state(7));
    net.settle();
    EXPECT_EQ(host.race().remote(1)->snapshot.sequence, 9u);
    EXPECT_EQ(host.race().remote(1)->count, 1u);

    // A head-on crash at 80 m/s: the CPU car and player 2 both meet player 1's car.
    a.race().send_state(moving(42, 0, 40));
    b.race().send_state(moving(42, 3, -40));
    host.race().send_cpu_state(moving(42, 3, -40, 0x80));
    net.settle();
    Event::Hit hit;
    hit.step = 42;
    hit.point_x = 1.5f;
    hit.impulse_x = 80000;
    hit.impulse_z = 60000;
    a.race().send_contact(2, hit, -1);
    a.race().send_contact(0x80, hit, -1);
    net.settle();
    const auto contacts = of_kind(TestNet::events(b), Event::contact);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].player, 1);
    EXPECT_EQ(contacts[0].hit.step, 42u);
    EXPECT_FLOAT_EQ(contacts[0].hit.impulse_x, 48000);
    EXPECT_FLOAT_EQ(contacts[0].hit.impulse_z, 36000);
    const auto cpu_contacts = of_kind(TestNet::events(host), Event::contact);
    ASSERT_EQ(cpu_contacts.size(), 1u);
    EXPECT_EQ(cpu_contacts[0].other, 0x80);

    a.race().send_finish(100.5, 30.25);
    host.race().send_cpu_finish(0x82, 101, 31);
    b.race().retire();
    net.settle();
    const auto host_events = TestNet::events(host);
    ASSERT_EQ(of_kind(host_events, Event::finished).size(), 1u);
    EXPECT_EQ(of_kind(host_events, Event::finished)[0].player, 1);
    EXPECT_DOUBLE_EQ(of_kind(host_events, Event::finished)[0].total, 100.5);
    EXPECT_EQ(of_kind(host_events, Event::player_left).size(), 1u);
    const auto b_events = TestNet::events(b);
    std::set<int> finished;
    for (const Event& e : of_kind(b_events, Event::finished)) {
        finished.insert(e.player);
    }
    EXPECT_EQ(finished, (std::set<int>{1, 0x82}));
    EXPECT_TRUE(of_kind(TestNet::events(a), Event::player_left).size() == 1u);

    host.lobby();
    net.settle();
    for (Session* s : {&host, &a, &b}) {
        EXPECT_EQ(of_kind(TestNet::events(*s), Event::back_to_lobby).size(), 1u);
        EXPECT_EQ(s->phase(), 0);
        EXPECT_EQ(s->race().remote(1), nullptr);
    }
}

/// What a client tells the host of its link to another player.
void link_report(Session& host, int reporter, std::uint8_t other, bool linked) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::link_report));
    w.u8_(other);
    w.u8_(linked ? 1 : 0);
    SessionAccess::handle(host, *SessionAccess::client_conn(host, reporter), w.buf);
}

// Two clients linked both ways send each other their states; the host passes a state on only to
// a player who lacks a link back to its sender.
TEST_F(OnlineRaceUnderWay, TheHostForwardsAStateOnlyBetweenClientsNotLinkedBothWays) {
    using Pair = std::pair<std::uint8_t, std::uint8_t>;
    ASSERT_EQ(SessionAccess::linked_pairs(host), (std::set<Pair>{{1, 2}, {2, 1}}));

    state_from(host, 1, state(5));
    net.settle();
    ASSERT_NE(host.race().remote(1), nullptr);
    EXPECT_EQ(host.race().remote(1)->snapshot.sequence, 5u);
    EXPECT_EQ(b.race().remote(1), nullptr) << "player 2 hears player 1 on their own link";

    link_report(host, 2, 1, false);
    ASSERT_EQ(SessionAccess::linked_pairs(host), (std::set<Pair>{{1, 2}}));
    state_from(host, 1, state(6));
    net.settle();
    ASSERT_NE(b.race().remote(1), nullptr);
    EXPECT_EQ(b.race().remote(1)->snapshot.sequence, 6u);
    EXPECT_EQ(b.race().remote(1)->snapshot.player, 1);
}

TEST_F(OnlineSessionRace, FlagReportsAreLoggedOncePerKindAndReporter) {
    b.race().report_flag(1, FlagKind::jumped, 7.5f);
    b.race().report_flag(1, FlagKind::jumped, 8.5f);
    b.race().report_flag(2, FlagKind::jumped, 1);  // about itself: never sent
    net.settle();
    const auto flags = of_kind(TestNet::events(host), Event::flag_report);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].reporter, 2);
    EXPECT_EQ(flags[0].flag, 2);
    ASSERT_EQ(host.race().flags().size(), 1u);
    EXPECT_EQ(host.race().flags()[0].player_name, "Kai");
    EXPECT_EQ(host.race().flags()[0].reporter_name, "Ola");
    EXPECT_NE(log.warnings().find("Online: Kai flagged by Ola: jumped along the track (7.5)"),
              std::string::npos);

    for (int i = 0; i < 60; ++i) {
        host.race().report_flag(static_cast<std::uint8_t>(3 + i), FlagKind::too_fast, 1);
    }
    EXPECT_EQ(host.race().flags().size(), 50u);
}

// One client can name 15 others with 5 kinds each, more different reports than the host's list
// keeps: sent twice over, each is still logged once, while each still raises its warning. A report
// about an id that no car of any race has is no report.
TEST_F(OnlineSessionRace, AReportIsLoggedOnceHoweverManyOthersComeBetween) {
    for (int round = 0; round < 2; ++round) {
        for (std::uint8_t accused = 0; accused < kMaxPlayers; ++accused) {
            for (int kind = 1; kind <= 5; ++kind) {
                b.race().report_flag(accused, static_cast<FlagKind>(kind), 1);
            }
        }
        net.settle();
    }
    b.race().report_flag(kMaxPlayers, FlagKind::too_fast, 1);
    b.race().report_flag(0xFF, FlagKind::too_fast, 1);
    net.settle();
    EXPECT_EQ(of_kind(TestNet::events(host), Event::flag_report).size(), 2u * 15 * 5);
    EXPECT_EQ(host.race().flags().size(), 50u);
    const std::string warnings = log.warnings();
    std::size_t logged = 0;
    for (std::size_t at = warnings.find("flagged by Ola"); at != std::string::npos;
         at = warnings.find("flagged by Ola", at + 1)) {
        ++logged;
    }
    EXPECT_EQ(logged, 15u * 5);
}

TEST_F(OnlineSessionRace, ATicksStateSendsAllocateNothingOnceTheLinksHaveTheirRoom) {
    load_and_go();
    net.settle();

    constexpr std::uint32_t kTicks = 600;
    constexpr std::uint32_t kWarmUp = 10;
    std::size_t allocations = 0;
    for (std::uint32_t tick = 1; tick <= kTicks; ++tick) {
        const std::size_t before = test::allocation_count();
        host.race().send_state(state(tick));
        host.race().send_cpu_state(state(tick, 0x80));
        host.race().send_cpu_state(state(tick, 0x81));
        a.race().send_state(state(tick));
        b.race().send_state(state(tick));
        if (tick > kWarmUp) {
            allocations += test::allocation_count() - before;
        }
        net.clock.advance(16);
        net.settle();
    }
    EXPECT_EQ(allocations, 0u);

    // The states went out whole, each tick's over the last.
    for (Session* s : {&a, &b}) {
        ASSERT_NE(s->race().remote(0), nullptr);
        EXPECT_EQ(s->race().remote(0)->snapshot.sequence, kTicks);
        ASSERT_NE(s->race().remote(0x81), nullptr);
        EXPECT_EQ(s->race().remote(0x81)->snapshot.sequence, kTicks);
    }
    ASSERT_NE(host.race().remote(2), nullptr);
    EXPECT_EQ(host.race().remote(2)->snapshot.sequence, kTicks);
    ASSERT_NE(b.race().remote(1), nullptr);
    EXPECT_EQ(b.race().remote(1)->snapshot.sequence, kTicks);
}

// What a race's session takes of what its players say: contacts that can happen, states as far
// along as the race has run and as many as it makes, and reports that name whom they are about.

/// A car standing at `x` along the x axis, its nose that way, at the step's race time.
CarSnapshot standing(std::uint32_t sequence, float x = 0) {
    return moving(sequence, x, 0);
}

Event::Hit fling(std::uint32_t step, float x) {
    return {.step = step, .point_x = x, .impulse_x = 60000};
}

// Kai parks at the start and flings Ola, 300 m on, and Hana, 600 m on, again and again: nothing
// reaches either race, both machines report Kai, the sender, and hear its contacts no more, even
// once they could be true. Ola's machine hears Kai directly, and judges by its own view.
TEST_F(OnlineRaceUnderWay, AHitterOutOfReachIsRefusedAndReportedAsTheSender) {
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
                                          "point is off the hitter's own car"));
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

// Ola tells the host that her car stands 300 m away while Kai, told otherwise, touches it: the
// host cannot know which of the two lies, so it passes nothing on and blames neither. Kai, heard
// as ever, still touches the host's car.
TEST_F(OnlineRaceUnderWay, AContactThatTheCarHitsOwnStatesDenyBlamesNoOneOnTheHost) {
    state_from(host, 1, standing(50));
    state_from(host, 2, standing(50, 300));
    host.race().send_state(standing(50, 4));
    net.settle();
    const Event::Hit touch{.step = 50, .point_x = 2, .impulse_x = 100};
    for (int i = 0; i < 6; ++i) {
        contact_from(host, 1, 2, touch);
    }
    net.settle();
    EXPECT_EQ(host.race().contacts_refused(), 6u);
    EXPECT_FALSE(TestNet::has_event(TestNet::events(b), Event::contact));
    EXPECT_FALSE(TestNet::has_event(TestNet::events(host), Event::flag_report));
    EXPECT_THAT(log.warnings(), Not(HasSubstr("reports crashes that cannot happen")));

    contact_from(host, 1, 0, touch);
    EXPECT_TRUE(TestNet::has_event(TestNet::events(host), Event::contact));
}

// Kai names a point on Ola's car 6 m from his own, where his own states put him: the host needs
// nothing of Ola's car to know that no crash of his happened there, and names him.
TEST_F(OnlineRaceUnderWay, AContactOffTheHittersOwnCarIsItsLieOnTheHostToo) {
    state_from(host, 1, standing(50));
    state_from(host, 2, standing(50, 6));
    net.settle();
    const Event::Hit shove{.step = 50, .point_x = 6, .impulse_x = 100};
    for (int i = 0; i < 3; ++i) {
        contact_from(host, 1, 2, shove);
    }
    net.settle();
    EXPECT_FALSE(TestNet::has_event(TestNet::events(b), Event::contact));
    EXPECT_THAT(log.warnings(),
                HasSubstr("Online: Kai flagged by Hana: reports crashes that cannot happen"));
}

// Kai's last state came some steps before his crash into Hana's standing car: the host carries it
// forward as far as Kai's states take to arrive, half his round trip, and only a quarter of a
// second however slow his link; a contact beyond that is refused, blaming nobody.
TEST_F(OnlineRaceUnderWay, AHittersStatesMayBeAsLateAsItsLinkMakesThem) {
    struct Case {
        double rtt_ms;
        std::uint32_t late_steps;
        bool taken;
    };
    const std::vector<Case> cases = {
        {0, 2, true}, {0, 8, false}, {200, 8, true}, {2000, 17, true}, {2000, 20, false},
    };
    // Within the steps that the race has run, so that every state is taken.
    std::uint32_t step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rtt_ms << " ms, " << c.late_steps << " steps");
        step += 30;
        SessionAccess::client_conn(host, 1)->rtt = c.rtt_ms;
        state_from(host, 1, standing(step, -4.5f));
        for (std::uint32_t own = step; own <= step + c.late_steps; ++own) {
            host.race().send_state(standing(own));
        }
        contact_from(host, 1, 0, {.step = step + c.late_steps, .point_x = -2, .impulse_x = 100});
        EXPECT_EQ(TestNet::has_event(TestNet::events(host), Event::contact), c.taken);
    }
    EXPECT_FALSE(TestNet::has_event(TestNet::events(host), Event::flag_report));
}

// A state that says it is from an hour into the race, as a forged one would, is not taken: the
// car's true states after it still move it.
TEST_F(OnlineRaceUnderWay, AStateFarAheadOfTheRaceFreezesNoCar) {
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
TEST_F(OnlineRaceUnderWay, AFloodOfStatesIsCutToWhatARaceMakes) {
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
TEST_F(OnlineRaceUnderWay, AReportAboutAPlayerWhoLeftNamesItsNumber) {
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
