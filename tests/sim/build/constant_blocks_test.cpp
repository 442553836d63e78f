/*
 * Pokes bytes into a program's tables and checks the constants that the block builders work out
 * from them: units, defaults, limits and shared curves. A test sets its bytes through the fixture,
 * calls a builder and compares the floats within a small tolerance, or exactly where the last
 * place or the sign of a zero matters. Pokes and changes of behaviour must come before the call
 * whose result they are to alter. The pedal curve test uses no tables and works from its arguments
 * alone.
 */
#include "sim/build/constant_blocks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/numeric.h"
#include "tests/sim/build/test_car.h"

namespace trov::sim::exact {
namespace {

using ee::to_host;
using ProgramTable = ProgramData::Table;

/// Starts from tables of zeros, so that the tests do not depend on how the built-in ones are tuned.
class ConstantBlocks : public testing::Test {
protected:
    // The offset is the function's own copy and moves on by one for each value, so a list fills
    // consecutive bytes: two values at 5 land on 5 and 6.
    void put(ProgramTable table, std::uint32_t offset, std::initializer_list<std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            program.poke(table, offset++, byte);
        }
    }

    ProgramData program = ProgramData::synthetic(Program::pal);
};

TEST_F(ConstantBlocks, TheRollingCurveNeedsOneToEightPoints) {
    // Must run before the pokes below: the zeroed table holds a count of 0, just under the least
    // one allowed.
    EXPECT_THAT([&] { statics(program); },
                testing::ThrowsMessage<std::runtime_error>(
                    "static physics block: 0 rolling-resistance points (1..8)"));
    // The count is 2, so the third speed, 99, is passed over and its entry stays zero. Speeds are
    // in units of 2 km/h, 18 being 36 km/h or 10 m/s, and the 15 at offset 21 is in thousandths.
    put(ProgramTable::static_physics, 11, {2, 0, 18, 99, 0, 0, 0, 0, 0, 0, 15});
    put(ProgramTable::static_physics, 46, {0xFF, 0xFF});
    // Eight different values show which bytes are read: the two gains are the last two, at offsets
    // 138 and 139.
    put(ProgramTable::static_physics, 132, {1, 2, 3, 4, 5, 6, 7, 8});
    const Statics block = statics(program);
    EXPECT_NEAR(to_host(block.roll_speed[1]), 10, 1e-5);
    EXPECT_NEAR(to_host(block.roll_coef[1]), 0.015, 1e-8);
    EXPECT_EQ(block.roll_speed[2].bits, 0u);
    EXPECT_NEAR(to_host(block.surface_roll[1]), -0.01, 1e-8);
    EXPECT_THAT(block.slip_gain_kmh, testing::ElementsAre(7, 8));
}

// The slipstream's times are in tenths of a second; the rates are their inverses a second.
TEST_F(ConstantBlocks, TheSlipstreamBuildsAndFadesOverItsTimes) {
    // 40 tenths are 4 s, a rate of 1 / 4 = 0.25; 25 tenths give 1 / 2.5 = 0.4.
    put(ProgramTable::static_physics, 5, {40, 25});
    const Slipstream slip = slipstream(program);
    EXPECT_NEAR(to_host(slip.rise_rate), 0.25, 1e-7);
    EXPECT_NEAR(to_host(slip.fall_rate), 0.4, 1e-7);
}

TEST_F(ConstantBlocks, ZeroBytesGiveDefaultsAndLateProgramsTheirConstants) {
    // A time of zero has no inverse, so a default stands in for it, here with the rate of a 4 s
    // time.
    EXPECT_EQ(to_host(slipstream(program).fall_rate), 0.25f);
    EXPECT_EQ(slipstream(program).drag_factor.bits, 0u);
    EXPECT_EQ(pad_constants(program).throttle_up.bits, ee::kOne.bits);
    EXPECT_EQ(steer_feel(program).steer_gain.bits, 0u);
    EXPECT_EQ(brake_heat_consts(program).heat_gain, ee::kOne / (ee::kOne * ee::F(9800)));
    program.behaviour.set_rule(Rule::soft_doubles, Program::vexlin4);
    // This pattern is 9800 less one last place, about 0.001, so only an exact comparison tells the
    // two divisors apart.
    EXPECT_EQ(brake_heat_consts(program).heat_gain, ee::kOne / (ee::kOne * ee::bits(0x46191FFF)));
}

TEST_F(ConstantBlocks, LaterTablesCountOnlyWhereTheyExist) {
    EXPECT_EQ(kind7_ride(program).present + aid_tunables(program, 0).switches.has_switches, 0);
    program = test::sample_program_data(Program::vexlin5);
    put(ProgramTable::kind7_ride, 0, {1, 20, 50, 0, 0, 25, 36});
    put(ProgramTable::stepless_settings, 13, {250});
    EXPECT_NEAR(to_host(kind7_ride(program).drop_start), 10, 1e-5);
    EXPECT_NEAR(to_host(statics(program).stepless.rate_rising), 2.5, 1e-5);
    EXPECT_EQ(aid_tunables(program, 0).switches.has_switches, 1);
    // Replacing the behaviour is enough to turn the switches off again.
    program.set_behaviour({});
    EXPECT_EQ(aid_tunables(program, 0).switches.has_switches, 0);
}

TEST_F(ConstantBlocks, PadRampsFollowTheStepRate) {
    put(ProgramTable::controller_settings, 2, {10});
    put(ProgramTable::controller_settings, 15, {1, 2, 3, 4});
    // The byte is divided by the steps in a second, 10 / 60 here and 10 / 50 below, so the ramp
    // lasts as long at either rate.
    EXPECT_NEAR(to_host(pad_constants(program).brake_up), 1 / 6.0, 1e-7);
    program.set_behaviour(Behaviour::of(Program::pal, 50));
    const PadConstants pad = pad_constants(program);
    EXPECT_NEAR(to_host(pad.brake_up), 1 / 5.0, 1e-7);
    // A unit is ten degrees. The four bytes differ, so swapped pairs would show.
    EXPECT_NEAR(to_host(pad.follow_in[1]), radians(30), 1e-6);
    EXPECT_NEAR(to_host(pad.follow_out[2]), radians(20), 1e-6);
}

TEST(PedalCurves, RunFromRestToFullTravel) {
    for (const std::uint8_t kind : {1, 2}) {
        for (const std::uint8_t value : {0, 15, 60, 255}) {
            const PedalCurve curve = pedal_curve_record(kind, value, false);
            for (const float x : {0.0f, 1.0f}) {
                // For kind 2 the offset must not be above zero: at rest the root would be a NaN,
                // which fails the check.
                const float v = x - to_host(curve.offset);
                const float shaped = kind == 1 ? v * v : std::sqrt(v);
                EXPECT_NEAR(to_host(curve.scale) * shaped + to_host(curve.base), x, 1e-4);
            }
        }
    }
}

TEST_F(ConstantBlocks, EffectCurvesAreMirroredAndReadFromAClampedCopy) {
    constexpr auto kEffects = ProgramTable::tyre_effect_block;
    put(kEffects, 200, {0, 9, 9, 9, 0, 5, 0, 0, 0, 255, 0, 0, 0, 18, 36, 54, 0, 0, 0, 255, 0, 9});
    put(kEffects, 228, {10, 5, 0, 1, 10, 200, 100});
    put(kEffects, 511, {25, 0, 9, 0, 3});
    // Taken after the pokes, so that a difference below could only come from building the tables.
    const std::uint64_t before = program.fingerprint();
    const EffectTables tables = effect_tables(program);
    EXPECT_EQ(program.fingerprint(), before);

    const EffectRecord& record = tables.records[4];
    EXPECT_EQ(record.curve_b.n, 8);
    EXPECT_NEAR(to_host(record.curve_a.x[1]), radians(1), 1e-7);
    EXPECT_NEAR(to_host(record.curve_a.y[1]), 1, 1e-6);
    EXPECT_NEAR(to_host(record.curve_b.x[0]), -3, 1e-6);
    EXPECT_NEAR(to_host(record.curve_b.y[0]), 0.5, 1e-6);
    // Mirroring the point at zero gives minus zero, which equals zero as a number, so the bits are
    // compared.
    EXPECT_EQ(record.curve_b.x[3].bits, ee::kSignBit);
    EXPECT_NEAR(to_host(record.curve_b.x[5]), 0.5, 1e-6);
    EXPECT_NEAR(to_host(record.base_level), 0.5, 1e-6);
    EXPECT_NEAR(to_host(record.ramp_gain), 3.6, 1e-5);
    EXPECT_NEAR(to_host(tables.rim_speed_hi), 100 / 3.6, 1e-5);
    EXPECT_EQ(to_host(sound_scales(program)[3]), 2.5f);
}

TEST_F(ConstantBlocks, AnEffectRecordSharesItsGroupsPointsOnlyWhereItHasThemAndItsInput) {
    constexpr auto kEffects = ProgramTable::tyre_effect_block;
    const EffectTables before = effect_tables(program);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(before.shares_a[i] && before.shares_b[i]) << "the first block's own, " << i;
    }
    // The loose entries of the noise and pitch blocks (records 1 and 4): sideways points all zero,
    // so alike under either input, and the pitch's falling points apart.
    for (const std::uint32_t base : {40u, 200u}) {
        // Within a block, offset 0 holds the loose record's input, 4 its sideways points and 12
        // its falling points.
        put(kEffects, base + 4, {0, 0, 0, 0});
        put(kEffects, base, {0});
    }
    put(kEffects, 200 + 12, {1, 4, 9, 16});
    EXPECT_TRUE(effect_tables(program).shares_a[4]);
    EXPECT_FALSE(effect_tables(program).shares_b[4]);
    // The points still match here; the different input alone ends the sharing.
    put(kEffects, 200, {1});
    EXPECT_FALSE(effect_tables(program).shares_a[4]) << "the other input";
    EXPECT_EQ(effect_tables(program).shares_a[7], before.shares_a[7]);

    // The first block's loose record over points of its own: the others of its group keep lookups
    // of their own, and each group is still judged by its own first record.
    put(kEffects, 40 + 4, {3, 5, 8, 13});
    // Records three apart form a group, judged by its first: 4 and 7 against 1, and 8 against 2,
    // whose points have not moved.
    const EffectTables apart = effect_tables(program);
    EXPECT_TRUE(apart.shares_a[1]) << "the first block's own";
    EXPECT_FALSE(apart.shares_a[4]);
    EXPECT_FALSE(apart.shares_a[7]);
    EXPECT_EQ(apart.shares_a[8], before.shares_a[8]);
}

}  // namespace
}  // namespace trov::sim::exact
