#include "sim/field/exact/exact_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "course/road_format.h"
#include "pad/pad_state.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/field/exact_services.h"
#include "sim/field/layout/race_plan.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"
#include "tests/sim/field/sample_field_config.h"

// The exact field's parts, handed the race's own lists as a step would leave them: hits and
// contacts, lines crossed, laps below the line, the pedal style the player picks, the standings
// of remote cars that report a finish, and a recorded race played back to its last frame.

namespace trov::race {
namespace {

using sim::exact::Car;
using sim::exact::ExactRace;
using sim::exact::Hit;
using sim::exact::RaceEvent;

constexpr const char* kCar = kSampleFieldCar;

/// The player and three opponents on the sample course, or the player, one opponent and two
/// remote cars.
class ExactFieldTest : public testing::Test {
protected:
    ExactFieldTest() {
        config = sample_field_config(course);
        config.opponents = {kCar, kCar, kCar};
        config.max_opponents = 3;
    }

    void add_remotes() {
        config.opponents = {kCar};
        config.max_opponents = 1;
        config.remotes = {{.name = "far", .slot = 4, .car = {.label = kCar}},
                          {.name = "away", .slot = 5, .car = {.label = kCar}}};
    }

    std::unique_ptr<ExactField> make() const { return make(plan_race(database, config)); }

    std::unique_ptr<ExactField> make(RacePlan plan) const {
        return std::make_unique<ExactField>(config, std::move(plan));
    }

    data::CarDatabase database = sample::sample_database().load();
    std::shared_ptr<const Bytes> course = std::make_shared<const Bytes>(
        sample::CourseDraft(sample::sample_course("crestpark")).write());
    FieldConfig config;
};

// A car's hits from other cars read as the strongest of them, on the wall's scale; its wall hits
// add up; its impact is the larger of the two for its mass.
TEST_F(ExactFieldTest, HitsReachTheViewsOfTheirCars) {
    const std::unique_ptr<ExactField> field = make();
    ExactRace& race = *field->cars.race;
    const auto hit = [](int car, Hit::Kind kind, float value) {
        return Hit{.car = car, .kind = kind, .value = ee::from_host(value)};
    };
    race.contacts.hits = {hit(1, Hit::kCar, 0.01f), hit(1, Hit::kCar, 0.02f),
                          hit(2, Hit::kWall, 300),  hit(2, Hit::kWall, 200),
                          hit(3, Hit::kCar, 0.04f), hit(3, Hit::kWall, 100),
                          hit(9, Hit::kCar, 1)};
    field->cars.refresh();
    const struct {
        int entry;
        float car, wall;
    } cases[] = {{1, 300, 0}, {2, 0, 500}, {3, 600, 100}, {0, 0, 0}};
    for (const auto& c : cases) {
        const CarView& view = field->cars.views[c.entry];
        EXPECT_FLOAT_EQ(view.car_impulse, c.car) << c.entry;
        EXPECT_FLOAT_EQ(view.wall_impulse, c.wall) << c.entry;
        const float mass_share = ee::to_host(race.cars[c.entry].p.inv_mass);
        EXPECT_FLOAT_EQ(view.impact, std::max(c.car, c.wall) * mass_share) << c.entry;
    }
    EXPECT_EQ(field->cars.contacts, 3);
}

// A car still behind the line it started behind has begun no lap, and counts none.
TEST_F(ExactFieldTest, AnOpponentsLapsNeverCountBelowNothing) {
    const std::unique_ptr<ExactField> field = make();
    Car& car = field->cars.race->cars[1];
    const struct {
        int laps, base, begun, done;
    } cases[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}, {3, 1, 2, 1}, {1, 0, 1, 0}};
    for (const auto& c : cases) {
        car.laps = static_cast<std::uint8_t>(c.laps);
        car.lap_base = static_cast<std::uint8_t>(c.base);
        EXPECT_EQ(field->opponents().lap_count(0), c.begun) << c.laps << " " << c.base;
        EXPECT_EQ(field->opponents().laps(0), c.done) << c.laps << " " << c.base;
    }
}

TEST_F(ExactFieldTest, AStartAfterFourSecondsCountsThemDown) {
    RacePlan plan = plan_race(database, config);
    plan.setup.start_type = sim::exact::kStartAfterFourSeconds;
    EXPECT_EQ(make(std::move(plan))->race_time(), -4);
}

// With a pad, the player's choice of gearbox changes a car between automatic and manual, and
// leaves every other style as it is.
TEST_F(ExactFieldTest, ThePadsGearboxChoiceSwitchesOnlyBetweenAutomaticAndManual) {
    using namespace sim::exact;
    const struct {
        std::uint8_t style;
        bool automatic;
        std::uint8_t after;
    } cases[] = {
        {kStyleManual, true, kStyleAutomatic},    {kStyleAutomatic, false, kStyleManual},
        {kStyleAutomatic, true, kStyleAutomatic}, {kStyleKickdown, false, kStyleKickdown},
        {kStyleKickdown, true, kStyleKickdown},   {kStyleSequential, true, kStyleSequential},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<ExactField> field = make();
        Car& car = field->cars.race->cars.front();
        car.pedal_style = c.style;
        const PadState pad;
        PlayerControls controls{.pad = &pad};
        controls.inputs.automatic = c.automatic;
        field->step(controls);
        EXPECT_EQ(car.pedal_style, c.after) << int{c.style} << " " << c.automatic;
    }
}

/// The news of a step in which opponent 0 (entry 1) goes from `laps_before` to `laps_after`
/// with the race's `events`.
std::vector<RaceField::CarCrossing> crossings_of(ExactField& field, int laps_before, int laps_after,
                                                 std::vector<RaceEvent> events) {
    ExactRace& race = *field.cars.race;
    Car& car = race.cars[1];
    car.lap_base = 0;
    car.laps = static_cast<std::uint8_t>(laps_before);
    car.x530 = 1000;
    car.sector = 0;
    field.news.before_step(race);
    car.laps = static_cast<std::uint8_t>(laps_after);
    car.x530 = 66000;
    race.events = std::move(events);
    field.news.after_step(field.cars);
    return field.news.crossings;
}

// The first lap line crossed ends lap 0, timed from the car's lap clock; a sector line announced
// within a lap gives the split before it, and a time of nothing is a time.
TEST_F(ExactFieldTest, TheNewsOfALineCrossedNamesItsLapAndSplit) {
    const std::unique_ptr<ExactField> field = make();
    const int sectors = field->cars.race->course->query->sectors();

    const auto lap_line = crossings_of(*field, 1, 2, {});
    ASSERT_EQ(lap_line.size(), 1u);
    EXPECT_EQ(lap_line[0].car, 0);
    EXPECT_TRUE(lap_line[0].crossing.lap_line);
    EXPECT_EQ(lap_line[0].crossing.lap, 0);
    EXPECT_EQ(lap_line[0].crossing.split, sectors);
    EXPECT_EQ(lap_line[0].crossing.time_ms, 65000);
    EXPECT_EQ(lap_line[0].crossing.at_ms, 66000u);
    EXPECT_FALSE(lap_line[0].crossing.timed);

    const std::vector<RaceEvent> announced = {
        {.kind = RaceEvent::Kind::sector, .car = 1},
        {.kind = RaceEvent::Kind::time, .car = 1, .value = 0},
    };
    const auto sector = crossings_of(*field, 1, 1, announced);
    ASSERT_EQ(sector.size(), 1u);
    EXPECT_FALSE(sector[0].crossing.lap_line);
    EXPECT_EQ(sector[0].crossing.split, 0) << "sector 0 reads as the first split";
    EXPECT_EQ(sector[0].crossing.time_ms, 0);
    EXPECT_EQ(sector[0].crossing.at_ms, 66000u);

    EXPECT_TRUE(crossings_of(*field, 0, 1, {}).empty()) << "the start's own crossing";
    EXPECT_TRUE(crossings_of(*field, 2, 2, {}).empty()) << "no line";
}

// Only the remote cars are posed; a contact names the remote car and the local one, with the
// remote car's impulse in the host's plane, and is kept for the pair.
TEST_F(ExactFieldTest, ContactsWithRemoteCarsAreTheirsAndKeptForThePair) {
    add_remotes();
    const std::unique_ptr<ExactField> field = make();
    ExactRace& race = *field->cars.race;
    ASSERT_EQ(field->cars.count(), 4);
    for (int entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(race.posed(entry), entry >= 2) << entry;
    }

    race.contacts.pair_contacts = {
        {.first = 2, .second = 1, .x = 3, .y = 4, .impulse_x = 5, .impulse_y = 6},
        {.first = 0, .second = 3, .x = 7, .y = 8, .impulse_x = 9, .impulse_y = 10},
    };
    field->remotes.after_step(12.5);
    const std::vector<OnlineCars::RemoteHit> hits = field->online().take_hits();
    ASSERT_EQ(hits.size(), 2u);
    const struct {
        int remote, local;
        float at_x, at_z, impulse_x, impulse_z;
    } expected[] = {{1, 0, 3, -4, 5, -6}, {2, RaceField::kPlayer, 7, -8, -9, 10}};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].remote, expected[i].remote) << i;
        EXPECT_EQ(hits[i].local, expected[i].local) << i;
        EXPECT_EQ(hits[i].at_x, expected[i].at_x) << i;
        EXPECT_EQ(hits[i].at_z, expected[i].at_z) << i;
        EXPECT_EQ(hits[i].impulse_x, expected[i].impulse_x) << i;
        EXPECT_EQ(hits[i].impulse_z, expected[i].impulse_z) << i;
    }
    EXPECT_EQ(field->online().last_contact_between(0, 1), 12.5);
    EXPECT_EQ(field->online().last_contact_between(RaceField::kPlayer, 2), 12.5);
    EXPECT_EQ(field->online().last_contact_between(RaceField::kPlayer, 1), RaceField::kNever);
    EXPECT_EQ(field->online().last_contact_with(2), 12.5);
    EXPECT_EQ(field->online().last_contact_with(1), RaceField::kNever);
    EXPECT_EQ(field->online().last_local_contact(1), 12.5);
}

// A remote car that leads the race's order and reports a finish drops behind every car still
// racing on its lap, and the rest keep their ranks.
TEST_F(ExactFieldTest, ARemoteLeaderThatReportsAFinishDropsToTheBack) {
    add_remotes();
    const std::unique_ptr<ExactField> field = make();
    ExactRace& race = *field->cars.race;
    // Far into a long race, so that a rank taken from beyond the rows could only fall behind.
    for (Car& car : race.cars) {
        car.laps = 250;
    }
    std::ranges::rotate(race.order.begin(), race.order.begin() + 2, race.order.begin() + 3);
    ASSERT_EQ(race.order[0], 2);
    field->online().set_finish(1, 80);
    const std::vector<RaceField::Standing>& rows = field->standings();
    std::vector<int> cars;
    for (const RaceField::Standing& row : rows) {
        cars.push_back(row.car);
    }
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.back().car, 1);
    EXPECT_TRUE(std::ranges::is_sorted(rows, ranks_ahead));
    std::ranges::sort(cars);
    EXPECT_EQ(cars, (std::vector<int>{RaceField::kPlayer, 0, 1, 2}));
}

// A free run counts the frames that its recorder of the player's car has passed.
TEST_F(ExactFieldTest, AFreeRunCountsThePlayersRecordedFrames) {
    config.opponents.clear();
    config.max_opponents = 0;
    config.options.mode = sim::exact::Conductor::free_run;
    const std::unique_ptr<ExactField> field = make();
    for (int i = 0; i < 700; ++i) {
        field->step({});
    }
    const sim::exact::SoloRecorders* recorders = exact_solo_recorders(*field);
    ASSERT_NE(recorders, nullptr);
    EXPECT_GT(recorders->run_stream.recorder.count, 0u);
    EXPECT_EQ(exact_device_frame(*field, 0), recorders->run_stream.recorder.count);
    EXPECT_EQ(exact_device_frame(*field, -1), 0u);
}

// The lap's progress runs from nothing to all of it, and stays there before and past the line; a
// damaged course whose lap has no length reads none.
TEST_F(ExactFieldTest, TheLapsProgressStaysWithinTheLap) {
    const std::unique_ptr<ExactField> field = make();
    Car& car = field->cars.race->cars.front();
    const float length = field->cars.lap_length();
    ASSERT_GT(length, 0);
    const struct {
        float driven, progress;
    } cases[] = {{-5, 0}, {0, 0}, {length / 4, 0.25f}, {length, 1}, {length * 1.5f, 1}};
    for (const auto& c : cases) {
        car.f3e4 = ee::from_host(c.driven);
        EXPECT_EQ(field->lap_source.lap_progress(), c.progress) << c.driven;
    }

    Bytes damaged = *course;
    const std::string_view magic = "ZVRW";
    const auto road = std::search(damaged.begin(), damaged.end(), magic.begin(), magic.end());
    ASSERT_NE(road, damaged.end());
    const float none = 0;
    std::memcpy(&*(road + course::road_format::header::length), &none, sizeof none);
    config.options.course_file = std::make_shared<const Bytes>(damaged);
    const std::unique_ptr<ExactField> no_length = make();
    ASSERT_EQ(no_length->cars.lap_length(), 0);
    no_length->cars.race->cars.front().f3e4 = ee::from_host(5);
    EXPECT_EQ(no_length->lap_source.lap_progress(), 0);
}

// An outside impulse on the player's car is the race's own in its frame, whose y is the host's -z.
TEST_F(ExactFieldTest, AnOutsideImpulseActsInTheRacesFrame) {
    const std::unique_ptr<ExactField> host = make();
    const std::unique_ptr<ExactField> own = make();
    const Car& car = host->cars.race->cars.front();
    const float x = ee::to_host(car.pos.x) + 1;
    const float z = -ee::to_host(car.pos.y) + 2;
    host->online().apply_player_impulse(x, z, 300, 400);
    own->cars.race->apply_impulse(0, ee::from_host(x), ee::from_host(-z), ee::from_host(300.0f),
                                  ee::from_host(-400.0f));
    const Car& moved = own->cars.race->cars.front();
    EXPECT_EQ(car.vel.x.bits, moved.vel.x.bits);
    EXPECT_EQ(car.vel.y.bits, moved.vel.y.bits);
    EXPECT_EQ(car.yaw_rate.bits, moved.yaw_rate.bits);
    EXPECT_NE(car.yaw_rate.bits, ee::kZero.bits) << "a turn that the impulse's sign decides";
}

// A recorded race played back is checked against its recording once its last frame has played,
// a race of the player alone too.
TEST_F(ExactFieldTest, APlaybackIsCheckedAtItsLastFrame) {
    constexpr int kSteps = 30;
    for (const int opponents : {3, 0}) {
        config.opponents.assign(opponents, kCar);
        config.options.playback = nullptr;
        const std::unique_ptr<ExactField> recorded = make();
        for (int i = 0; i < kSteps; ++i) {
            recorded->step({});
        }
        config.options.playback = exact_recording(*recorded);
        ASSERT_TRUE(config.options.playback);
        const std::unique_ptr<ExactField> played = make();
        EXPECT_EQ(played->cars.count(), 1 + opponents);
        for (int i = 0; i < kSteps - 1; ++i) {
            played->step({});
        }
        EXPECT_FALSE(exact_playback_matches(*played).has_value()) << opponents;
        played->step({});
        EXPECT_EQ(exact_playback_matches(*played), true) << opponents;
    }
}

}  // namespace
}  // namespace trov::race
