/*
 * Drives OnlineRace through a race's life: waiting for everybody, the common start, ghosting,
 * contacts, departures and a lost connection. Two sessions share a test clock, and each feeds an
 * OnlineRace attached to it and configured after the race has loaded. A call to frame() updates
 * the host and then the client, delivering messages after each, and leaves what they announced in
 * the news members. The fields are fakes that record the calls made on their one remote car, so
 * the tests set race time, standings and contacts by hand and then read the records.
 */
#include "race/screen/online/online_race.h"

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <bit>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_record.h"
#include "input/input_manager.h"
#include "race/clock/fixed_step.h"
#include "sample/cars/database.h"
#include "sim/field/field_config.h"
#include "tests/net/session/session_harness.h"
#include "tests/race/screen/fake_field.h"
#include "tests/race/screen/online/two_player_lobby.h"
#include "tests/support/log_capture.h"

namespace trov::test {

/// An online race's own state, moved as the session's clock would move it.
struct OnlineRaceStage {
    // Returns a reference, so a write lands in the live race; the start time test moves go_ms
    // through it.
    static race_screen::Online& state(race_screen::OnlineRace& race) { return race.state_; }
};

}  // namespace trov::test

namespace trov::race_screen {
namespace {

using test::TestNet;

/// Remote cars that record what the online layer does to them.
class RecordingRemotes : public test::FakeOnline {
public:
    // Appends without looking for duplicates, so comparing with {0} also proves that the car was
    // retired once only. The answer of retired() comes from the same list, which lets a later
    // update see the retirement.
    void set_retired(int i) override { retired_.push_back(i); }
    bool retired(int i) const override { return std::ranges::count(retired_, i) != 0; }
    // Keeps each call in order, so a test can tell both the latest setting and whether a call was
    // made at all.
    void set_ghost(int i, bool on) override { ghosts.emplace_back(i, on); }
    // One time serves for whichever car is asked about, which is enough with a single remote car.
    double last_contact_with(int /*i*/) const override { return last_contact; }
    void apply_player_impulse(float /*at_x*/, float /*at_z*/, float impulse_x,
                              float impulse_z) override {
        applied.emplace_back(impulse_x, impulse_z);
    }

    double last_contact = kNever;
    std::vector<int> retired_;
    std::vector<std::pair<int, bool>> ghosts;
    std::vector<std::pair<float, float>> applied;
};

/// A field of remote cars whose clock the test sets.
class RemoteField : public test::FakeField {
public:
    double race_time() const override { return time; }
    // Fixes the tick arithmetic of these tests: 100 ms of race are 0.1 * 60 = 6 ticks.
    double tick_hz() const override { return 60; }
    race::OnlineCars& online() override { return remotes; }
    const race::OnlineCars& online() const override { return remotes; }

    double time = 0;
    RecordingRemotes remotes;
};

/// A host and a client whose race is loaded; each has its online layer, set up from the session
/// as the field build does, over a field with one remote car.
class OnlineRaceTest : public testing::Test {
protected:
    // The race has to be loaded before configure(), which reads the cars from the session. The
    // config it fills is thrown away, since the fake fields stand in for the field built from it.
    // Each fake gets one label and one state, for the single car of the other machine.
    void SetUp() override {
        ASSERT_TRUE(test::open_lobby(net, host, client, label(), label()));
        test::load_race(net, host, client, record());
        host_race.attach(host);
        client_race.attach(client);
        race::FieldConfig config;
        host_race.configure(config, database, "crestpark");
        client_race.configure(config, database, "crestpark");
        for (RemoteField* field : {&host_field, &client_field}) {
            field->cars.labels_ = {label()};
            field->cars.states_.resize(1);
        }
    }

    std::string label() const { return database.cars.front().label; }

    Bytes record() const {
        return game::encode_online_car(game::online_car_from_db(database, label(), 0));
    }

    OnlineRun run_of(RemoteField& field, race::FixedStep& step) const {
        return {.field = &field, .fixed_step = &step};
    }

    /// One frame of each machine, the host's first.
    void frame(double dt = 1.0 / 60) {
        // News is emptied first, so a test sees what this frame alone announced. Since messages
        // are delivered between the updates, the client reacts to the host within the same frame,
        // while the host learns of the client's update only in the next one.
        host_news = {};
        client_news = {};
        host_going = host_race.update(run_of(host_field, host_step), dt, host_news);
        net.settle();
        client_going = client_race.update(run_of(client_field, client_step), dt, client_news);
        net.settle();
    }

    // Matches the whole line; a toast with a varying end needs its own search, as in the lost
    // connection test.
    static bool said(const OnlineNews& news, const std::string& text) {
        return std::ranges::count(news.toasts, text) != 0;
    }

    static bool withdrew(const OnlineNews& news, const std::string& text) {
        return std::ranges::count(news.withdrawn, text) != 0;
    }

    data::CarDatabase database = sample::sample_database().load();
    TestNet net;
    net::Session& host = net.add();
    net::Session& client = net.add();
    OnlineRace host_race;
    OnlineRace client_race;
    RemoteField host_field;
    RemoteField client_field;
    race::FixedStep host_step;
    race::FixedStep client_step;
    OnlineNews host_news;
    OnlineNews client_news;
    bool host_going = true;
    bool client_going = true;
    test::LogCapture log;
};

TEST(OnlineRaceAlone, WithoutASessionTheRaceRunsOnTheFrameClock) {
    net::Session session({}, false);
    OnlineRace online;
    online.attach(session);
    race::FieldConfig config;
    data::CarDatabase database = sample::sample_database().load();
    online.configure(config, database, "crestpark");
    EXPECT_EQ(online.state().sync_phase, 0);
    EXPECT_TRUE(online.state().solo);
    race::FixedStep step;
    // The frame clock's count passes through unchanged, and no field is needed to work it out.
    EXPECT_EQ(online.ticks({.fixed_step = &step}, 3), 3);
    OnlineNews news;
    EXPECT_TRUE(online.update({.fixed_step = &step}, 0.1, news));
    EXPECT_TRUE(news.toasts.empty());
}

/// Away from the window an online race goes on, but neither pad rumbles nor pushes: the rumble
/// request falls silent and the forces age out at once, and the log says so once until the focus
/// comes back. Pads read in the background keep both.
TEST(OnlineRaceAway, LosingTheFocusStopsBothPadsRumbleAndForceFeedback) {
    test::LogCapture log;
    InputManager input;
    OnlineRace online;
    // Gives both pads something to lose. Setting the forces also brings their age back to zero,
    // which the last check relies on.
    const auto drive_pads = [&input] {
        for (int player = 0; player < 2; ++player) {
            input.feedback.set_rumble(player, {.small = 90, .large = 200});
            input.feedback.set_force_feedback(player, {});
        }
    };
    drive_pads();
    online.take_focus_event(SDL_EVENT_WINDOW_FOCUS_LOST, &input);
    // A repeated event must not add a second log line.
    online.take_focus_event(SDL_EVENT_WINDOW_FOCUS_LOST, &input);
    EXPECT_TRUE(online.rumble_muted());
    for (const InputPlayer& player : input.players) {
        EXPECT_EQ(player.rumble_request.small, 0);
        EXPECT_EQ(player.rumble_request.large, 0);
        EXPECT_GE(player.ffb_age, kNoFeedbackAge);
    }
    const std::string away = "rumble and force feedback off while the window is away (online)";
    const std::string text = log.text();
    // First and last match are equal when the line occurs once, but also when it is absent, as
    // both are then npos. The assertion that follows rules that out.
    EXPECT_EQ(text.find(away), text.rfind(away)) << text;
    ASSERT_NE(text.find(away), std::string::npos);

    online.take_focus_event(SDL_EVENT_WINDOW_FOCUS_GAINED, &input);
    EXPECT_FALSE(online.rumble_muted());

    input.devices.set_background(true);
    drive_pads();
    online.take_focus_event(SDL_EVENT_WINDOW_FOCUS_LOST, &input);
    // Put back before the checks, which look at what the focus event left behind.
    input.devices.set_background(false);
    EXPECT_FALSE(online.rumble_muted());
    EXPECT_EQ(input.players[0].rumble_request.large, 200);
    EXPECT_EQ(input.players[0].ffb_age, 0.0);
}

TEST_F(OnlineRaceTest, BothMachinesWaitForTheGoThenFollowTheSessionClock) {
    ASSERT_EQ(host_race.state().sync_phase, 1);
    ASSERT_EQ(client_race.state().sync_phase, 1);
    // Time left over from before the start must not count towards the race, so waiting clears the
    // remainder as well as giving no ticks.
    host_step.remainder = 0.01;
    EXPECT_EQ(host_race.ticks(run_of(host_field, host_step), 2), 0);
    EXPECT_EQ(host_step.remainder, 0);

    // The client says it has loaded; the host, seeing everybody loaded, starts 1.5 s ahead at
    // once, in the same frame.
    frame();
    EXPECT_TRUE(said(client_news, "Waiting for the other players..."));
    frame();
    ASSERT_EQ(host_race.state().sync_phase, 2);
    EXPECT_NEAR(host_race.state().go_ms, net.clock.now() + 1500, 1);
    EXPECT_TRUE(said(host_news, "Get ready!"));
    EXPECT_EQ(client_race.state().sync_phase, 2);
    EXPECT_GT(client_race.state().go_ms, 0);

    // The start lies 1500 ms ahead, so this lands 100 ms after it.
    net.clock.advance(1600);
    frame();
    EXPECT_EQ(host_race.state().sync_phase, 0);
    EXPECT_EQ(client_race.state().sync_phase, 0);
    // The waiting lines come down as the race starts, rather than staying their full time.
    for (const OnlineNews* news : {&host_news, &client_news}) {
        EXPECT_TRUE(news->toasts.empty());
        EXPECT_TRUE(withdrew(*news, "Get ready!"));
        EXPECT_TRUE(withdrew(*news, "Waiting for the other players..."));
    }
    // 100 ms after the start, six ticks are due however many the frame clock gives.
    EXPECT_EQ(host_race.ticks(run_of(host_field, host_step), 1), 6);
    // The clock has not moved and the six due ticks are already given out, so a frame that offers
    // one more gets none.
    EXPECT_EQ(host_race.ticks(run_of(host_field, host_step), 1), 0);
}

TEST_F(OnlineRaceTest, ARacingStartTimeFollowsTheSessionByFiftyMillisecondsASecond) {
    frame();
    frame();
    net.clock.advance(1600);
    frame();
    ASSERT_EQ(host_race.state().sync_phase, 0);
    const double go = host_race.state().go_ms;
    // Puts the local start 200 ms earlier than the session's. At 50 ms a second, a frame of half a
    // second wins back 25 ms of that, which leaves go - 175; the whole gap would take four
    // seconds. Closing it in one go would shift the race by twelve ticks at 60 Hz.
    test::OnlineRaceStage::state(host_race).go_ms = go - 200;
    frame(0.5);
    EXPECT_DOUBLE_EQ(host_race.state().go_ms, go - 175);
}

TEST_F(OnlineRaceTest, RemoteCarsAreGhostsForTheFirstSecondsThenSolid) {
    client_field.standings_ = {{.car = race::RaceField::kPlayer}, {.car = 0}};
    frame();
    // Race time is still zero here, inside the ghosted start; 3.5 s is past its end.
    ASSERT_EQ(client_field.remotes.ghosts, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_NE(log.text().find("Online: Hana ghosted: start"), std::string::npos);
    client_field.time = 3.5;
    frame();
    EXPECT_EQ(client_field.remotes.ghosts.back(), std::make_pair(0, false));
    EXPECT_NE(log.text().find("Online: Hana solid again"), std::string::npos);
}

TEST_F(OnlineRaceTest, AContactSeenHereWithinAFifthOfASecondIsNotAppliedTwice) {
    client_field.time = 10;
    // Both cars stand at the contact's point at its step, so it can be true.
    net::CarSnapshot there;
    there.sequence = 5;
    there.time = 250;
    // Positions travel as the raw bits of floats. The hit's point is 1, 2 while the snapshot holds
    // 1, -2, so the second axis has the opposite sign there.
    there.motion.pos = {std::bit_cast<std::uint32_t>(1.0f), std::bit_cast<std::uint32_t>(-2.0f), 0};
    host.race().send_state(there);
    client.race().send_state(there);
    net.settle();
    const net::Event::Hit hit{5, 1, 2, 30, 40};
    // At race time 10 this contact is 0.1 s old, within the 0.2 s, so both machines saw the same
    // hit and applying it again would double the push.
    client_field.remotes.last_contact = 9.9;
    host.race().send_contact(static_cast<std::uint8_t>(client.self_id()), hit, -1);
    net.settle();
    frame();
    EXPECT_TRUE(client_field.remotes.applied.empty());

    // Now the last contact is 0.3 s old, so this machine missed the hit. The same hit is sent
    // again and still counts, because the first one was turned down and not applied.
    client_field.remotes.last_contact = 9.7;
    host.race().send_contact(static_cast<std::uint8_t>(client.self_id()), hit, -1);
    net.settle();
    frame();
    ASSERT_EQ(client_field.remotes.applied.size(), 1u);
    EXPECT_EQ(client_field.remotes.applied[0], std::make_pair(30.0f, 40.0f));
    EXPECT_EQ(client_race.state().hits_applied, 1u);
    // The log gives the length of the impulse: the root of 30² + 40² is 50.
    EXPECT_NE(log.text().find("Online: Hana's machine saw a hit ours missed (50 N s), applied"),
              std::string::npos);
}

TEST_F(OnlineRaceTest, APlayerWhoLeavesIsRetiredAndTheLobbyCallsEveryoneBack) {
    host_field.standings_ = {{.car = race::RaceField::kPlayer}, {.car = 0}};
    frame();
    client_race.leave(false);
    net.settle();
    frame();
    // The 0 is the car's index among the field's remote cars, not a session id.
    EXPECT_EQ(host_field.remotes.retired_, std::vector<int>{0});
    EXPECT_EQ(host_news.dropped_slots, std::vector<int>{0});
    EXPECT_TRUE(said(host_news, "Kai left the race"));
    // Its car is gone for good: the start's ghosting never ends for it.
    host_field.time = 3.5;
    frame();
    // Exactly one call, from the first frame: a retired car is passed over when the start's
    // ghosting ends.
    EXPECT_EQ(host_field.remotes.ghosts, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(log.text().find("Online: Kai solid again"), std::string::npos);

    host.lobby();
    net.settle();
    frame();
    // The order to return reaches the client twice over: update() gives false, and the news asks
    // to leave.
    EXPECT_FALSE(client_going);
    EXPECT_TRUE(client_news.leave);
}

TEST_F(OnlineRaceTest, ALostConnectionStartsTheRaceAloneAtOnce) {
    host.close();
    net.settle();
    // A whole minute passes, so the client has noticed the loss by its next update whichever way
    // it learns of it.
    net.clock.advance(60'000);
    frame();
    EXPECT_TRUE(client_race.state().solo);
    // Phase 0 is reached straight from waiting, without a start time, because nobody is left to
    // send one.
    EXPECT_EQ(client_race.state().sync_phase, 0);
    EXPECT_EQ(client_field.remotes.retired_, std::vector<int>{0});
    EXPECT_TRUE(std::ranges::any_of(client_news.toasts, [](const std::string& text) {
        return text.starts_with("Connection lost: ");
    }));
    // Alone, the race takes the frame clock's count again instead of the session's clock.
    EXPECT_EQ(client_race.ticks(run_of(client_field, client_step), 4), 4);
}

TEST(OnlineFinish, ThePlayersPlaceInTheStandingsAndFirstWhenAbsent) {
    test::FakeField field;
    field.standings_ = {{.car = 0}, {.car = race::RaceField::kPlayer}};
    // Places count from one, so the second entry gives 2. A player missing from the standings gets
    // 1, so the result is never zero.
    EXPECT_EQ(OnlineRace::finish_position(field), 2);
    field.standings_ = {{.car = 0}};
    EXPECT_EQ(OnlineRace::finish_position(field), 1);
}

}  // namespace
}  // namespace trov::race_screen
