#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "sim/ai/relations/proximity.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/car/steps/bench_car.h"

// The console's own comparisons of a pair, exactly on each edge and a unit either side of it:
// where a leader draws a wake and how wide it is, where a car is in another's path, and the
// urgency that the gap and its closing speed give. Races meet these edges at few distinct values.

namespace trov::sim::exact {
namespace {

/// The pattern one unit of the last place above or below `value`, of a positive value.
F units_from(F value, int units) {
    return ee::bits(value.bits + static_cast<std::uint32_t>(units));
}

/// A leader of the `car_at` build running along +y at `speed`, as `program` has it.
Car leader(F speed, Program program) {
    Car car = car_at(0, 0);
    car.speed = car.vel.y = speed;
    car.behaviour = Behaviour::of(program);
    return car;
}

// A leader draws a wake only above 100 km/h, a constant whose last bit the late programs' compiler
// chops; a car a metre behind it in line takes a share of it only then.
TEST(ConsoleEdges, ALeaderDrawsAWakeOnlyAboveAHundredKmh) {
    const struct {
        Program program;
        std::uint32_t hundred_kmh;
    } programs[] = {{Program::ntsc_u, 0x41DE38E4},
                    {Program::vexlin3, 0x41DE38E4},
                    {Program::vexlin4, 0x41DE38E2}};
    for (const auto& p : programs) {
        for (const int units : {-1, 0, 1, 2}) {
            const Car car = leader(units_from(ee::bits(p.hundred_kmh), units), p.program);
            const F share = slipstream_factor(car, -kOne, kZero);
            EXPECT_EQ(positive(share), units > 0) << static_cast<int>(p.program) << " " << units;
        }
    }
}

// The wake reaches as far back as one second of the leader's travel and lies within its width to
// either side: exactly at one second back the share is nothing, and exactly a width aside the car
// is out of it.
TEST(ConsoleEdges, AWakeEndsOneSecondBackAndAWidthAside) {
    const Car car = leader(F(40), Program::ntsc_u);
    const F width = car.p.body_width;
    const F second_back = -car.speed;
    EXPECT_EQ(slipstream_factor(car, second_back, kZero).bits, kZero.bits);
    EXPECT_TRUE(positive(slipstream_factor(car, units_from(second_back, -1), kZero)));
    for (const F side : {width, -width}) {
        EXPECT_EQ(slipstream_factor(car, -kOne, side).bits, kZero.bits);
        const F inside = side.bits == width.bits ? units_from(width, -1) : -units_from(width, -1);
        EXPECT_TRUE(positive(slipstream_factor(car, -kOne, inside)));
    }
}

// A car ahead is in the path while it lies at most the pair's half width to either side.
TEST(ConsoleEdges, ACarIsInThePathUpToThePairsHalfWidthAside) {
    const Car a = car_at(0, 0, 10);
    const Car b = car_at(0, 10);
    const F half_width = F(2);  // two cars 2 m wide
    for (const F sign : {kOne, -kOne}) {
        F gap, closing;
        EXPECT_TRUE(gap_closing(a, b, F(10), sign * half_width, gap, closing));
        EXPECT_EQ(gap.bits, F(6).bits);
        EXPECT_FALSE(gap_closing(a, b, F(10), sign * units_from(half_width, 1), gap, closing));
    }
}

/// The urgency a computer's car takes from a gap closing at `closing`.
F urgency(Program program, F gap, F closing) {
    Car car = car_at(0, 0);
    car.behaviour = Behaviour::of(program);
    contact_intensity(car, gap, closing);
    return car.ai.contact;
}

// The urgency of a car in the path: a quarter within the near gap, all of it closing faster than
// the fast limit, half above the slow limit when the gap would close within the time limit. Each
// limit exactly, and a unit beyond it, for the first programs, the second disc's first ones and its
// late ones, whose compiler chops the slow limits' last bit.
TEST(ConsoleEdges, TheUrgencyOfAClosingGapChangesJustBeyondEachLimit) {
    const struct {
        Program program;
        F fast, slow, time, near;
    } programs[] = {
        {Program::ntsc_u, F(10), ee::bits(0x3E8E38E4), F(3), F(2)},
        {Program::pal, F(10), ee::bits(0x3E8E38E4), F(3), F(2)},
        {Program::vexlin1, ee::bits(0x3FB1C71D), ee::bits(0x3CE38E3A), F(5), F(4)},
        {Program::vexlin4, ee::bits(0x3FB1C71B), ee::bits(0x3CE38E37), F(5), F(4)},
    };
    for (const auto& p : programs) {
        const int which = static_cast<int>(p.program);
        const F far = p.near * F(8);
        // The near gap, with the car closing too slowly for more.
        EXPECT_EQ(urgency(p.program, p.near, kZero), kZero) << which;
        EXPECT_EQ(urgency(p.program, units_from(p.near, -1), kZero), kQuarter) << which;
        // The fast limit, far off.
        EXPECT_EQ(urgency(p.program, far * F(100), p.fast), kZero) << which;
        EXPECT_EQ(urgency(p.program, far * F(100), units_from(p.fast, 1)), kOne) << which;
        // The slow limit, with a gap that closes at once.
        const F tiny = ee::bits(0x3A000000);
        EXPECT_EQ(urgency(p.program, tiny, p.slow), kQuarter) << which;
        EXPECT_EQ(urgency(p.program, tiny, units_from(p.slow, 1)), kHalf) << which;
        // The time limit: a gap beyond the near one that closes in exactly that time at 1 m/s,
        // and one a unit shorter.
        EXPECT_EQ(urgency(p.program, p.time, kOne), kZero) << which;
        EXPECT_EQ(urgency(p.program, units_from(p.time, -1), kOne), kHalf) << which;
    }
}

// A car in the wakes of many leaders takes at most all of a wake.
TEST(ConsoleEdges, TheSlipstreamOfManyWakesIsAtMostOne) {
    std::vector cars{car_at(0, 0, 20), car_at(0.5, 4, 50), car_at(-0.5, 4, 50)};
    Proximity seen;
    proximity(cars, seen);
    EXPECT_EQ(seen.slip[0][1].bits, seen.slip[0][2].bits);
    EXPECT_GT(to_host(seen.slip[0][1]), 0.5);
    EXPECT_EQ(cars[0].slip_target, kOne);
}

// The tables of a larger field, used again for a smaller one, hold the larger one's shares in the
// columns beyond it: those are no car's of the smaller field, and add nothing to its slipstreams.
TEST(ConsoleEdges, ASmallerFieldTakesNoSlipstreamFromColumnsBeyondIt) {
    std::vector cars{car_at(0, 0, 20), car_at(20, 0), car_at(-20, 0), car_at(0, 6, 50)};
    Proximity seen;
    proximity(cars, seen);
    ASSERT_TRUE(positive(seen.slip[0][3]));
    cars.pop_back();
    proximity(cars, seen);
    EXPECT_EQ(cars[0].slip_target, kZero);
}

}  // namespace
}  // namespace trov::sim::exact
