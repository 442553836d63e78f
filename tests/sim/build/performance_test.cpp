// What the conversion works out from a finished car, on cars laid out field by field: the sweep's
// last whole km/h, a stepless gearbox taking up its range at the speed it holds the engine to, the
// peaks of a curve that starts below zero and the power cap's knee.

#include <gtest/gtest.h>

#include "sim/build/convert/conversion.h"
#include "sim/car/tables/condition.h"
#include "sim/car/tables/table.h"
#include "tests/sim/build/test_car.h"

namespace trov::sim::exact {
namespace {

using ee::F;

/// A car that meets no resistance, on a torque of 100 N m that runs out from 400 to 500 rad/s.
class TopSpeed : public testing::Test {
protected:
    Conversion& car_of(Program release) {
        program_ = test::sample_program_data(release);
        inputs_ = {.program = &program_};
        inputs_.physics_globals();
        car_.emplace(spec_, inputs_);
        Engine& e = car_->p.e;
        e.rev_limit = 7000;
        e.torque.n = 3;
        e.torque.x = {F(0), F(400), F(500)};
        e.torque.y = {F(100), F(100), ee::kZero};
        return *car_;
    }

    ProgramData program_;
    ConvertInputs inputs_;
    SpecBlock spec_{};
    std::optional<Conversion> car_;
};

// Geared to 42.5 m/s at the rev limit, which is 153 km/h less a last place by the console's 3.6:
// the sweep runs up to 152 km/h, and leaves it out.
TEST_F(TopSpeed, TheSweepEndsShortOfTheWholeKmhAtTheRevLimit) {
    Conversion& c = car_of(Program::ntsc_u);
    c.p.e.torque.x[2] = F(1000);
    c.p.d.gears = 1;
    c.p.d.gear_speed[1] = ee::bits(0x4189FBD2);
    constexpr std::uint32_t kMetresPerSecond42_5 = 0x422A0000;
    ASSERT_EQ(((F(7000) * c.k.rpm) / c.p.d.gear_speed[1]).bits, kMetresPerSecond42_5);
    estimate_top_speed(c);
    EXPECT_EQ(c.p.top_speed.bits, (F(151) * c.k.kmh).bits);
}

// At 63 km/h the engine turns at just the 3000 rpm that the gearbox holds it to, so the ratio
// leaves first for the range, here twice first, and the torque runs out.
TEST_F(TopSpeed, ASteplessRangeStartsAtTheHeldSpeedItself) {
    Conversion& c = car_of(Program::vexlin1);
    Driveline& d = c.p.d;
    d.kind = kGearboxStepless;
    d.gears = 2;
    d.up_rpm = 3500;
    d.ratio[2] = F(2);
    d.gear_speed[1] = ee::bits(0x418F9D9D);
    d.gear_speed[2] = F(8);
    const F held = F(3000) * kRpmToRad(c.behaviour.late(Rule::parameter_converter));
    ASSERT_EQ(((F(63) * c.k.kmh) * d.gear_speed[1]).bits, held.bits);
    estimate_top_speed(c);
    EXPECT_EQ(d.down_rpm[0], 3000);
    EXPECT_EQ(c.p.top_speed.bits, (F(62) * c.k.kmh).bits);
}

// A block read back from outside can start its curve below zero; the peaks are looked for from
// 0 rpm up.
TEST_F(TopSpeed, ThePeaksAreLookedForFromZeroRpm) {
    Conversion& c = car_of(Program::ntsc_u);
    Engine& e = c.p.e;
    e.torque.n = 2;
    e.torque.x = {F(-100), F(600)};
    e.torque.y = {F(300), F(100)};
    EXPECT_EQ(engine_peak_of(c).torque_rpm, 0u);
}

// Where the power meets the cap's soft knee exactly, the cap takes nothing off yet.
TEST_F(TopSpeed, ThePowerCapsKneeTakesNothingOff) {
    Conversion& c = car_of(Program::ntsc_u);
    Engine& e = c.p.e;
    const F knee = F(5000) * c.k.rpm;
    e.torque.x = {F(100), knee, F(1000)};
    e.power_cap_on = 1;
    e.power_cap_soft = ee::kHalf;
    const F factor = condition_factor(c.behaviour, c.engine_condition, ee::kZero, ee::kZero);
    for (std::uint32_t step = 0; step < 16; ++step) {
        const F torque = ee::bits(0x43200000 + 0x1357 * step);  // about 160 N m
        e.torque.y = {torque * ee::kHalf, torque, torque * ee::kHalf};
        const F full = lookup_bisect(e.torque, knee) * factor;
        e.power_cap = (full * knee) * F(2);
        EXPECT_EQ(engine_peak_of(c).torque.bits, (full / c.k.g).bits) << step;
    }
}

}  // namespace
}  // namespace trov::sim::exact
