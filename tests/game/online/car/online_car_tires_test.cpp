/*
 * Covers the choices a player can make on an online car beyond its paint: tyres and tuned
 * settings. Both follow the same rule, that a choice equal to the car's default is stored as no
 * choice at all, while the getters still report the effective value. The last test covers the text
 * form in which settings are written and read back.
 */
#include "game/online/car/online_car_tires.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_parts.h"
#include "sample/cars/database.h"
#include "sample/cars/events.h"

namespace trov::game {
namespace {

class OnlineCarTires : public testing::Test {
protected:
    data::CarDatabase database = sample::sample_database().load();
    const data::Car& first_car() const { return database.cars.front(); }
};

TEST_F(OnlineCarTires, TheDefaultTyreIsStoredAsNone) {
    OnlineCar car = online_car_from_db(database, first_car().label, 0);
    const std::vector<int> choices = online_tire_choices(database, car);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), 0);
    // Type 0 is this car's default, so it is accepted but stored as -1, and the getter turns that
    // back into 0. Type 10 is refused for a road car.
    EXPECT_TRUE(set_online_car_tires(database, car, 0));
    EXPECT_EQ(car.tires, -1);
    EXPECT_EQ(online_car_tires(database, car), 0);
    EXPECT_FALSE(set_online_car_tires(database, car, 10));
    for (const int type : choices) {
        if (type > 0) {
            EXPECT_TRUE(set_online_car_tires(database, car, type));
            EXPECT_EQ(car.tires, type);
            EXPECT_EQ(online_car_tires(database, car), type);
        }
    }

    OnlineCar arcade = online_car_from_arcade(database, sample::arcade_label(first_car().label), 0);
    ASSERT_FALSE(arcade.label.empty());
    EXPECT_EQ(online_car_tires(database, arcade), 10);
    const std::vector<int> arcade_choices = online_tire_choices(database, arcade);
    // Tyre 10 is the arcade car's default but need not be among its choices. The field is set to
    // 11 first, so that the change to -1 can be seen.
    if (std::find(arcade_choices.begin(), arcade_choices.end(), 10) != arcade_choices.end()) {
        arcade.tires = 11;
        EXPECT_TRUE(set_online_car_tires(database, arcade, 10));
        EXPECT_EQ(arcade.tires, -1);
    }
    EXPECT_STREQ(tire_type_name(10), "Arcade Racing tires");
    EXPECT_STREQ(tire_type_name(12), "?");
}

TEST_F(OnlineCarTires, TuningBackToStockLeavesNoTuning) {
    OnlineCar car = online_car_from_db(database, first_car().label, 0);
    ASSERT_TRUE(online_car_tunable(database, car));
    const sim::CarSettings stock = *online_car_settings(database, car);
    sim::CarSettings changed = stock;
    changed.camber_f += 1;
    set_online_car_settings(database, car, changed);
    ASSERT_TRUE(car.tuned);
    // Setting values equal to stock must clear the optional, not keep a copy of the stock
    // settings.
    set_online_car_settings(database, car, stock);
    EXPECT_FALSE(car.tuned);

    // The copy starts with no tuning, so the check below shows that the setter leaves a car that
    // cannot be tuned as it was.
    OnlineCar arcade = car;
    arcade.kind = OnlineCar::kArcade;
    EXPECT_FALSE(online_car_tunable(database, arcade));
    set_online_car_settings(database, arcade, changed);
    EXPECT_FALSE(arcade.tuned);
}

TEST(OnlineCarSettingsText, ReadsBackOnlyWhatItWrites) {
    sim::CarSettings settings;
    settings.gear_ratio[0] = -5;
    settings.ascc_4 = 2147483647;
    const std::string text = settings_text(settings);
    EXPECT_TRUE(text.starts_with("-5,"));
    ASSERT_TRUE(settings_from_text(text));
    EXPECT_EQ(*settings_from_text(text), settings);

    std::string spaced = text;
    // Replacing the two characters of -5 with a space and a 7 keeps the field count intact. A
    // space before a number is accepted, while one after it is refused below.
    spaced.replace(0, 2, " 7");
    EXPECT_EQ(settings_from_text(spaced)->gear_ratio[0], 7);
    // The refused texts are empty, end in an extra comma, lack the last field, start with a
    // letter, hold 2147483648, which is one more than a 32-bit int can store, or end in a space.
    for (const std::string& bad : {std::string(), text + ",", text.substr(0, text.rfind(',')),
                                   "x" + text, text.substr(0, text.rfind(',')) + ",2147483648",
                                   text.substr(0, text.rfind(',')) + ",3 "}) {
        EXPECT_FALSE(settings_from_text(bad)) << bad;
    }
}

}  // namespace
}  // namespace trov::game
