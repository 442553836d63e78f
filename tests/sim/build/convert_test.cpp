/*
 * Converts a sample car's parts into the console's block of physics parameters and compares the
 * results with figures worked out here from plain formulas. The fixture holds the parts database,
 * the program's tables and the chosen equipment; a test alters one of these, converts again and
 * reads the block by offset or through its decoded form. Values taken for comparison must
 * therefore be read before the change they are compared with. Further tests cover the figures
 * drawn from the same parts, such as the gear chart and the peak power and torque, and what
 * becomes of missing parts, oversized counts and random input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/maths/numeric.h"
#include "data/tables/part_layout.h"
#include "sim/build/constant_blocks.h"
#include "sim/build/convert/conversion.h"
#include "tests/sim/build/test_car.h"

namespace trov::sim::exact {
namespace {

using data::TableId;
using ee::F;
using ee::to_host;

constexpr double kG = 9.8;
// Turns revolutions a minute into radians a second: 2 pi / 60.
constexpr double kRpm = kPi / 30;
// In metres: half of a 16 inch rim, 0.2032, and a sidewall of half the 205 mm width, 0.1025, make
// 0.3057.
constexpr double kRadius = 8 * 0.0254 + 0.205 * 0.5;
// The car's 1200 kg less the 80 kg of its wheels, the part that rests on the springs.
constexpr double kSprung = 1200 - 80;

class Convert : public testing::Test, public test::TestCar {};

TEST_F(Convert, GivesPhysicalValuesAtTheConsolesOffsets) {
    // The front axle bears 0.55 of the sprung weight on two springs: 1120 * 9.8 * 0.55 / 2 is
    // 3018.4 N, which over 29400 N/m gives about -0.103 m.
    const double sag = -kSprung * kG * 0.55 / 2 / 29400;
    // Pairs of a byte offset in the block and the value expected there, in SI units for the most
    // part. Offsets written as 920 + n lie in the first of the tyre records, which are 436 bytes
    // apart.
    const std::pair<std::size_t, double> fields[] = {
        {0, 1.975},
        {4, 2.225},
        {16, 1.125},
        {20, 1.375},
        {28, 1.471},
        {32, 0.45},
        {36, 0.55},
        {52, kSprung * 0.165 / 1.471},
        {56, kSprung / 1200 * 0.165 / 2.5},
        {60, 0.13},
        {68, 0.13},
        {72, 1200},
        {80, 1 / kSprung},
        {84, 0.125},
        {88, radians(35)},
        {168, 40 / 3.6},
        {192, radians(24)},
        {272, std::atan2(2.5, 1.76) / radians(45)},
        {280, 1800},
        {288, 1.125 * 2 * kPi / 1800},
        {300, 0.73 * 2 * kPi / 900},
        {332, 5000 * kRpm},
        {396, 20 * kG},
        {456, 4 * kG / (7000 * kRpm)},
        {516, 0.15},
        {528, 10 * kG},
        {536, 0.4},
        {564, -12.8},
        {584, 3.4},
        {600, 13.2 / kRadius},
        {628, kRadius},
        {656, 0.1025},
        {668, kRadius},
        {676, 2.2},
        {680, 0.25},
        {692, 1 / (kRadius * kRadius)},
        {696, sag - 0.02},
        {700, sag - 0.05},
        {704, sag + 0.09},
        {708, kRadius - 0.13 + sag},
        {712, sag},
        {716, 29400},
        {752, 40},
        {756, 40 * kG},
        {820, 40},
        {856, radians(-6)},
        {888, 0.95},
        {920, kG},
        {932, 0.99},
        {920 + 52, 0.7 / 1.1},
        {920 + 148, radians(9)},
        {920 + 224, -1},
        {920 + 320, -30 / 255.0},
        {920 + 328, 0.98},
        {920 + 408, 200 * kG},
        {3568, 1.024},
        {3580, radians(-1)},
        {3596, 1.025},
        {3624, 150 * kG},
        {3636, 1200 * kRadius / (300 * kG)},
        {3664, 1200 * kG},
        {3672, kSprung * kG * 0.45},
        {3676, 0.33},
        {3680, 1.2 * 0.36},
        {3688, 0.24},
        {3752, 1},
    };
    for (const Program release : {Program::ntsc_u, Program::vexlin1}) {
        program = test::sample_program_data(release);
        // The chopped constants of the last releases must not move anything further either.
        program.behaviour.set_rule(Rule::soft_doubles,
                                   is_vexlin(release) ? Program::vexlin5 : release);
        const ParamBlock converted = block();
        for (const auto& [offset, value] : fields) {
            // The tolerance is relative, since the values run from hundredths to tens of
            // thousands. A field expected to be zero would be left no tolerance at all.
            EXPECT_NEAR(read_f32(converted, offset), value, 3e-6 * std::abs(value)) << offset;
        }
    }
}

TEST_F(Convert, CurveHeadersPointIntoTheBlock) {
    const ParamBlock converted = block({.address = 0x10000});
    using Header = std::array<std::uint32_t, 3>;
    // A header is a count of points followed by the addresses of the curve's two arrays, which are
    // the block's own address plus their offsets.
    const auto header = [&](std::size_t offset) { return read_le<Header>(converted, offset); };
    // The first array follows the 12-byte header, and the second comes 64 bytes later, which
    // leaves room for 16 floats although only four are in use.
    EXPECT_EQ(header(312), (Header{4, 0x10000 + 324, 0x10000 + 388}));
    EXPECT_EQ(header(844), (Header{4, 0x10000 + 872, 0x10000 + 904}));
    const std::uint32_t rear = 920 + 3 * 436;
    EXPECT_EQ(header(rear + 332), (Header{11, 0x10000 + rear + 224, 0x10000 + rear + 344}));
    // An unused curve has zeros for addresses too, so the block's address must not be added to
    // them.
    EXPECT_EQ(header(920 + 2 * 436 + 72), Header{}) << "no surface uses the third variant";
}

TEST_F(Convert, ConvertingTwiceGivesTheSameBlock) {
    // Clears the fourth torque word. Conversion writes the missing value back into the spec as
    // 2000, the 20 kgf m of the third point.
    put_words(TableId::engine, 30, {0});
    ConvertInputs inputs{.program = &program};
    inputs.physics_globals();
    SpecBlock tidied = spec();
    const ParamBlock first = convert_params(tidied, inputs);
    EXPECT_EQ(tidied.curve_torque[3], 2000);
    // The spec is now the tidied one, so filling in its gaps must not alter the result of a later
    // conversion.
    EXPECT_EQ(convert_params(tidied, inputs), first);
}

TEST_F(Convert, TheDamperCurvePassesThroughItsPoints) {
    const Suspension s = params().susp[0];
    const auto force = [&](float v) {
        return to_host(s.bump_g) * std::sqrt(v - to_host(s.bump_t)) + to_host(s.bump_o);
    };
    // Three points settle the three unknowns of the root curve. A root flattens as speed grows,
    // and so do these points: 60 kgf over the first 0.1 m/s, but only 45 more over the next 0.2.
    EXPECT_NEAR(force(0), 0, 0.01);
    EXPECT_NEAR(force(0.1f), 60 * kG, 0.01);
    EXPECT_NEAR(force(0.3f), 105 * kG, 0.01);

    put(TableId::suspension, 47, {60, 60});
    EXPECT_EQ(params().susp[0].bump_g.bits, 0u) << "a progressive damper has no such curve";
}

TEST_F(Convert, DriveSystemsGiveTheirLayouts) {
    // The system's number does not settle the layout by itself: system 7 is layout 7 in the
    // earlier release but 8 in the later one, where system 5 takes layout 7.
    const struct {
        Program release;
        int type, system;
        int layout, driven_axle, drive_class, front_diff;
        float awd_k;
    } cases[] = {
        {Program::ntsc_u, 1, 0, 1, 0, 1, kDiffOpen, 0},
        {Program::ntsc_u, 7, 0, 0, 1, 0, kDiffFreeWheels, 0},
        {Program::ntsc_u, 2, 0, 2, 0, 1, kDiffOpen, 0.5f},
        {Program::ntsc_u, 2, 2, 4, 1, 2, kDiffOpen, 1},
        {Program::ntsc_u, 2, 3, 5, 1, 3, kDiffOpen, 0.18f},
        {Program::ntsc_u, 2, 4, 6, 1, 2, kDiffOpen, 1 / radians(50)},
        {Program::ntsc_u, 2, 5, 0, 1, 2, kDiffFreeWheels, 0.5f},
        {Program::ntsc_u, 2, 7, 7, 1, 2, kDiffOpen, 0.5f},
        {Program::vexlin1, 2, 5, 7, 1, 0, kDiffFreeWheels, 0.5f},
        {Program::vexlin1, 2, 7, 8, 1, 2, kDiffOpen, 0.5f},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.type << "/" << expected.system);
        program = test::sample_program_data(expected.release);
        // Every row overwrites the same three bytes, so none inherits the type or system of the
        // row before. The 50 is read as a share of 0.5 or as an angle of 50 degrees, depending on
        // the system.
        put(TableId::drivetrain, 19, {50, expected.type, expected.system});
        const Params p = params();
        EXPECT_EQ(p.d.layout, expected.layout);
        EXPECT_EQ(p.d.driven_axle, expected.driven_axle);
        EXPECT_EQ(p.drive_class, expected.drive_class);
        EXPECT_EQ(p.d.diff_type[0], expected.front_diff);
        EXPECT_NEAR(to_host(p.d.awd_k), expected.awd_k, 1e-5);
    }
}

TEST_F(Convert, TheGearChartJoinsUpBetweenGears) {
    const GearChart chart = gear_chart(database, equipment);
    ASSERT_EQ(chart.gears, 5u);
    // Entry 0 belongs to the gear with the ratio of -12.8, taken without its sign: 7200 rpm gives
    // about 18.0 m/s.
    EXPECT_NEAR(to_host(chart.high_speed[0]), 7200 * kRpm * kRadius / 12.8, 1e-3);
    EXPECT_EQ(chart.low_rpm[1], 1000);
    EXPECT_EQ(chart.high_rpm[5], 7200);
    EXPECT_EQ(chart.high_rpm[6], 0);
    // Starts at the second gear, as each is compared with the one below it: its low speed lies 10
    // km/h under the top speed of that gear, so the two ranges overlap.
    for (int gear = 2; gear <= 5; ++gear) {
        EXPECT_NEAR(to_host(chart.high_speed[gear - 1] - chart.low_speed[gear]), 10 / 3.6, 0.02);
    }
}

// The power limit is the capped power over the middle of its soft zone, the knee's share halved in
// the console's order, for every knee up to 40 %.
TEST_F(Convert, ThePowerCapsSoftZoneIsWorkedOutInTheConsolesOrder) {
    const ConversionConstants k(program.behaviour);
    ConvertInputs capped;
    capped.config[3] = 23;
    // The cap is set in tens of PS, so 23 means 230. The brackets fix the order of rounding, and
    // regrouping them could change the last bit compared below.
    const F power = ((F(230) * k.g) * k.ps_divisor) * k.full_turn;
    for (int knee = 0; knee <= 40; ++knee) {
        program.poke(ProgramData::Table::static_physics, 8, static_cast<std::uint8_t>(knee));
        const F soft = F(knee) * kHundredth;
        // With a knee of 40 the soft zone is 0.4 and its half 0.2, so the limit is the cap over
        // 0.8, or 1.25 times it. A knee of 0 leaves the cap as it is.
        const F limit = (power / F(60)) / (ee::kOne - soft * ee::kHalf);
        EXPECT_EQ(params(capped).e.power_cap.bits, limit.bits) << knee;
    }
}

// Two gears of one ratio at an upshift of 7900 rpm: the next gear is entered at the upshift speed
// less a last place, and left 10 km/h below it.
TEST_F(Convert, AGearIsEnteredWhereTheConsoleWorksItOut) {
    put(TableId::engine, data::engine_field::kUpshift, {79});
    equipment.gear_ratio[2] = equipment.gear_ratio[3] = 1000;
    // The overall ratio is 4.0, at which 10 km/h comes to about 347 rpm on this tyre, and 7900 -
    // 347 = 7553.
    EXPECT_EQ(params().d.down_rpm[1], 7553);
}

TEST_F(Convert, PeaksFollowTheCurveTheCapAndTheEnginesAge) {
    const Showroom fresh = showroom_build(database, program, equipment);
    EXPECT_NEAR(to_host(fresh.peak_torque), 20, 1e-3);
    EXPECT_EQ(fresh.peak_torque_rpm, 5000u);
    // Power peaks above the torque's peak: 18 kgf m at 7200 rpm is about 181 PS, against about 140
    // for 20 kgf m at 5000. The 716.2 turns kgf m times rpm into PS.
    EXPECT_NEAR(to_host(fresh.peak_power), 18 * 7200 / 716.2, 1e-2);
    // In horsepower 300 PS is about 295.9, and the fraction is dropped rather than rounded.
    EXPECT_EQ(shown_power(F(300), true), 295);

    const Showroom worn = showroom_build(database, program, equipment, {0, F(900000).bits});
    EXPECT_LT(worn.peak_power, fresh.peak_power);

    ConvertInputs capped{.program = &program};
    capped.config[3] = 12;
    // The cap of 120 PS lies below the 181 that the curve reaches, so the cap decides the peak.
    EXPECT_NEAR(to_host(engine_peak(block(capped), capped).power), 120, 1e-2);

    program = test::sample_program_data(Program::vexlin1);
    put(TableId::drivetrain, 20, {2, 5});
    const Showroom hybrid = showroom_build(database, program, equipment);
    EXPECT_NEAR(to_host(hybrid.peak_power - fresh.peak_power), 60 / 0.7355, 1e-2);
}

// The hybrid's motors add their power in kW over the kilowatts in one PS, to the bit.
TEST_F(Convert, AHybridsMotorsAddTheirPowerInPs) {
    program = test::sample_program_data(Program::vexlin1);
    put(TableId::drivetrain, 20, {2, 5});
    ConvertInputs inputs{.program = &program};
    inputs.physics_globals();
    for (int front = 1; front < 120; front += 7) {
        program.poke(ProgramData::Table::layout7_settings, 0, static_cast<std::uint8_t>(front));
        program.poke(ProgramData::Table::layout7_settings, 1, static_cast<std::uint8_t>(front + 3));
        const Showroom hybrid = showroom_build(database, program, equipment);
        // The first byte counts twice and the second once: bytes of 8 and 11 make 2 * 8 + 11 = 27
        // kW, or about 36.7 PS. The divisor is the float nearest to 0.7355.
        const F motors = F(3 * front + 3) / ee::bits(0x3F3C49BA);
        EXPECT_EQ(hybrid.peak_power.bits, (engine_peak(hybrid.params, inputs).power + motors).bits)
            << front;
    }
}

// Powers whose figure in horsepower lies a last place of the factor from the next whole one.
TEST(ShownPower, TurnsOverWhereTheFactorPutsIt) {
    // The factor is about 0.98619. The first power, about 101.400 PS, just reaches 100, while the
    // second, about 102.414, stays just short of 101 and so still shows 100.
    EXPECT_EQ(shown_power(ee::bits(0x42CACCF9), true), 100);
    EXPECT_EQ(shown_power(ee::bits(0x42CCD424), true), 100);
    EXPECT_EQ(shown_power(ee::bits(0x42CCD424), false), 102);
    EXPECT_EQ(shown_power(ee::bits(0x45226E40), true), 2563);
}

// The top torque word stands for minus one hundredth of a kgf m; the word below it is a torque.
TEST_F(Convert, TheTopTorqueWordIsMinusOne) {
    put_words(TableId::engine, 24, {0xFFFF, 0xFFFE});
    const Engine engine = params().e;
    EXPECT_LT(to_host(engine.torque.y[0]), 0);
    // Read as a signed word, 0xFFFE would be -2; as an unsigned one it is 655.34 kgf m, so only
    // 0xFFFF is special.
    EXPECT_GT(to_host(engine.torque.y[1]), 600 * kG);
}

TEST_F(Convert, TheBoostCapTakesItsShareOffTheCurve) {
    put(TableId::turbine_kit, 17, {5});
    put(TableId::turbine_kit, 27, {100, 100, 0});
    equipment.turbo_peak_0 = 10;
    equipment.turbo_knee_0 = 50;
    // Must be checked before the rate is set below: the peak and knee are already in place, and
    // the missing rate alone keeps the boost at zero.
    EXPECT_EQ(params().e.boost_max.bits, 0u) << "a stage without a rate is no turbo";

    equipment.turbo_rate_0 = 20;
    const Engine engine = params().e;
    EXPECT_NEAR(to_host(engine.torque.y[0]), 12 * kG, 1e-3);
    // The cap of 0.5 against a peak boost of 1.0 scales the torque by (1 + 0.5) / (1 + 1), from 20
    // kgf m to 15. The first point, checked above, keeps its full 12.
    EXPECT_NEAR(to_host(engine.torque.y[2]), 20 * kG * 1.5 / 2, 1e-3);
    EXPECT_NEAR(to_host(engine.torque.y[3]), 18 * kG * 1.5 / 1.96, 1e-3);
}

TEST_F(Convert, TopSpeedIsWhereResistanceMeetsTheDrive) {
    const Params p = params();
    const double v = to_host(p.top_speed);
    const double gearing = 3.4 / kRadius;
    // Torque falls by 1 kgf m for each 1000 rpm above 5000. That line holds only between the
    // curve's third and fourth points, so the top speed has to fall there in top gear.
    const double drive = (20 - (v * gearing / kRpm - 5000) / 1000) * kG * gearing;
    const double rolling = to_host(statics(program).roll_coef[2]) * (1200 * kG + 0.36 * v * v);
    // At top speed the drive equals air drag plus rolling resistance, here to within 30 N.
    EXPECT_NEAR(drive, 0.432 * v * v + rolling, 30);
}

TEST_F(Convert, ASteplessGearboxHoldsTheEngineNearItsPeak) {
    program = test::sample_program_data(Program::vexlin1);
    // Taken while the gearbox still has steps, because the byte set next turns it into a stepless
    // one.
    const F stepped_top_speed = params().top_speed;
    put(TableId::gear, 48, {1});
    const Params p = params();
    EXPECT_EQ(p.d.launch_rpm, 800);
    EXPECT_EQ(p.d.down_rpm[0], 6500);
    EXPECT_NEAR(to_host(p.d.ratio[5]), 850 / 3300.0, 1e-6);
    EXPECT_NEAR(to_host(p.top_speed), to_host(stepped_top_speed), 1.5);
}

// Until the second Vexlin release the rear rides at the front's height; from it on, at its own.
TEST_F(Convert, TheRearRidesAtItsOwnHeightFromTheSecondVexlinReleaseOn) {
    const struct {
        Program release;
        bool own_rear;
    } cases[] = {{Program::ntsc_u, false},
                 {Program::vexlin1, false},
                 {Program::vexlin2, true},
                 {Program::vexlin4, true}};
    for (const auto& [release, own_rear] : cases) {
        program = test::sample_program_data(release);
        const Params p = params();
        EXPECT_EQ(p.ride_height[1] != p.ride_height[0], own_rear) << static_cast<int>(release);
    }
}

TEST_F(Convert, GripPercentagesApplyOnlyToOpponents) {
    ConvertInputs inputs{.config = {0, 0, 0, 0, 110, 0, 0, 0, 0}};
    EXPECT_NEAR(to_host(params(inputs).axle_grip[0]), 1.024, 1e-5);
    inputs.mode = ConvertInputs::kOpponent;
    EXPECT_NEAR(to_host(params(inputs).axle_grip[0]), 1.024 * 1.1, 1e-5);
    // The rear's percentage is 0, which leaves its grip unchanged rather than taking it away.
    EXPECT_NEAR(to_host(params(inputs).axle_grip[1]), 1.024, 1e-5);
}

TEST_F(Convert, CountsFromARecordCannotOverrunTheArrays) {
    // Kept from the intact records, to show that the oversized counts spill into no other figure.
    const F weight = params().weight;
    put(TableId::engine, 87, {200});
    put(TableId::gear, 17, {30});
    const Params p = params();
    // The counts of 200 points and 30 gears are cut to the sizes of their arrays.
    EXPECT_EQ(p.e.torque.n, 16);
    EXPECT_EQ(p.d.gears, 7);
    EXPECT_EQ(p.weight, weight);
    EXPECT_NEAR(to_host(p.tire_radius[0]), kRadius, 1e-6);
}

TEST_F(Convert, EndsForACarWithoutGearingOrWithoutAnyParts) {
    equipment.final_ratio = 0;
    // With no final ratio the gearing is zero and cannot be divided by, so the speed has to come
    // out as zero.
    EXPECT_EQ(params().d.gear_speed[5], ee::kZero);
    equipment = {};
    EXPECT_EQ(params().mass, ee::kZero);
    EXPECT_EQ(showroom_build(database, program, equipment).peak_power, ee::kZero);
}

// A car whose wheels weigh all it weighs has no sprung mass: the inverse of it stays at zero
// rather than take the quotient of a zero.
TEST_F(Convert, ACarWithNoSprungMassLeavesItsSprungFiguresAtZero) {
    ConvertInputs inputs{.program = &program};
    inputs.physics_globals();
    SpecBlock base{};
    base.weight = 40;
    // Conversion may add a fixed mass to the spec's weight. A spec with only a weight of 40
    // reveals it, and it is taken off again below so that the car's mass comes out exact.
    const F fixed = read_params(convert_params(base, inputs)).mass - F(40);
    for (const int sprung_kg : {1, 0}) {
        SpecBlock spec{};
        // Wheels of 50 kg each axle, and a body that makes the whole car 100 kg and a little.
        spec.suspension[0].unsprung = spec.suspension[1].unsprung = 200;
        spec.weight = static_cast<std::int16_t>(100 + sprung_kg - ee::to_int(fixed));
        const Params p = read_params(convert_params(spec, inputs));
        // The mass must be exact: a small remainder would leave some sprung mass, and the case of
        // none would go untested.
        ASSERT_EQ(p.mass, F(100 + sprung_kg));
        EXPECT_EQ(is_zero(p.inv_sprung_mass), sprung_kg == 0) << sprung_kg;
    }
}

TEST_F(Convert, ReadsAnySpecBlockWithinBounds) {
    program = test::sample_program_data(Program::vexlin5);
    ConvertInputs inputs{.program = &program};
    inputs.physics_globals();
    // A fixed seed gives the same hundred blocks on every run, so a failure can be repeated.
    std::mt19937 random(2);
    for (int round = 0; round < 100; ++round) {
        std::array<std::uint8_t, sizeof(SpecBlock)> bytes;
        for (std::uint8_t& byte : bytes) {
            // The random shift favours small numbers: at 31 only 0 or 1 is left, while up to 24
            // the whole byte varies. Zeros and small counts thus turn up along with values far out
            // of range.
            byte = static_cast<std::uint8_t>(random() >> (random() % 32));
        }
        // Not const, because the conversion tidies the spec it is given.
        auto garbage = std::bit_cast<SpecBlock>(bytes);
        const Params p = read_params(convert_params(garbage, inputs));
        // Whatever the bytes say, the counts must stay within their arrays, or code that loops
        // over them would read past the end.
        ASSERT_LE(p.d.gears, kMaxGears);
        ASSERT_LE(p.tire[0].curve_c.n, 12);
    }
}

}  // namespace
}  // namespace trov::sim::exact
