/*
 * Checks the figures worked out from a car's data: power and torque in the release's units, the
 * peaks along a torque curve, and the top speed its gearing allows. The specs are filled in by
 * hand with just the fields each calculation needs.
 */
#include <gtest/gtest.h>

#include "disc/release/units.h"
#include "game/figures/power_figures.h"
#include "sim/spec/car_spec.h"

namespace trov::game {
namespace {

TEST(PowerFigures, ShownPowerAndTorqueAreCutAsTheConsoleCuts) {
    const Units ps;
    const Units hp{.power_name = "HP", .horsepower = true, .foot_pounds = true};
    EXPECT_EQ(display_power(199.99f, ps), 199);
    // 199.99 PS is about 197.25 HP, and the fraction is cut. Torque goes the same way below: 100
    // times 7.233 is 723.3, shown as 723.
    EXPECT_EQ(display_power(199.99f, hp), 197);
    EXPECT_EQ(display_power(0.5f, ps), 0);
    EXPECT_EQ(display_torque(0, ps), 0);
    EXPECT_EQ(display_torque(3950, ps), 3950);
    EXPECT_EQ(display_torque(100, hp), 723);
    EXPECT_STREQ(torque_unit(hp), "ft.lb");
    EXPECT_STREQ(power_unit(hp), "HP");
}

TEST(PowerFigures, PeaksAlongTheCurve) {
    sim::CarSpec flat;
    flat.curve_rpm = {1000};
    flat.curve_torque = {300};
    flat.redline_rpm = 6950;
    const PowerPeak peak = spec_power_peak(flat, 1);
    EXPECT_EQ(peak.torque_rpm, 1000) << "a flat curve peaks at its lowest speed";
    EXPECT_EQ(peak.power_rpm, 6900) << "and its power at the highest below the limit";
    EXPECT_NEAR(peak.torque_kgfm, 300 / 9.8f, 1e-4f);
    // With constant torque, power grows with engine speed: 300 / 9.8 is 30.61 kgf.m, and times
    // 6900 / 716.2 that makes about 294.9 PS.
    EXPECT_NEAR(peak.power_ps, 300 / 9.8f * 6900 / 716.2f, 0.01f);
    EXPECT_EQ(spec_power_peak(sim::CarSpec{}, 1).power_ps, 0);

    sim::CarSpec curve;
    curve.curve_rpm = {1000, 4000, 7000};
    curve.curve_torque = {200, 400, 300};
    curve.redline_rpm = 7000;
    EXPECT_EQ(spec_power_peak(curve, 1).torque_rpm, 4000);
}

TEST(PowerFigures, GearedTopSpeed) {
    sim::CarSpec car;
    car.ratios = {3.0f, 2.0f, 1.0f};
    car.final_drive = 4;
    car.tire_radius_f = 0.3f;
    car.tire_radius_r = 0.32f;
    car.redline_rpm = 6000;
    // Top gear: 6000 rpm is 628.3 rad/s, divided by 1.0 and by the final drive 4 that is 157.1 at
    // the wheel, and with a radius of 0.32 about 50.3 m/s.
    EXPECT_NEAR(geared_top_speed(car), 0.32f * (6000 * 0.10471976f / 4), 1e-3f);
    car.ratios.clear();
    // Without gears, or below without a redline, there is nothing to work from and a fixed 150 is
    // given.
    EXPECT_EQ(geared_top_speed(car), 150);
    car.ratios = {1};
    car.redline_rpm = 0;
    EXPECT_EQ(geared_top_speed(car), 150);
}

}  // namespace
}  // namespace trov::game
