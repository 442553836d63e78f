/*
 * Drives a lobby from both ends: a host and its clients run as real sessions over loopback UDP,
 * and the checks read rosters, records, events and log text on either side. The fixture's helpers
 * start a host and join clients to it, and the test net polls them all until nothing is in flight.
 * Settling moves no time, so a test that needs a timeout or a link to expire has to advance the
 * clock itself. Two tests leave that scheme: one runs on real threads, the other takes a client
 * out of the net.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/net/session/session_harness.h"
#include "tests/support/log_capture.h"

namespace trov::net {
namespace {

using test::TestNet;

class OnlineSession : public testing::Test {
protected:
    // The switch is static, so it also covers the sessions a test builds without the net.
    void SetUp() override { Session::set_advertise_lan(false); }

    // Port 0 lets the system pick a free port, which clients then read from the host. The checks
    // here are EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    Session& host_session() {
        Session& host = net.add();
        std::string error;
        EXPECT_TRUE(host.host(0, "Hana", "car_a", 1, &error)) << error;
        return host;
    }

    // A true result from the session's join only means the attempt has begun. Settling carries it
    // through, so on return the client is either in the roster or refused and closed. The
    // reference stays valid when more sessions are added, since the net holds them by pointer.
    Session& join(Session& host, const std::string& name) {
        Session& client = net.add();
        std::string error;
        EXPECT_TRUE(client.join(test::loopback(host), name, "car_b", 2, &error)) << error;
        net.settle();
        return client;
    }

    TestNet net;
    test::LogCapture log;
};

TEST_F(OnlineSession, AClientJoinsByAddressAndGetsTheRoster) {
    Session& host = host_session();
    Session& client = join(host, "Kai");
    EXPECT_NE(log.text().find("Online: hosting on UDP port " + std::to_string(host.local_port())),
              std::string::npos);
    EXPECT_NE(log.text().find("Online: joined as player 1"), std::string::npos);
    EXPECT_EQ(client.self_id(), 1);
    EXPECT_EQ(SessionAccess::session_key(client), SessionAccess::session_key(host));
    ASSERT_EQ(client.roster().size(), 2u);
    EXPECT_EQ(client.roster()[0].name, "Hana");
    EXPECT_EQ(client.roster()[1].name, "Kai");
    EXPECT_EQ(client.roster()[1].car, "car_b");
    // Reading the events empties the queue, so they are taken once and kept for all three checks.
    const auto events = TestNet::events(client);
    EXPECT_TRUE(TestNet::has_event(events, Event::joined));
    EXPECT_TRUE(TestNet::has_event(events, Event::lobby_changed));
    EXPECT_TRUE(TestNet::has_event(events, Event::settings_arrived));
}

TEST_F(OnlineSession, NamesIdsAndReadiness) {
    Session& host = host_session();
    Session& first = join(host, "");
    Session& second = join(host, "Ola");
    EXPECT_EQ(host.player(1)->name, "Player 2");
    EXPECT_EQ(second.self_id(), 2);

    EXPECT_FALSE(host.all_ready());
    first.set_ready(true);
    net.settle();
    EXPECT_FALSE(host.all_ready());
    second.set_car("car_c", 4);
    second.set_ready(true);
    net.settle();
    // The host has not set itself ready, so the answer hangs on the two clients alone.
    EXPECT_TRUE(host.all_ready());
    EXPECT_EQ(host.player(2)->car, "car_c");
    EXPECT_EQ(first.player(2)->paint, 4);

    first.close();
    net.run_for(50);
    EXPECT_EQ(host.player(1), nullptr);
    Session& third = join(host, "Uma");
    EXPECT_EQ(third.self_id(), 1);  // the freed id is given again
}

TEST_F(OnlineSession, SettingsAndCarRecordsReachEveryone) {
    Session& host = host_session();
    Settings settings;
    settings.course = "testcourse";
    settings.laps = 120;
    settings.max_ps = 300;
    settings.cpu_cars.resize(3);
    settings.cpu_cars[1].skill = 2;
    settings.cpu_ahead = 1;
    host.set_settings(settings);
    host.set_car_info({1, 2, 3});
    host.set_cpu_car_info(0, {9});
    // CPU car n keeps its record under id 0x80 + n, so index 31 would be 0x9F. The settings hold
    // three CPU cars, and the client must find nothing under that id.
    host.set_cpu_car_info(31, {8});

    // The client joins after everything was set, so the host has to send a newcomer its present
    // state, not just later changes. The 120 laps arrive as 99, the upper limit.
    Session& client = join(host, "Kai");
    EXPECT_EQ(client.settings().course, "testcourse");
    EXPECT_EQ(client.settings().laps, 99);
    EXPECT_EQ(client.settings().cpu_cars.size(), 3u);
    EXPECT_EQ(client.settings().cpu_cars[1].skill, 2);
    ASSERT_TRUE(client.car_info(0));
    EXPECT_EQ(*client.car_info(0), (Bytes{1, 2, 3}));
    ASSERT_TRUE(client.car_info(0x80));
    EXPECT_EQ(client.car_info(0x9F), nullptr);

    // 1024 bytes is the longest record taken. The 1025 bytes tried below test the other side of
    // that limit, and the earlier record must survive them.
    client.set_car_info(Bytes(1024, 7));
    client.set_car_extra({5});
    net.settle();
    ASSERT_TRUE(host.car_info(1));
    EXPECT_EQ(host.car_info(1)->size(), 1024u);
    ASSERT_TRUE(host.car_extra(1));
    ASSERT_TRUE(client.car_info(1));  // the host sends it back to its owner too

    client.set_car_info(Bytes(1025, 1));  // too long: neither kept nor sent
    net.settle();
    EXPECT_EQ(host.car_info(1)->size(), 1024u);
}

// Being ready applies to the car as the host knows it. A record with the same bytes leaves
// readiness alone, while a changed record or extra clears it.
TEST_F(OnlineSession, TheHostTakesCarRecordsOnlyInTheLobbyAndAChangedOneUnreadies) {
    Session& host = host_session();
    Session& client = join(host, "Kai");
    client.set_car_info({1, 2, 3});
    client.set_ready(true);
    net.settle();
    ASSERT_TRUE(host.player(1)->ready);

    client.set_car_info({1, 2, 3});  // the same car again keeps its readiness
    net.settle();
    EXPECT_TRUE(host.player(1)->ready);

    client.set_car_info({1, 2, 4});
    net.settle();
    EXPECT_FALSE(host.player(1)->ready);
    EXPECT_FALSE(client.player(1)->ready);  // the roster tells the client too
    EXPECT_EQ(*host.car_info(1), (Bytes{1, 2, 4}));

    client.set_car_extra({7});
    client.set_ready(true);
    net.settle();
    client.set_car_extra({8});
    net.settle();
    EXPECT_FALSE(host.player(1)->ready);

    client.set_ready(true);
    net.settle();
    host.load();
    net.settle();
    ASSERT_EQ(host.phase(), 1);
    client.set_car_info({9});
    client.set_car_extra({9});
    net.settle();
    // Both records are still the last ones sent in the lobby; the {9} sent after loading began is
    // dropped.
    EXPECT_EQ(*host.car_info(1), (Bytes{1, 2, 4}));
    EXPECT_EQ(*host.car_extra(1), (Bytes{8}));
}

TEST_F(OnlineSession, RefusalsEndTheJoin) {
    Session& host = host_session();
    host.set_disc({"zv3", "the PAL release"});
    // The disc has to be set before joining, so the helper that adds and joins in one step will
    // not do here.
    Session& client = net.add();
    client.set_disc({"vx", "another game"});
    ASSERT_TRUE(client.join(test::loopback(host), "Kai", "car_b", 0));
    net.settle();
    EXPECT_FALSE(client.is_open());
    const auto events = TestNet::events(client);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, Event::refused);
    EXPECT_EQ(events.back().text,
              "the host plays the PAL release, you another game; discs must match");
    EXPECT_NE(log.warnings().find("Online: the host refused: "), std::string::npos);
}

TEST_F(OnlineSession, AFullSessionAndARunningRaceRefuseNewcomers) {
    Session& host = host_session();
    // Fifteen clients and the host make sixteen, which fills the session.
    for (int i = 1; i < 16; ++i) {
        join(host, "P" + std::to_string(i));
    }
    EXPECT_EQ(host.roster().size(), 16u);
    Session& late = join(host, "Late");
    EXPECT_FALSE(late.is_open());
    EXPECT_EQ(TestNet::events(late).back().text, "the session is full");

    // The kick frees a place first. Otherwise the next newcomer would be refused for a full
    // session and the running race would go untested.
    host.kick(15, "");
    net.run_for(1600, 100);
    EXPECT_EQ(host.roster().size(), 15u);
    host.load();
    Session& during = join(host, "During");
    EXPECT_EQ(TestNet::events(during).back().text, "a race is running");
}

TEST_F(OnlineSession, AKickedPlayerIsToldAndItsIdIsRememberedUntilItsLinkGoes) {
    Session& host = host_session();
    Session& kicked = join(host, "Kai");
    Session& other = join(host, "Ola");
    // An empty reason reaches the player as the default text checked below.
    host.kick(1, "");
    net.settle();
    EXPECT_FALSE(kicked.is_open());
    EXPECT_EQ(TestNet::events(kicked).back().text, "removed by the host");

    // A newcomer before the kicked link is gone must not take its id.
    Session& newcomer = join(host, "New");
    EXPECT_EQ(newcomer.self_id(), 3);
    // Old events are thrown away here, so the player_left found below must have come while the
    // kicked link ran out.
    TestNet::events(other);
    net.run_for(1600, 100);
    EXPECT_NE(host.player(3), nullptr);
    EXPECT_TRUE(TestNet::has_event(TestNet::events(other), Event::player_left));
    EXPECT_NE(newcomer.player(3), nullptr);
}

TEST_F(OnlineSession, ALostHostEndsTheSessionForItsClient) {
    Session& host = host_session();
    Session& client = join(host, "Kai");
    host.close();
    // No time passes here, so the client learns of the end from the host's message and not from a
    // timeout.
    net.settle();
    EXPECT_FALSE(client.is_open());
    const auto events = TestNet::events(client);
    EXPECT_EQ(events.back().kind, Event::disconnected);
    EXPECT_EQ(events.back().text, "the host closed the session");
}

TEST_F(OnlineSession, TheReceiveThreadCarriesAJoin) {
    // The sessions as the game runs them, each with its own receive thread and the steady clock.
    // It polls until the join is through or the client gives up; only the test's time limit ends
    // a join that never comes.
    Session host;
    // These two are not in the net, so settling would not poll them; the loop below does.
    Session client;
    ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
    ASSERT_TRUE(client.join(test::loopback(host), "Kai", "car_b", 0));
    while (client.roster().size() < 2 && client.is_open()) {
        host.poll();
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client.self_id(), 1);
    ASSERT_EQ(client.roster().size(), 2u);
    EXPECT_EQ(host.player(1)->name, "Kai");
}

TEST_F(OnlineSession, ASilentLinkTimesOut) {
    Session& host = host_session();
    Session& mute = join(host, "Mute");
    // Dropping the links without closing the session sends no goodbye, so the host can notice only
    // the silence.
    SessionAccess::conns(mute).clear();  // it sends nothing from now on
    // The limit is bracketed: after 7.9 s of silence the player is still there, after 8.1 s it is
    // gone.
    net.run_for(7900, 100);
    EXPECT_NE(host.player(1), nullptr);
    net.run_for(200, 100);
    EXPECT_EQ(host.player(1), nullptr);
    EXPECT_NE(log.text().find("Online: player 1 (127.0.0.1:"), std::string::npos);
    EXPECT_NE(log.text().find("left: connection timed out"), std::string::npos);
}

TEST_F(OnlineSession, AClientHeldUpBetweenPollsStaysForAMinute) {
    Session& host = host_session();
    join(host, "Busy");
    // From here on the client's own thread is held up, as by a race that loads on a busy machine:
    // only its receive thread runs, and the host polls alone.
    std::unique_ptr<Session> busy = std::move(net.sessions.back());
    // The moved-from slot is now null and the net would dereference it when polling, so it must go
    // before the next settle. The session itself stays where it was, owned by the test.
    net.sessions.pop_back();
    const auto hold = [&](double ms) {
        for (double t = 0; t < ms; t += 100) {
            net.clock.advance(100);
            // The tick comes before settling, so the host reads what it sent within the same step.
            SessionAccess::keep_alive_tick(*busy);
            net.settle();
        }
    };
    // 12 s is well past the 8 s of silence that drops a link, so only the keep-alive can explain
    // the player staying.
    hold(12'000);
    EXPECT_NE(host.player(1), nullptr);
    // This poll ends the first hold, and the minute counts afresh from here.
    busy->poll();
    EXPECT_NE(log.text().find("Online: busy for 12.0 s; the links were kept alive meanwhile"),
              std::string::npos);
    EXPECT_NE(busy->self_id(), -1);

    // Held up for over a minute, it counts as stuck, and the host lets it go.
    hold(59'900);
    EXPECT_NE(host.player(1), nullptr);
    // 59.9 s and 8.2 s make 68.1 s since the last poll: the keep-alive stops at about 60 s, and
    // the 8 s of silence then run out just before the end.
    hold(8'200);
    EXPECT_EQ(host.player(1), nullptr);
    EXPECT_NE(log.text().find("left: connection timed out"), std::string::npos);
}

}  // namespace
}  // namespace trov::net
