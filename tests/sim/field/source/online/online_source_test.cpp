/*
 * Checks how exact_online_source turns an online car record into the source a race car is built
 * from: a label, a tyre stage, and parts and settings that may be absent. Each test makes a
 * record, by hand or from the database, changes the fields it cares about, converts it and reads
 * the result. A caller that passes an engine condition gets it overwritten, and null is accepted
 * in its place.
 */
#include "sim/field/source/online/online_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "sample/cars/database.h"
#include "sample/cars/events.h"
#include "sim/field/source/arcade_car.h"
#include "sim/spec/engine_condition.h"

namespace trov::race {
namespace {

class OnlineCars : public testing::Test {
protected:
    // Loaded anew for each test, since gtest builds a fresh fixture every time, so a test may
    // rename entries without disturbing the others.
    data::CarDatabase database = sample::sample_database().load();

    const data::Car& first_car() const { return database.cars.front(); }
};

TEST_F(OnlineCars, AGarageCarBringsItsBuildAndItsEngineWear) {
    game::OnlineCar car;
    car.kind = game::OnlineCar::kGarage;
    car.label = first_car().label;
    car.parts = first_car().parts;
    car.settings.brake_f = 5;
    // The second value is not a number and must come out as 0, while the 1500 passes through
    // unchanged.
    car.condition = {1500.0f, std::nanf("")};
    // Starts with nonzero values so that a field left unwritten would show: 7, 9, 9 must become 0,
    // 1500, 0.
    sim::EngineCondition condition{7, 9, 9};
    const ExactCarSource source = exact_online_source(database, car, "testcourse", &condition);
    EXPECT_EQ(source.label, car.label);
    ASSERT_TRUE(source.parts);
    EXPECT_EQ(*source.parts, car.parts);
    ASSERT_TRUE(source.settings);
    EXPECT_EQ(source.settings->brake_f, 5);
    EXPECT_EQ(source.tire, -1);
    EXPECT_EQ(condition, (sim::EngineCondition{0, 1500.0f, 0.0f}));
}

TEST_F(OnlineCars, AStockCarIsItsLabelAndAFreshEngine) {
    const game::OnlineCar car = game::online_car_from_db(database, first_car().label, 0);
    sim::EngineCondition condition{7, 9, 9};
    const ExactCarSource source = exact_online_source(database, car, "testcourse", &condition);
    EXPECT_EQ(source.label, first_car().label);
    EXPECT_FALSE(source.parts);
    EXPECT_FALSE(source.settings);
    EXPECT_EQ(condition, sim::EngineCondition{});
}

// A stock car on its first tyre compound races with the parts that fit it.
TEST_F(OnlineCars, AStockCarOnTyresOfItsOwnChoiceRacesWithItsParts) {
    game::OnlineCar car = game::online_car_from_db(database, first_car().label, 0);
    // Zero counts as a choice here: it alone brings in the parts and settings that the untouched
    // stock car goes without.
    car.tires = 0;
    const ExactCarSource source = exact_online_source(database, car, "testcourse", nullptr);
    EXPECT_TRUE(source.parts);
    EXPECT_TRUE(source.settings);
}

TEST_F(OnlineCars, ATunedCarRacesWithItsPartsAndSettings) {
    game::OnlineCar car = game::online_car_from_db(database, first_car().label, 0);
    car.tuned = sim::CarSettings{};
    // Tuning alone is enough to bring parts along with the settings; no tyre is chosen here.
    car.tuned->brake_f = 3;
    const ExactCarSource source = exact_online_source(database, car, "testcourse", nullptr);
    ASSERT_TRUE(source.parts);
    ASSERT_TRUE(source.settings);
}

TEST_F(OnlineCars, AnArcadeCarRacesOnItsTyreStage) {
    const std::string arcade = sample::arcade_label(first_car().label);
    game::OnlineCar car = game::online_car_from_arcade(database, arcade, 0);
    ExactCarSource source = exact_online_source(database, car, "testcourse", nullptr);
    EXPECT_EQ(source.label, arcade);
    EXPECT_EQ(source.tire, kRacingTyres);
    EXPECT_FALSE(source.parts);

    car.tires = kDriftTyres;
    source = exact_online_source(database, car, "testcourse", nullptr);
    EXPECT_EQ(source.tire, kDriftTyres);
    car.tires = 0;
    source = exact_online_source(database, car, "testcourse", nullptr);
    EXPECT_EQ(source.tire, 0) << "the first stage is a stage too";

    // A label the arcade list lacks falls back to the ordinary car's label, and the tyre stays at
    // -1, which stands for no stage.
    car.arcade_label = "no_such_arcade_car";
    car.tires = -1;
    source = exact_online_source(database, car, "testcourse", nullptr);
    EXPECT_EQ(source.label, first_car().label);
    EXPECT_EQ(source.tire, -1);
}

TEST_F(OnlineCars, AnArcadeCarRacesUnderItsEntrysOwnLabel) {
    // A record may name an entry without the underscore that the entry's own label begins with:
    // the car races as that entry, under the label the database knows it by.
    const std::string arcade = sample::arcade_label(first_car().label);
    // Built before the renaming below, so the record keeps the label without the underscore while
    // the database moves on.
    const game::OnlineCar car = game::online_car_from_arcade(database, arcade, 0);
    for (data::CarVariant& entry : database.arcade_cars) {
        if (entry.label == arcade) {
            entry.label = "_" + arcade;
        }
    }
    const ExactCarSource source = exact_online_source(database, car, "testcourse", nullptr);
    EXPECT_EQ(source.label, "_" + arcade);
    EXPECT_EQ(source.tire, kRacingTyres);
    // The returned label must also lead back to an entry that equipment can be made from.
    EXPECT_TRUE(exact_equipment(database, source, nullptr));
}

}  // namespace
}  // namespace trov::race
