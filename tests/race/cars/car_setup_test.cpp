/*
 * Builds a CarSetup from the sample car database by label and checks what reaches it. The three
 * tests cover a label without records, the sample cars with their own records, and a mod car laid
 * over an existing label.
 */
#include "race/cars/car_setup.h"

#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "data/database/mod_car.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"

namespace trov::race {
namespace {

TEST(CarSetup, AnUnknownCarKeepsEveryDefault) {
    const data::CarDatabase db = sample::sample_database().load();
    const CarSetup setup = car_setup_from_database(db, "nothing");
    CarSetup expected;
    // The label is kept even when nothing is found for it; the other fields stay at the defaults
    // checked below.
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
        // Ratios must not rise from one gear to the next; equal neighbours would still pass.
        EXPECT_TRUE(std::ranges::is_sorted(setup.gear_ratios, std::greater<>()));
        // The description is in millimetres and the setup in metres, so 2500 becomes 2.5, with a
        // centimetre allowed for rounding.
        EXPECT_NEAR(setup.wheels.wheelbase, car.wheelbase_mm / 1000.0, 0.01);
        EXPECT_FALSE(setup.body_mod.present());
    }
}

TEST(CarSetup, AModCarBringsItsBodyMod) {
    data::CarDatabase db = sample::sample_database().load();
    const sample::CarDescription& donor = sample::sample_cars().front();
    data::ModCar mod;
    mod.label = donor.label;  // a mod car over a label that has records
    // The two wheelbases differ by 200 mm, which gives the body something to be fitted to.
    mod.stock_wheelbase_mm = 2500;
    mod.wheelbase_mm = 2700;
    mod.wheel = "spoke";
    db.add_mod_car(mod);
    const CarSetup setup = car_setup_from_database(db, donor.label);
    EXPECT_TRUE(setup.body_mod.has_fit);
    EXPECT_EQ(setup.body_mod.wheel_name, "spoke");
}

}  // namespace
}  // namespace trov::race
