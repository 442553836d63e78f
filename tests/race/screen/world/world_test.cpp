/*
 * Checks two things derived for a world's cars: the shadow they cast, worked out from the course's
 * sun, and their wheel sizes, looked up in the car database.
 */
#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "race/scene/light/sun_params.h"
#include "race/screen/world/car_models.h"
#include "race/screen/world/course_effects.h"

namespace trov::race_screen {
namespace {

TEST(CarShadows, TheSunCastsThemAwayFromItselfAndOnlyWhenTheCourseAsks) {
    race::SunParams sun;
    EXPECT_EQ(car_shadow_of(sun).enabled, 0) << "no sun block";
    // Both flags are needed: a valid sun without has_shadow still leaves the car shadow off.
    sun.valid = true;
    EXPECT_EQ(car_shadow_of(sun).enabled, 0) << "a sun without shadows";
    sun.has_shadow = true;
    sun.shadow_color = {0.1f, 0.2f, 0.3f};
    sun.shadow_strength = 0.7f;
    sun.shadow_length = 2;
    sun.shadow_azimuth = 90;
    sun.shadow_elevation = 60;
    sun.shadow_node5_strength = 0.4f;
    const race::CarShadowParams shadow = car_shadow_of(sun);
    EXPECT_EQ(shadow.enabled, 1);
    EXPECT_FLOAT_EQ(shadow.strength, 0.7f);
    EXPECT_FLOAT_EQ(shadow.colour.z, 0.3f);
    EXPECT_FLOAT_EQ(shadow.node5_strength, 0.4f);
    EXPECT_NEAR(shadow.offset.x, -1, 1e-5f) << "sin(-90 degrees) times 2 cos(60 degrees)";
    // The z part comes from the cosine of 90 degrees, which floating point leaves a hair off zero,
    // hence the tolerance.
    EXPECT_NEAR(shadow.offset.z, 0, 1e-5f);
    EXPECT_EQ(shadow.offset.y, 0);
}

TEST(CarWheels, AnUnknownCarStandsOnPlainWheels) {
    const data::CarDatabase nothing;
    // The empty database knows neither name, so the lookup falls back to fixed sizes instead of
    // failing.
    const WheelSpec spec = car_wheel_spec(nothing, "no_such_car", "no_such_model");
    EXPECT_FLOAT_EQ(spec.wheelbase, 2.5f);
    EXPECT_FLOAT_EQ(spec.front_radius, 0.3f);
    EXPECT_FLOAT_EQ(spec.rear_sidewall, 0.1f);
}

}  // namespace
}  // namespace trov::race_screen
