#include "sim/field/views/tyre_limits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/car/car.h"

// How near its tyres are to letting go, as the HUD and the triggers read it: each reading exactly
// at a tyre's peak, a little before and past it, beyond its top, and for tyres or wheels that have
// no peak, no grip or no load.

namespace trov::race {
namespace {

using ee::from_host;
using sim::exact::Car;

/// A car on its four wheels with both pedals down, whose tyres peak at a slip of 0.1 braking and
/// driving and at a slip angle of 0.1, on rear drive.
Car loaded_car() {
    Car car;
    for (sim::exact::TireRecord& tyre : car.p.tire) {
        tyre.slip_brake = from_host(0.1f);
        tyre.slip_drive = from_host(-0.1f);
        tyre.peak_slip = from_host(0.1f);
    }
    for (int axle = 0; axle < 2; ++axle) {
        car.p.brake_slip_scale[axle] = ee::kOne;
    }
    for (sim::exact::Wheel& wheel : car.w) {
        wheel.load = from_host(3000);
        wheel.circle = ee::kOne;
        wheel.peak_force = from_host(1000);
        wheel.slip_fade = ee::kOne;
    }
    car.brake_pedal = car.throttle_pedal = ee::kOne;
    return car;
}

/// Every wheel at this slip ratio.
Car slipping(float slip) {
    Car car = loaded_car();
    for (sim::exact::Wheel& wheel : car.w) {
        wheel.slip_ratio = from_host(slip);
    }
    return car;
}

TEST(TyreLimits, ABrakedTyreReadsItsLimitAtItsPeakAndAllOfItWellPast) {
    EXPECT_EQ(brake_limit(slipping(0)), 0);
    EXPECT_EQ(brake_limit(slipping(0.08f)), 0) << "below 85 % of the peak";
    EXPECT_NEAR(brake_limit(slipping(0.0925f)), 0.2f, 1e-5f) << "half way to the limit";
    const float at_peak = brake_limit(slipping(0.1f));
    EXPECT_LT(at_peak, 0.4f);
    EXPECT_GT(at_peak, 0.3999f);
    EXPECT_NEAR(brake_limit(slipping(0.15f)), 0.46f, 1e-5f) << "twice the excess without ABS";
    EXPECT_EQ(brake_limit(slipping(1)), 1) << "no further than all of it";

    Car with_abs = slipping(0.15f);
    for (int axle = 0; axle < 2; ++axle) {
        with_abs.p.abs_gain[axle] = from_host(0.5f);
    }
    for (sim::exact::Wheel& wheel : with_abs.w) {
        wheel.slip_gain = from_host(2);
    }
    EXPECT_NEAR(brake_limit(with_abs), 0.43f, 1e-5f) << "the ABS's share of the excess";
}

TEST(TyreLimits, ABrakeReadsNothingWithoutAPeakALoadOrThePedal) {
    Car no_peak = slipping(0.2f);
    for (sim::exact::TireRecord& tyre : no_peak.p.tire) {
        tyre.slip_brake = ee::kZero;
    }
    EXPECT_EQ(brake_limit(no_peak), 0);

    Car in_the_air = slipping(0.2f);
    for (sim::exact::Wheel& wheel : in_the_air.w) {
        wheel.load = ee::kZero;
    }
    EXPECT_EQ(brake_limit(in_the_air), 0);

    Car barely_pressed = slipping(0.2f);
    barely_pressed.brake_pedal = from_host(0.05f);
    EXPECT_EQ(brake_limit(barely_pressed), 0);
    barely_pressed.brake_pedal = from_host(0.055f);
    EXPECT_NEAR(brake_limit(barely_pressed), 0.52f, 1e-5f) << "just past the press";

    // The most locked wheel reads for the car.
    Car one_locked = loaded_car();
    one_locked.w[3].slip_ratio = from_host(1);
    EXPECT_EQ(brake_limit(one_locked), 1);
}

TEST(TyreLimits, ADrivenTyreReadsItsLimitExactlyAtItsPeak) {
    EXPECT_EQ(drive_limit(slipping(-0.1f)), 0.4f);
    EXPECT_LT(drive_limit(slipping(-0.0999f)), 0.4f);
    EXPECT_EQ(drive_limit(slipping(0.2f)), 0) << "a braking slip is no wheelspin";
}

TEST(TyreLimits, ADrivenTyreReadsTheLargerOfItsAngleAndItsForce) {
    Car pushed = loaded_car();
    for (sim::exact::Wheel& wheel : pushed.w) {
        wheel.force_a = from_host(900);
    }
    EXPECT_NEAR(drive_limit(pushed), 0.1333333f, 1e-5f) << "at 90 % of its grip";
    for (sim::exact::Wheel& wheel : pushed.w) {
        wheel.circle = ee::kZero;
    }
    EXPECT_EQ(drive_limit(pushed), 0) << "no grip left to share";

    Car turned = loaded_car();
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        turned.t[wheel].slip_angle = from_host(-0.2f);
    }
    EXPECT_EQ(drive_limit(turned), 1);
}

TEST(TyreLimits, ATyreWithoutAPeakReadsNothingUnderThrottle) {
    Car no_spin_peak = slipping(-0.2f);
    for (sim::exact::TireRecord& tyre : no_spin_peak.p.tire) {
        tyre.slip_drive = ee::kZero;
    }
    EXPECT_EQ(drive_limit(no_spin_peak), 0);
    Car no_angle_peak = slipping(-0.2f);
    for (sim::exact::TireRecord& tyre : no_angle_peak.p.tire) {
        tyre.peak_slip = ee::kZero;
    }
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        no_angle_peak.t[wheel].slip_angle = from_host(0.1f);
    }
    EXPECT_EQ(drive_limit(no_angle_peak), 0);
}

// What traction control takes off the throttle reads in place of the tyres it keeps in grip.
TEST(TyreLimits, TractionControlReadsWhatItTakesAway) {
    Car car = loaded_car();
    car.tcs_status = sim::exact::kAidActing;
    car.throttle = from_host(0.5f);
    EXPECT_NEAR(drive_limit(car), 0.7f, 1e-6f) << "half the throttle taken";
    car.throttle = from_host(1.2f);
    EXPECT_EQ(drive_limit(car), 0.4f) << "none taken";
    car.throttle_pedal = car.throttle = ee::kZero;
    EXPECT_EQ(drive_limit(car), 0) << "no pedal, nothing to take";
}

}  // namespace
}  // namespace trov::race
