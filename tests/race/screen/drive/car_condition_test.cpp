/*
 * A car's wear is followed through three runs of one sample race, each seeded, driven or read, and
 * then taken back. Whether the live wear replaces the kept one depends on the launch carrying its
 * condition and on the seed being marked as the launch's own. The runs build on each other: the
 * wear driven in the first is what the other two must leave alone.
 */
#include <gtest/gtest.h>

#include "race/screen/drive/car_condition.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

TEST(CarCondition, OnlyTheLaunchesOwnConditionTravelsBetweenRuns) {
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(race.build(SampleRace::launch("course=crestpark,laps=1")));
    race::RaceVehicle* car = race.run.player_vehicle();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->facts());
    const sim::EngineCondition worn{.odometer = 4000, .engine = 8000, .oil = 3000};
    CarCondition condition;
    condition.begin_launch(worn, true);

    condition.seed(car, condition.kept_condition(), true);
    EXPECT_EQ(car->engine_condition(), worn);
    race.run_to_finish(20);
    const sim::EngineCondition driven = car->engine_condition();
    EXPECT_GT(driven.odometer, worn.odometer);
    EXPECT_EQ(condition.live(car), driven);
    condition.take_live(car);
    EXPECT_EQ(condition.kept_condition(), driven);
    // Taking the wear ends the seeding, so a later take needs a new seed first.
    EXPECT_FALSE(condition.condition_seeded());

    // A replay's car is given the recorded condition, which is never kept.
    const sim::EngineCondition recorded{.odometer = 10, .engine = 1, .oil = 1};
    condition.seed(car, recorded, false);
    // The car now carries the recorded wear, yet `live` answers with the kept one, because this
    // seed was not the launch's own.
    EXPECT_EQ(condition.live(car), driven);
    condition.take_live(car);
    EXPECT_EQ(condition.kept_condition(), driven);

    // Without the launch's condition to carry, the carried one stays as it came.
    condition.begin_launch(driven, false);
    // The seed is marked as the launch's own this time, so only the false given to `begin_launch`
    // keeps the wear of these laps out.
    condition.seed(car, CarCondition().kept_condition(), true);
    race.run_to_finish(5);
    condition.take_live(car);
    EXPECT_EQ(condition.kept_condition(), driven);
}

}  // namespace
}  // namespace trov::race_screen
