#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "sim/car/tyre/forces.h"
#include "sim/car/tyre/grip.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/tyre/wear.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

TEST(Tyre, SlipRatioIsReferredToTheFasterOfRimAndGround) {
    const struct {
        int rim, ground;
        double ratio;
        int state, sign;
    } cases[] = {{10, 8, -0.2, 1, 1},   {8, 10, 0.2, -1, -1}, {-10, -8, -0.2, 1, -1},
                 {-8, -10, 0.2, -1, 1}, {0, 10, 1, -1, -1},   {0, 0, 0, -1, 0},
                 {5, -20, -1, 1, 1},    {10, 10, 0, 1, 1},    {-10, -10, 0, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rim << " on " << c.ground);
        Car car = bench_car();
        car.w[0].rim_speed = F(c.rim);
        car.w[0].hub_vx = F(c.ground);
        slip_ratios(car, {});
        EXPECT_CLOSE(car.w[0].slip_ratio, c.ratio, 1e-5);
        EXPECT_EQ(car.t[0].slip_state, c.state);
        EXPECT_EQ(car.t[0].slip_sign, c.sign);
    }
}

// A rim turning at the standing threshold itself already rolls: its ratio is referred to the
// ground, where a standing wheel's would be a whole 1. The threshold is a thirty-sixth of 1 km/h,
// whose last bit the later programs' compiler chopped.
TEST(Tyre, ARimAtTheStandingThresholdRolls) {
    const struct {
        Program program;
        std::uint32_t threshold;
    } cases[] = {{Program::ntsc_u, 0x3C8E38E4}, {Program::vexlin4, 0x3C8E38E3}};
    for (const auto& c : cases) {
        for (const F sign : {kOne, -kOne}) {
            Car car = bench_car(c.program);
            car.w[0].rim_speed = ee::bits(c.threshold | (sign.bits & ee::kSignBit));
            car.w[0].hub_vx = F(10) * sign;
            slip_ratios(car, {});
            EXPECT_CLOSE(car.w[0].slip_ratio, 0.998264, 1e-6) << ee::to_host(car.w[0].hub_vx);
            EXPECT_EQ(car.t[0].slip_state, -1);
        }
    }
}

// The longitudinal force takes the sign of the slip: a standing wheel whose rim matches the ground
// has none, and its force is the curve's at no slip as it stands.
TEST(Tyre, TheLongitudinalForceTakesTheSignOfTheSlip) {
    const struct {
        int state, sign;
        double drive, brake;
    } cases[] = {
        {1, 1, 750, 0}, {1, -1, -750, 0}, {-1, 1, 0, 750}, {-1, -1, 0, -750}, {-1, 0, 0, 750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << ", sign " << c.sign);
        Car car = bench_car();
        car.t[0].slip_state = static_cast<std::int8_t>(c.state);
        car.t[0].slip_sign = static_cast<std::int8_t>(c.sign);
        car.t[0].long_frac = kQuarter;
        tyre_long_force(car, {});
        EXPECT_CLOSE(car.w[0].fx_drive, c.drive, 0.01);
        EXPECT_CLOSE(car.w[0].fx_brake, c.brake, 0.01);
    }
}

// From its full speed on the slip gain is whole, to the bit, for every slip byte, either way: at
// the full speed itself the softened gain would come out a unit short of one for many of them.
TEST(Tyre, TheSlipGainIsWholeFromItsFullSpeedOn) {
    Statics statics;
    statics.slip_gain_mode = {1, 1};
    for (int kmh = 0; kmh < 256; ++kmh) {
        for (int base = 0; base < 256; ++base) {
            statics.slip_gain_kmh = {static_cast<std::uint8_t>(kmh), 0};
            statics.slip_gain_base = {static_cast<std::uint8_t>(base), 0};
            derive_slip_speeds(statics);
            for (const bool late : {false, true}) {
                const SlipSpeeds& speeds = statics.slip_speeds[late][0];
                for (const F speed : {speeds.full_speed, -speeds.full_speed}) {
                    ASSERT_EQ(slip_gain(statics, 0, speed, speeds).bits, kOne.bits)
                        << kmh << " km/h, base " << base << (late ? ", late" : "");
                }
            }
        }
    }
}

/// Statics whose two slip references, the ground's and the rim's, have slip bytes of their own.
Statics unlike_slip_references() {
    Statics statics;
    statics.slip_gain_mode = {1, 1};
    statics.slip_gain_kmh = {20, 40};
    statics.slip_gain_base = {40, 10};
    statics.slip_fade_kmh = {30, 50};
    derive_slip_speeds(statics);
    return statics;
}

// A braking wheel reads the slip bytes of the ground reference and a driving one those of the rim,
// each through the speeds the race made from them once.
TEST(Tyre, EachReferenceSoftensAndFadesBySlipBytesOfItsOwn) {
    Statics statics = unlike_slip_references();
    const double kmh = 1 / 3.6;
    const struct {
        int rim, ground;
        double full, base, fade;
    } cases[] = {{3, 4, 20 * kmh, 0.4, 30 * kmh}, {4, 3, 40 * kmh, 0.1, 50 * kmh}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rim << " on " << c.ground);
        Car car = bench_car();
        car.w[0].rim_speed = F(c.rim);
        car.w[0].hub_vx = F(c.ground);
        slip_ratios(car, statics);
        const double gain = c.base + (1 - c.base) * c.ground / c.full;
        const double braking = c.rim < c.ground;
        const double ratio = gain * (c.ground - c.rim) / (braking ? c.ground : c.rim);
        EXPECT_CLOSE(car.w[0].slip_gain, gain, 1e-5);
        EXPECT_CLOSE(car.w[0].slip_ratio, ratio * (braking ? c.ground : c.rim) / c.fade, 1e-5);
    }
}

// A rear wheel as fast along the car as the wheel ahead of it takes that wheel's slip gain only
// where both refer alike: here the front wheels brake and the rear wheels drive, and the two
// references' slip bytes differ, so each wheel's gain is its own reference's.
TEST(Tyre, AWheelTakesTheGainAheadOnlyWhereBothReferAlike) {
    Statics statics = unlike_slip_references();
    // Unlike figures, then alike ones, then alike ones of which only the braking reference's
    // gain grows with the speed.
    const std::array<std::array<std::uint8_t, 2>, 3> modes{{{1, 1}, {1, 1}, {1, 0}}};
    for (std::size_t pass = 0; pass < modes.size(); ++pass) {
        const bool alike = pass > 0;
        statics.slip_gain_mode = modes[pass];
        if (alike) {
            statics.slip_gain_kmh = {40, 40};
            statics.slip_gain_base = {10, 10};
            derive_slip_speeds(statics);
        }
        // The second rear wheel runs faster than the wheel ahead of it, and across the car alike.
        Car car = bench_car();
        for (int i = 0; i < kWheels; ++i) {
            car.w[i].hub_vx = F(i == 3 ? 4 : 3);
            car.w[i].rim_speed = F(i < 2 ? 2 : 5);
        }
        slip_ratios(car, statics);
        const auto& speeds = statics.slip_speeds[0];
        for (int i = 0; i < kWheels; ++i) {
            const int reference = i < 2 ? 0 : 1;
            EXPECT_EQ(car.t[i].slip_state, i < 2 ? -1 : 1) << i;
            EXPECT_EQ(car.w[i].slip_gain.bits,
                      slip_gain(statics, reference, car.w[i].hub_vx, speeds[reference]).bits)
                << i << ", pass " << pass;
        }
    }
}

// The console's multiplier drops a carry in 0.25 x 3097.57 (0x44419918) that it keeps in the
// product the other way round (0x44419919): the wear takes the slip rate first.
TEST(Tyre, WearIsTheSlipRateTimesTheLoadInTheConsolesOrder) {
    Car car = bench_car();
    car.p.tire[0].wear_rate = kOne;
    car.p.wear_load_gain.fill(kOne);
    for (Wheel& w : car.w) {
        w.load = ee::bits(0x45419919);
        w.slip_intensity = kQuarter;
    }
    tire_wear(car, {.wear_limit = F(400), .slip_cap = kOne});
    for (const Wheel& w : car.w) {
        EXPECT_EQ(w.wear.bits, (ee::bits(0x44419918) * car.dt).bits);
    }
}

// The wear byte is the slip rate in 255ths, held at 255 where a tyre wears faster than its full
// rate or slides past the cap: it never wraps. A slip past the cap wears as the cap does.
TEST(Tyre, TheWearByteIsHeldAt255AndTheSlipAtItsCap) {
    const struct {
        std::uint32_t wear_rate;
        double slip;
        int byte;
    } cases[] = {
        {0x3F000000, 1.0, 127},  // half the full rate
        {0x3F7FFFFF, 1.0, 254},  // a unit under the full rate
        {0x3F800000, 1.0, 255},  // the full rate
        {0x3F800001, 1.0, 255},  // a unit over
        {0x3FA00000, 1.0, 255},  // 1.25: 318 unheld, 62 wrapped
        {0x3FA00000, 3.0, 255},  // and past the cap
        {0x40200000, 1.5, 255},  // 2.5 at the cap: 637 unheld
    };
    const auto worn = [](std::uint32_t wear_rate, double slip) {
        Car car = bench_car();
        car.p.tire[0].wear_rate = ee::bits(wear_rate);
        car.p.wear_load_gain.fill(kOne);
        for (Wheel& w : car.w) {
            w.slip_intensity = f(slip);
        }
        tire_wear(car, {.wear_limit = F(400), .slip_cap = f(1.5)});
        return car;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slip);
        SCOPED_TRACE(c.wear_rate);
        const Car car = worn(c.wear_rate, c.slip);
        const Car at_cap = worn(c.wear_rate, std::min(c.slip, 1.5));
        for (int i = 0; i < kWheels; ++i) {
            EXPECT_EQ(car.w[i].wear_byte, c.byte) << i;
            EXPECT_EQ(car.w[i].wear.bits, at_cap.w[i].wear.bits) << i;
        }
    }
}

TEST(Tyre, WearPassesThroughItsStagesAndCallsTheAiIn) {
    const WearParams wear{F(-100), f(0.1), F(100), f(0.02), F(200),
                          f(0.1),  F(400), f(0.3), f(0.85), kOne};
    const struct {
        int wear;
        double grip;
        int level;
    } cases[] = {{-101, 1, -128}, {-100, 0.9, -63}, {-50, 0.95, -31}, {50, 0.99, 15},
                 {150, 0.94, 47}, {300, 0.8, 95},   {500, 0.75, 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wear);
        Car car = bench_car();
        car.control = kControlAi;
        car.p.tire[0].mu[11] = kThreeQuarters;
        car.w[2].wear = F(c.wear);
        wear_grip(car, wear);
        EXPECT_CLOSE(car.w[2].wear_grip, c.grip, 1e-5);
        EXPECT_EQ(car.w[2].wear_level, c.level);
        wear_flags(car, wear, {.has_pits = 1});
        EXPECT_EQ(car.x535, c.wear >= 300 ? kCarTyresWorn | kCarWantsPit : 0);
    }
}

// A tyre calls the computer in only once its grip has fallen below the pit's grip: one exactly at
// it still runs.
TEST(Tyre, OnlyAGripBelowThePitsCallsTheAiIn) {
    const F pit_grip = f(0.85);
    const struct {
        std::uint32_t grip;
        std::uint8_t flags;
    } cases[] = {
        {pit_grip.bits + 1, 0},
        {pit_grip.bits, 0},
        {pit_grip.bits - 1, kCarTyresWorn | kCarWantsPit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grip);
        Car car = bench_car();
        car.control = kControlAi;
        for (Wheel& w : car.w) {
            w.wear = F(350);
            w.wear_grip = ee::bits(pit_grip.bits + 1);
        }
        car.w[3].wear_grip = ee::bits(c.grip);
        wear_flags(car, {.wear_limit = F(400), .pit_grip = pit_grip}, {.has_pits = 1});
        EXPECT_EQ(car.x535, c.flags);
    }
}

}  // namespace
}  // namespace trov::sim::exact
