#include "race/cars/car_setup.h"

#include <gmock/gmock.h>

#include "data/car_database.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"

namespace trov::race {
namespace {

TEST(CarSetup, AnUnknownCarKeepsEveryDefault) {
    const data::CarDatabase db = sample::sample_database().load();
    const CarSetup setup = car_setup_from_database(db, "nothing");
    CarSetup expected;
    expected.label = "nothing";
    EXPECT_EQ(setup.label, expected.label);
    EXPECT_EQ(setup.name, "");
    EXPECT_EQ(setup.model, "");
    EXPECT_EQ(setup.rev_limit, 7500);
    EXPECT_TRUE(setup.gear_ratios.empty());
    EXPECT_EQ(setup.final_drive, 4);
    EXPECT_EQ(setup.wheels.wheelbase, 2.5f);
    EXPECT_EQ(setup.wheels.front_sidewall, 0.1f);
    EXPECT_EQ(setup.engine_sound.sound_id, 0);
}

TEST(CarSetup, ADiscCarBringsItsEngineGearsAndWheels) {
    const data::CarDatabase db = sample::sample_database().load();
    for (const sample::CarDescription& car : sample::sample_cars()) {
        SCOPED_TRACE(car.label);
        const CarSetup setup = car_setup_from_database(db, car.label);
        EXPECT_FALSE(setup.name.empty());
        EXPECT_EQ(setup.model, car.model);
        EXPECT_EQ(setup.rev_limit, car.engine.rev_limit_rpm) << "read from the engine";
        EXPECT_GE(setup.gear_ratios.size(), 4u);
        EXPECT_TRUE(std::ranges::is_sorted(setup.gear_ratios, std::greater<>()));
        EXPECT_NEAR(setup.wheels.wheelbase, car.wheelbase_mm / 1000.0, 0.01);
    }
}

}  // namespace
}  // namespace trov::race
