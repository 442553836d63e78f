/*
 * Builds race fields on the sample course and checks what they report from the countdown to the
 * standings. The fixture holds the database, course, track and a config; a test edits the config
 * and then calls create(), because the field is made from the config as it stands at that moment.
 * Stepping the player moves the whole field on, so clock, laps, impulses and standings are read
 * between steps of 1/60 s. Some tests stop at the race plan, the event lookup or the ranking rule
 * and need no running race.
 */
#include "sim/field/race_field.h"

#include <gmock/gmock.h>

#include <cmath>
#include <utility>

#include "disc/vfs.h"
#include "race/track/race_track.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/field/exact_services.h"
#include "sim/field/field_config.h"
#include "sim/field/layout/grid.h"
#include "sim/field/layout/race_plan.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"
#include "tests/sim/field/sample_field_config.h"

namespace trov::race {
namespace {

constexpr const char* kCar = kSampleFieldCar;

/// A race of the player and three opponents on the sample course, with no event.
class RaceFieldTest : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the course bytes already exist
    // when the config is made from them.
    RaceFieldTest() {
        config = sample_field_config(course);
        config.opponents = {kCar, kCar, kCar};
        config.max_opponents = 3;
    }

    // A failed creation is reported here but does not stop the test, so null can come back. Tests
    // that keep the field assert on it before using it.
    std::unique_ptr<RaceField> create() {
        std::string error;
        std::unique_ptr<RaceField> made = RaceField::create(*track, database, config, &error);
        EXPECT_TRUE(made) << error;
        return made;
    }

    // The values that stand for no laps at all: -1 where a lap time would be, since 0 could be
    // read as a time, and 0 for counts and distance.
    static void expect_empty(const CarLaps& laps) {
        EXPECT_EQ(laps.laps, 0);
        EXPECT_FALSE(laps.started);
        EXPECT_EQ(laps.last_lap, -1);
        EXPECT_EQ(laps.best_lap, -1);
        EXPECT_EQ(laps.distance, 0);
        EXPECT_EQ(laps.record_best, -1);
        EXPECT_EQ(laps.record_time, 0);
    }

    // Declaration order matters from here to the track: make_track reads both the vfs and the
    // course, so they must come first. Destruction runs the other way, so the track goes before
    // what it was made from.
    data::CarDatabase database = sample::sample_database().load();
    std::shared_ptr<const Bytes> course = std::make_shared<const Bytes>(
        sample::CourseDraft(sample::sample_course("crestpark")).write());
    Vfs vfs{nullptr};
    std::unique_ptr<RaceTrack> track = make_track(vfs, *course, "crestpark");
    FieldConfig config;
};

TEST_F(RaceFieldTest, AnOnlineRaceSetsItsOwnCarsOnThePlacesItGives) {
    config.opponents = {kCar};
    config.max_opponents = 1;
    config.player_slot = 0;
    // The field is a temporary that dies at the end of this statement, so the position is copied
    // out into a Vec3.
    const Vec3 next = create()->opponents().state(0).position;
    config.practice_grid = {0, 3};
    const Vec3 practice = create()->opponents().state(0).position;
    // Cleared so that the third position can come from local_slots alone and not from the practice
    // grid set before.
    config.practice_grid.clear();
    config.local_slots = {0, 3};
    const Vec3 online = create()->opponents().state(0).position;
    // Moving the opponent from the place beside pole to slot 3 must shift it by more than a metre,
    // while the two ways of naming slot 3 must agree exactly.
    EXPECT_GT(length(online - next), 1.0f);
    EXPECT_EQ(length(online - practice), 0.0f);
}

TEST_F(RaceFieldTest, WithoutASecondPlayerItsAnswersAreEmpty) {
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->second().present());
    EXPECT_EQ(field->second().finish(), -1);
    EXPECT_EQ(field->second().position(), 0);
    EXPECT_EQ(field->second().brake(), 0);
    EXPECT_EQ(field->second().wall_impulse(), 0);
    EXPECT_EQ(field->second().car_impulse(), 0);
    EXPECT_EQ(field->second().impact(), 0);
    EXPECT_EQ(field->second().telemetry(), nullptr);
    EXPECT_FALSE(field->second().facts());
    expect_empty(field->second().laps());
    // Asking by car number gives the same empty answer as asking the second player directly.
    expect_empty(field->car_laps(RaceField::kSecond));
    // With three opponents the count, 3, is the first number past the last one. car_laps answers
    // it with empty laps, whereas opponents().state(3) below throws.
    expect_empty(field->car_laps(field->opponents().count()));
    expect_empty(field->car_laps(-3));
    EXPECT_EQ(field->car_message(2), 0);

    EXPECT_EQ(field->opponents().count(), 3);
    EXPECT_EQ(field->opponents().labels().size(), 3u);
    EXPECT_THROW(field->opponents().state(3), std::out_of_range);
    EXPECT_EQ(field->tick_hz(), 60);
    // The string_view makes this a comparison of the text, not of two pointers.
    EXPECT_EQ(field->player().backend_name(), std::string_view("sim::exact::ExactRace"));
}

TEST_F(RaceFieldTest, TheClockReadsTheCountdownUntilTheGo) {
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->race_time(), -10) << "no event: ten seconds";
    double last = field->race_time();
    int steps = 0;
    // The limit of 720 steps, twelve seconds, ends the loop even if the clock never reaches the
    // go.
    for (; field->race_time() < 0 && steps < 60 * 12; ++steps) {
        field->player().step({}, 1.0 / 60);
        EXPECT_GE(field->race_time(), last);
        // A time counted in whole ticks gives a whole number when multiplied by 60: -9.5 s is -570
        // ticks.
        EXPECT_DOUBLE_EQ(field->race_time() * 60, std::round(field->race_time() * 60))
            << "counted in ticks before the go";
        last = field->race_time();
    }
    // Ten seconds at 60 ticks a second are 600 steps; two either way are allowed for where the go
    // falls.
    EXPECT_NEAR(steps, 600, 2);
    // Thirty steps are half a second of racing. The tolerance of 0.05 s is three ticks, which
    // covers the slack in the step where the go fell.
    for (int i = 0; i < 30; ++i) {
        field->player().step({}, 1.0 / 60);
    }
    EXPECT_NEAR(field->race_time(), 0.5, 0.05);
}

TEST_F(RaceFieldTest, StandingsListEveryCarAndPlayerPositionIsItsRank) {
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    // About 600 steps pass in the countdown, which leaves some 100, or 1.7 s, of racing: enough
    // for the cars to move, too little for one to finish.
    for (int i = 0; i < 700; ++i) {
        field->player().step({}, 1.0 / 60);
    }
    const std::vector<RaceField::Standing> rows = field->standings();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<int> cars;
    for (const RaceField::Standing& row : rows) {
        cars.push_back(row.car);
        EXPECT_FALSE(row.finished);
        EXPECT_EQ(row.finish_time, 0);
    }
    // The order is left open, since the ranking after this short run is not what is being checked
    // here.
    EXPECT_THAT(cars, testing::UnorderedElementsAre(RaceField::kPlayer, 0, 1, 2));
    // The row index counts from 0 and the position from 1, so a player in row 2 is third.
    const auto player_row = std::ranges::find(cars, RaceField::kPlayer) - cars.begin();
    EXPECT_EQ(field->player_position(), player_row + 1);
    // No step lies between the two readings, so the distances must match exactly.
    EXPECT_EQ(field->car_laps(RaceField::kPlayer).distance, rows[player_row].distance);
}

TEST_F(RaceFieldTest, OutsideImpulsesReachOnlyTheCarsTheyMay) {
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    field->player().step({}, 1.0 / 60);
    field->online().apply_opponent_impulse(0, 1, 1, 300, 400);
    EXPECT_EQ(field->opponents().car_impulse(0), 0) << "only in a race with remote cars";
    // One component that is not a number discards the whole impulse, the valid 4 included. This
    // comes before the good impulse so that a reading of 0 proves nothing got through.
    field->online().apply_player_impulse(1, 1, NAN, 4);
    EXPECT_EQ(field->player().car_impulse(), 0) << "not a number: dropped";
    field->online().apply_player_impulse(1, 1, 300, 400);
    // The reading is the length of the two components: the root of 300² + 400² is 500.
    EXPECT_EQ(field->player().car_impulse(), 500);
    EXPECT_FALSE(field->online().remote(0));
    EXPECT_FALSE(field->online().ghost(0));
    // kNever is the answer for a pair that has not touched; the player can be named as one of the
    // two by kPlayer.
    EXPECT_EQ(field->online().last_contact_with(0), RaceField::kNever);
    EXPECT_EQ(field->online().last_contact_between(RaceField::kPlayer, 0), RaceField::kNever);
    EXPECT_EQ(field->online().observed_finish(0), -1);
}

TEST_F(RaceFieldTest, RemoteCarsAreTheLastOpponentsAndTheirOwnersHaveTheLastWord) {
    config.opponents = {kCar};
    config.max_opponents = 1;
    // Remote cars are numbered after the local opponents, so these become 1 and 2 behind local car
    // 0. They come on top of max_opponents: the limit is 1, yet the count is 3.
    config.remotes = {{.name = "far", .slot = 4, .car = {.label = kCar}},
                      {.name = "away", .slot = 5, .car = {.label = "no_such_car"}}};
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    ASSERT_EQ(field->opponents().count(), 3);
    EXPECT_FALSE(field->online().remote(0));
    EXPECT_TRUE(field->online().remote(1));
    EXPECT_TRUE(field->online().remote(2));
    // A number past the last car is answered with false and does not throw.
    EXPECT_FALSE(field->online().remote(3));
    EXPECT_EQ(field->opponents().label(2), kCar) << "a car that this disc lacks looks like ours";
    // Five ticks are a twelfth of a second, too short for a lap, so the cars stay on equal laps
    // and the ranking below turns on who has finished.
    for (int i = 0; i < 5; ++i) {
        field->player().step({}, 1.0 / 60);
    }

    field->online().set_finish(1, 95.5);
    field->online().set_finish(1, 99);
    // Car 0 is driven here, so a finish reported for it from outside is ignored; it would
    // otherwise turn into a ghost, which the check on car 0 further down rules out.
    field->online().set_finish(0, 90);
    const std::vector<RaceField::Standing> rows = field->standings();
    ASSERT_EQ(rows.size(), 4u);
    // Searches the rows by their car number, since the row index is the rank and not the car.
    const auto remote = std::ranges::find(rows, 1, &RaceField::Standing::car);
    ASSERT_NE(remote, rows.end());
    EXPECT_TRUE(remote->finished);
    EXPECT_EQ(remote->finish_time, 95.5) << "the first report stands";
    EXPECT_EQ(rows.back().car, 1) << "on equal laps a finished car ranks behind";
    const auto player = std::ranges::find(rows, RaceField::kPlayer, &RaceField::Standing::car);
    EXPECT_EQ(field->player_position(), player - rows.begin() + 1);
    EXPECT_TRUE(field->online().ghost(1)) << "finished";
    EXPECT_FALSE(field->online().ghost(2));
    // A car still racing can be made a ghost by request, without a finish.
    field->online().set_ghost(2, true);
    EXPECT_TRUE(field->online().ghost(2));
    EXPECT_FALSE(field->online().ghost(0));

    field->online().apply_opponent_impulse(1, 1, 1, 300, 400);
    EXPECT_EQ(field->opponents().car_impulse(1), 0) << "a remote car's owner applies its own";
    // The same call had no effect in a field without remote cars. Here it reaches the local
    // opponent, again with a length of 500.
    field->online().apply_opponent_impulse(0, 1, 1, 300, 400);
    EXPECT_EQ(field->opponents().car_impulse(0), 500);
    // An infinite component is dropped like one that is not a number, so the earlier 500 stays.
    field->online().apply_opponent_impulse(0, 1, 1, INFINITY, 400);
    EXPECT_EQ(field->opponents().car_impulse(0), 500);

    EXPECT_FALSE(field->online().retired(1));
    field->online().set_retired(1);
    // Retirement too is taken from outside for a remote car and ignored for a local one.
    field->online().set_retired(0);
    EXPECT_TRUE(field->online().retired(1));
    EXPECT_FALSE(field->online().retired(0));
    EXPECT_EQ(field->online().last_contact_with(1), RaceField::kNever);
    EXPECT_EQ(field->online().last_local_contact(2), RaceField::kNever);
    // Impulses applied from outside do not come back out as hits of this field's own.
    EXPECT_TRUE(field->online().take_hits().empty());
}

TEST_F(RaceFieldTest, ASecondPlayerIsEntryOneAndNoOpponent) {
    // The second player needs both the split-screen mode and a car of its own; the opponents are
    // emptied so that the standings hold just the two players.
    config.options.mode = sim::exact::Conductor::battle_split;
    config.options.second.car.label = kCar;
    config.opponents.clear();
    config.max_opponents = 0;
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->second().present());
    EXPECT_EQ(field->opponents().count(), 0);
    EXPECT_NE(field->second().telemetry(), nullptr);
    EXPECT_TRUE(field->second().facts());
    for (int i = 0; i < 5; ++i) {
        field->player().step({}, 1.0 / 60);
    }
    std::vector<int> cars;
    for (const RaceField::Standing& row : field->standings()) {
        cars.push_back(row.car);
    }
    EXPECT_THAT(cars, testing::UnorderedElementsAre(RaceField::kPlayer, RaceField::kSecond));
    // Positions count from 1, and 0 is kept for a second player who is absent.
    EXPECT_GE(field->second().position(), 1);
    EXPECT_EQ(field->second().laps().distance, field->car_laps(RaceField::kSecond).distance);
    EXPECT_NE(field->second().state().position, field->player().state().position);
    EXPECT_EQ(field->second().finish(), -1) << "not finished";
}

TEST_F(RaceFieldTest, TheTrackHandsItsLapsToTheFieldsLapSource) {
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    EXPECT_EQ(track->best_lap_time(), -1);
    track->set_lap_source(exact_lap_source(*field));
    EXPECT_EQ(track->best_lap_time(), -1) << "no lap yet";
    EXPECT_EQ(track->laps_completed(), 0);
    EXPECT_FALSE(track->lap_started());
    // The field is local and dies before the fixture's track, so the track must let go of the lap
    // source while the field still exists.
    track->set_lap_source(nullptr);
}

// The clock counts down the ticks to the go, the last of them too, with no lap under way, then
// reads the race's own;
// every opponent's laps are its own, the first one's too; the best laps are the player's and each
// opponent's; the lap's progress stays between nothing and all of it.
TEST_F(RaceFieldTest, TheClockTheLapsAndTheBestLapsReachTheirEnds) {
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    const LapSource* laps = exact_lap_source(*field);
    ASSERT_NE(laps, nullptr);
    // A start value the ten-second countdown cannot read, so the check after the loop fails if no
    // time before the go was ever seen.
    double last_before_go = -100;
    // Some 600 steps reach the go and about ten follow, just enough for the opponents to have
    // covered some distance.
    for (int step = 0; step < 610; ++step) {
        EXPECT_GE(laps->lap_progress(), 0);
        EXPECT_LE(laps->lap_progress(), 1);
        if (field->race_time() < 0) {
            last_before_go = field->race_time();
            EXPECT_EQ(field->car_laps(RaceField::kPlayer).current_lap, 0) << "no lap yet";
        }
        field->player().step({}, 1.0 / 60);
    }
    // The last reading below zero is exactly one tick, so the countdown neither skips its last
    // tick nor ends early.
    EXPECT_EQ(last_before_go, -1.0 / 60);
    for (int opponent = 0; opponent < field->opponents().count(); ++opponent) {
        EXPECT_GT(field->car_laps(opponent).distance, 0) << opponent;
    }
    // One entry for the player and one for each of the three opponents.
    EXPECT_EQ(exact_best_laps(*field).best.size(), 4u);
}

// The player starts from the slot asked for, from pole to the last of the grid, or behind every
// opponent when none is asked for or one beyond the grid.
TEST_F(RaceFieldTest, ThePlayerStartsFromItsSlotOrBehindTheOpponents) {
    // Positions count from 1, so slot 0 is first. With three opponents, both -1 and 99 put the
    // player fourth. One tick is stepped, so the ranking still shows the grid order.
    const struct { int slot, position; } cases[] = {{0, 1}, {1, 2}, {-1, 4}, {99, 4}};
    for (const auto& c : cases) {
        config.player_slot = c.slot;
        const std::unique_ptr<RaceField> field = create();
        ASSERT_TRUE(field) << c.slot;
        field->player().step({}, 1.0 / 60);
        EXPECT_EQ(field->player_position(), c.position) << c.slot;
    }
}

// At most as many opponents as asked for race, none for a count below zero, and no more than the
// grid has room for beside the players and the remote cars, however many remote cars there are.
TEST_F(RaceFieldTest, OpponentsFillWhatRoomTheGridLeaves) {
    config.max_opponents = -1;
    EXPECT_EQ(create()->opponents().count(), 0);

    // Both the list and the limit allow twelve, so the grid alone decides: eight slots less the
    // player's leave seven.
    config.max_opponents = 12;
    config.opponents.assign(12, kCar);
    EXPECT_EQ(create()->opponents().count(), 7) << "an eight-slot grid";

    for (int slot = 1; slot < 8; ++slot) {
        config.remotes.push_back({.name = "far", .slot = slot, .car = {.label = kCar}});
    }
    // This eighth remote car shares slot 7 with the one before it and is still taken. With the
    // player that makes nine cars for eight slots, so the room left for local opponents must stop
    // at zero and not go negative.
    config.remotes.push_back({.name = "late", .slot = 7, .car = {.label = kCar}});
    const std::unique_ptr<RaceField> field = create();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->opponents().count(), 8) << "the remote cars, and no local one";
}

// A remote car's slot must lie on the course's grid.
TEST_F(RaceFieldTest, ARemoteCarsSlotIsOnTheGrid) {
    config.max_opponents = 0;
    // Both ends of the grid and the first number past each: 0 and 7 are accepted, -1 and 8
    // refused.
    for (const int slot : {-1, 0, 7, 8}) {
        config.remotes = {{.name = "far", .slot = slot, .car = {.label = kCar}}};
        std::string error;
        // Only success matters, so the field is dropped at once; on failure the reason is left in
        // the error text.
        const bool made = RaceField::create(*track, database, config, &error) != nullptr;
        EXPECT_EQ(made, slot == 0 || slot == 7) << slot << ": " << error;
        if (!made) {
            EXPECT_EQ(error, "the course's grid has 8 slots") << slot;
        }
    }
}

// A course's grid gives at most eight slots; one of a single slot still takes the player, and
// one of two the second player, or a free run's ghost.
TEST_F(RaceFieldTest, TheGridTakesAtMostEightOfTheCoursesSlots) {
    // Swaps in a course file with another number of slots while the track stays the same, so the
    // opponent counts below show that the grid is read from this file.
    const auto on_grid_of = [&](int slots) {
        sample::CourseSpec spec = sample::sample_course("crestpark");
        spec.grid_slots = slots;
        config.options.course_file =
            std::make_shared<const Bytes>(sample::CourseDraft(spec).write());
        std::string error;
        std::unique_ptr<RaceField> made = RaceField::create(*track, database, config, &error);
        EXPECT_TRUE(made) << slots << ": " << error;
        return made;
    };
    config.opponents.assign(12, kCar);
    config.max_opponents = 12;
    // Ten slots are cut to eight, which leaves seven beside the player; a single slot goes to the
    // player and leaves none.
    for (const auto& [slots, opponents] : {std::pair{10, 7}, {1, 0}}) {
        const std::unique_ptr<RaceField> field = on_grid_of(slots);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->opponents().count(), opponents) << slots;
    }

    // The config still asks for twelve opponents, yet on a grid of two the second player must be
    // present.
    config.options.mode = sim::exact::Conductor::battle_split;
    config.options.second.car.label = kCar;
    const std::unique_ptr<RaceField> battle = on_grid_of(2);
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->second().present());

    config.options.mode = sim::exact::Conductor::free_run;
    const std::unique_ptr<RaceField> free_run = on_grid_of(2);
    ASSERT_TRUE(free_run);
    EXPECT_EQ(exact_race_of(*free_run)->cars.size(), 2u) << "the player and its ghost";
}

// The second player starts beside the first: behind, or ahead from the last slot.
TEST_F(RaceFieldTest, TheSecondPlayerStartsBesideTheFirst) {
    config.options.mode = sim::exact::Conductor::battle_split;
    config.options.second.car.label = kCar;
    config.opponents.clear();
    config.max_opponents = 0;
    // From slot 3 the second player gets 4. Slot 7 has nothing behind it on a grid of eight, so
    // there the second player gets 6.
    for (const auto& [first, second] : {std::pair{0, 1}, {3, 4}, {7, 6}}) {
        config.player_slot = first;
        // The plan alone settles the slots, so no race is built. Entry 0 is the player and entry 1
        // the second player.
        const RacePlan plan = plan_race(database, config);
        ASSERT_GE(plan.setup.entries.size(), 2u);
        EXPECT_EQ(plan.setup.entries[0].slot, first);
        EXPECT_EQ(plan.setup.entries[1].slot, second) << first;
    }
}

// Tyre wear of one times turns wear on even where the event has none.
TEST_F(RaceFieldTest, TyreWearOfOneTimesTurnsWearOn) {
    // Zero leaves wear as the event has it, which is off here with no event. One is a request in
    // its own right, although it multiplies by nothing more than one.
    for (const int wear_x : {0, 1}) {
        config.options.wear_x = wear_x;
        const std::unique_ptr<RaceField> field = create();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->player().telemetry().wear_on, wear_x == 1) << wear_x;
    }
}

// An event counts only where its record reaches to its start settings.
TEST_F(RaceFieldTest, AnEventCountsOnlyWithItsStartSettings) {
    ASSERT_FALSE(database.events.empty());
    data::Event& event = database.events.front();
    // The last byte of this record is the one at kStartType. The full size therefore just reaches
    // the start settings, and one byte less stops right before them.
    const std::vector<std::uint8_t> record(data::event_field::kStartType + 1);
    for (const std::size_t size : {record.size(), record.size() - 1}) {
        event.record = ByteSpan(record.data(), size);
        EXPECT_EQ(whole_event(database, event.label) != nullptr, size == record.size()) << size;
    }
    EXPECT_EQ(whole_event(database, ""), nullptr);
}

// A run against the clock keeps a lap count of one or more and runs on without one otherwise;
// a split-screen battle's catch-up lies from 0 to 2.
TEST_F(RaceFieldTest, ARunsLapsAndABattlesCatchUpKeepTheirRanges) {
    config.opponents.clear();
    config.max_opponents = 0;
    config.options.mode = sim::exact::Conductor::time_trial;
    // A planned count of -1 means no lap limit: 0 laps asked for becomes -1, while 1 and 3 pass
    // through unchanged.
    for (const auto& [laps, planned] : {std::pair{0, -1}, {1, 1}, {3, 3}}) {
        config.options.laps = laps;
        EXPECT_EQ(plan_race(database, config).setup.laps, planned) << laps;
    }
    config.options.mode = sim::exact::Conductor::battle_split;
    config.options.second.car.label = kCar;
    config.options.laps = 2;
    // Values outside the range are moved to its nearer end: -1 becomes 0 and 3 becomes 2.
    for (const auto& [catch_up, planned] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {3, 2}}) {
        config.battle_catch_up = catch_up;
        EXPECT_EQ(plan_race(database, config).setup.battle_catch_up, planned) << catch_up;
    }
}

// The order of the standings: more laps first; on equal laps a car still racing before one that
// ended there, finished cars by their time and racing ones by their distance. Neither of two equal
// standings ranks ahead, so a dead heat keeps its order.
TEST(RanksAhead, OrdersByLapsThenTimeOrDistanceAndNeitherOfADeadHeat) {
    using Standing = RaceField::Standing;
    const Standing racing{.car = 0, .laps = 3, .distance = 200};
    const Standing finished{.car = 1, .finished = true, .finish_time = 95.5, .laps = 3};
    // Pairs that differ appear both ways round, so an answer of true one way must be false the
    // other. An entry against itself must give false, as standard sorts demand of a comparison.
    // Laps come before distance: 3 laps and 200 beat 2 laps and 900.
    const struct {
        Standing a, b;
        bool ahead;
    } cases[] = {
        {racing, racing, false},
        {finished, finished, false},
        {racing, {.laps = 2, .distance = 900}, true},
        {{.laps = 2, .distance = 900}, racing, false},
        {racing, finished, true},
        {finished, racing, false},
        {finished, {.finished = true, .finish_time = 95.75, .laps = 3}, true},
        {{.finished = true, .finish_time = 95.75, .laps = 3}, finished, false},
        {racing, {.laps = 3, .distance = 199.5}, true},
        {{.laps = 3, .distance = 199.5}, racing, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ranks_ahead(c.a, c.b), c.ahead)
            << c.a.laps << " " << c.a.finish_time << " " << c.a.distance << " against " << c.b.laps
            << " " << c.b.finish_time << " " << c.b.distance;
    }
}

}  // namespace
}  // namespace trov::race
