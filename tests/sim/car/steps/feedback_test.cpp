#include <algorithm>
#include <cmath>

#include "core/ee/quotient_use.h"
#include "sim/car/feedback/controller.h"
#include "sim/car/feedback/effects.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

// The rumble is the divider's quotients cut to a whole number, also where their last bits are
// open and the unit above the plain quotient reaches the next whole number, which a cut of the
// plain ones would miss: over the forces of a second damper beside one of 1000 N, and of the front
// brakes, next to each force that makes a level of a whole number, which meet some of those. (A
// lone quotient by the full force never does: the one force below each such level leaves too
// small a remainder for the divider's last bit to be open.)
TEST(Feedback, TheRumbleIsTheDividersQuotientsCutToAWholeNumber) {
    const F full = F(19600);
    const F first = F(1000);
    const F ceiling = ee::bits(0x3EAA7EFA);
    const auto cut = [](F level) { return std::min(ee::to_int(level * F(256)), 127); };
    for (const bool brakes : {false, true}) {
        // The level for the quotient of the force by the full force.
        const auto level_of = [&](F q) {
            return brakes ? at_most(q * q, ceiling) : first / full + q;
        };
        Car car = bench_car();
        car.w[0].damper_f = brakes ? kZero : first;
        int crossings = 0;
        for (int n = 14; n < 127; ++n) {
            const double force = brakes ? 19600 * std::sqrt(n / 256.0) : 19600 * (n / 256.0) - 1000;
            const std::uint32_t middle = ee::from_host(static_cast<float>(force)).bits;
            for (std::uint32_t pattern = middle - 16; pattern <= middle + 16; ++pattern) {
                const F f = ee::bits(pattern);
                (brakes ? car.w[0].fx_brake : car.w[1].damper_f) = f;
                pad_rumble(car);
                const int expected = cut(level_of(f / full));
                ASSERT_EQ(car.rumble, expected) << brakes << " " << pattern;
                const ee::PlainQuotient plain = ee::plain_quotient(f.bits, full.bits);
                crossings += cut(level_of(ee::bits(plain.plain))) != expected;
            }
        }
        EXPECT_GT(crossings, 0) << brakes;
    }
}

TEST(Feedback, AHitRumblesUnlessThePalAiDrives) {
    for (const auto& [program, rumble] : {std::pair{Program::ntsc_u, 127}, {Program::pal, 0}}) {
        Car car = bench_car(program);
        car.control = kControlAi;
        car.hit_rumble = f(0.1);
        pad_rumble(car);
        EXPECT_EQ(car.rumble, rumble);
    }
}

TEST(Feedback, TheWheelCentresAtRestAndHoldsAPeakForSevenTicks) {
    Car car = bench_car();
    car.p.xe54 = F(6000);
    car.steer_cmd = kHalf;
    const SteerFeel feel{.force_gain = kOne, .filter_mode = 3};
    steer_force(car, feel);
    EXPECT_EQ(car.steer_force, 128 - 63);

    car.vel.y = F(20);
    car.w[0].force_a = F(-6000);
    steer_force(car, feel);
    car.w[0].force_a = kZero;
    for (int tick = 1; tick <= 7; ++tick) {
        steer_force(car, feel);
        EXPECT_EQ(car.steer_force >= 254, tick < 7) << tick;
    }
}

// The aligning force is the divider's quotient added to the filtered force and cut to the byte,
// also where its last bit is open and the unit above the plain quotient reaches the next step of
// the byte, which a cut of the plain one would miss: over consecutive feel scales from 3072, with
// a pull of 3072 (the one front wheel's load on a road sloping wholly across it, the springs'
// share one) and no other force, which meet some of those.
TEST(Feedback, TheAligningForceIsTheDividersQuotientCutToTheByte) {
    Car car = bench_car();
    car.vel.y = F(20);
    car.lat = {kZero, kOne, kZero};
    car.fwd = {kOne, kZero, kZero};
    car.t[0].steer_cos = car.t[1].steer_cos = kOne;
    car.g[0].normal = {kZero, kZero, kMinusOne};
    car.w[0].load = F(3072);
    car.p.susp[0].k = F(147000);
    const SteerFeel feel{.align_gain = kOne};
    const F pull = F(3072);
    int crossings = 0;
    for (std::uint32_t pattern = pull.bits; pattern < pull.bits + 2'000'000; ++pattern) {
        car.p.xe54 = ee::bits(pattern);
        steer_force(car, feel);
        const auto byte = [](F force) {
            return 128 - ee::to_int(clamp_symmetric(force, kOne) * F(127));
        };
        ASSERT_EQ(car.steer_force, byte(pull / car.p.xe54)) << pattern;
        const ee::PlainQuotient plain = ee::plain_quotient(pull.bits, pattern);
        crossings += byte(pull / car.p.xe54) != byte(ee::bits(plain.plain));
    }
    EXPECT_GT(crossings, 0);
}

TEST(Feedback, SmokeOutlastsAHopByFiveTicksAndDirtiesTheCar) {
    EffectTables tables;
    tables.records[7].curve_b = {2, {kZero, F(10)}, {kZero, kOne}};
    tables.input_b[7] = 1;
    Car car = bench_car();
    Wheel& w = car.w[0];
    w.surface = 3;
    w.hub_vx = F(5);
    tyre_effects(car, tables, 0);
    EXPECT_CLOSE(car.dirt, 0.5 * 8 * 0.001 / 60, 1e-8);
    w.load = kZero;
    for (int tick = 1; tick <= 6; ++tick) {
        tyre_effects(car, tables, 0);
        EXPECT_CLOSE(w.smoke_emit, tick < 6 ? 0.5 : 0, 1e-4) << tick;
    }
}

// A record's speed ramp adds its gain times the wheel's speed above the ramp's start, and its base
// level comes on top; a record with neither leaves the slip's level as it is.
TEST(Feedback, TheRampAndTheBaseLevelAddToTheSlipsLevel) {
    for (const bool ramped : {true, false}) {
        SCOPED_TRACE(ramped);
        EffectTables tables;
        EffectRecord& intensity = tables.records[1];
        intensity.curve_a = {2, {kZero, F(10)}, {kZero, kZero}};
        intensity.curve_b = {2, {kZero, F(10)}, {F(3), F(3)}};
        if (ramped) {
            intensity.ramp_start = kQuarter;
            intensity.ramp_gain = f(0.3);
            intensity.base_level = f(0.1);
        }
        Car car = bench_car();
        car.w[0].surface = 3;
        car.w[0].speed_ramp = f(0.7);
        tyre_effects(car, tables, 0);
        const F level = ee::sqrt(F(3) * F(3) + kZero * kZero);
        const F expected = ramped ? (level + (f(0.7) - kQuarter) * f(0.3)) + f(0.1) : level;
        EXPECT_EQ(car.w[0].slip_intensity.bits, expected.bits);
    }
}

/// Each wheel's effects from `shared` against those from the same tables with no place shared.
void expect_shared_places_read_as_lookups(const EffectTables& shared) {
    EffectTables apart = shared;
    apart.shares_a = {};
    apart.shares_b = {};
    for (int step = 0; step < 60; ++step) {
        Car car = bench_car();
        for (int i = 0; i < kWheels; ++i) {
            Wheel& w = car.w[i];
            w.surface = 3;
            w.hub_vx = F(step - 20) * ee::bits(0x3EAAAAAB) + F(i);  // 1/3
            w.hub_vy = F(step % 7) * ee::bits(0x3F19999A) - F(i);   // 0.6
            w.rim_speed = F(step) * ee::bits(0x3E99999A);           // 0.3
            w.slip_ratio = F(step - 30) * ee::bits(0x3D4CCCCD);     // 0.05
        }
        Car other = car;
        tyre_effects(car, shared, 0);
        tyre_effects(other, apart, 0);
        for (int i = 0; i < kWheels; ++i) {
            EXPECT_EQ(car.w[i].slip_intensity.bits, other.w[i].slip_intensity.bits) << step;
            EXPECT_EQ(car.w[i].skid_pitch.bits, other.w[i].skid_pitch.bits) << step;
            EXPECT_EQ(car.w[i].smoke_emit.bits, other.w[i].smoke_emit.bits) << step;
        }
    }
}

/// What the pitch block of the tables below has of its own.
enum class PitchBlock { alike, other_inputs, other_points };

/// Three blocks of the loose group over the same points, their levels apart. The pitch block may
/// read the other input of each curve, or lie over other points: it then keeps lookups of its own,
/// and the place that the others share is still that of their own inputs among their own points.
EffectTables loose_blocks(PitchBlock pitch) {
    EffectTables tables;
    for (int block = 0; block < 3; ++block) {
        const int i = 3 * block + 1;
        const bool pitch_block = block == 1;
        EffectRecord& record = tables.records[i];
        record.curve_a = {4, {kZero, F(2), ee::bits(0x408E38E4), F(10)}, {}};
        record.curve_b = {4, {F(-6), ee::bits(0xBF2AAAAB), F(3), ee::bits(0x40E71C72)}, {}};
        if (pitch_block && pitch == PitchBlock::other_points) {
            record.curve_a.x = {F(-1), F(1), ee::bits(0x40A9999A), F(12)};  // 5.3
            record.curve_b.x = {F(-2), kZero, ee::bits(0x3FC00000), F(7)};  // 1.5
        }
        for (int p = 0; p < 4; ++p) {
            record.curve_a.y[p] = F(p * (block + 1)) * ee::bits(0x3DCCCCCD);        // 0.1
            record.curve_b.y[p] = F((3 - p) * (block + 2)) * ee::bits(0x3E2AAAAB);  // 1/6
        }
        const bool other_inputs = pitch_block && pitch == PitchBlock::other_inputs;
        tables.input_a[i] = other_inputs ? 0 : 1;
        tables.input_b[i] = other_inputs ? 1 : 0;
        tables.shares_a[i] = !pitch_block || pitch == PitchBlock::alike;
        tables.shares_b[i] = tables.shares_a[i];
    }
    return tables;
}

TEST(Feedback, CurvesOverTheFirstBlocksPointsReadAsTheirOwnLookups) {
    const struct {
        PitchBlock pitch;
        const char* name;
    } cases[] = {
        {PitchBlock::alike, "one set of points, one input"},
        {PitchBlock::other_inputs, "the pitch block reads the other inputs"},
        {PitchBlock::other_points, "the pitch block lies over other points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_shared_places_read_as_lookups(loose_blocks(c.pitch));
    }
}

}  // namespace
}  // namespace trov::sim::exact
