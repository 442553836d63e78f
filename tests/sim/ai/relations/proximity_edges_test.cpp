#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "sim/ai/relations/proximity.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/ai/relations/console_urgency.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

/// Pairs with one of the first car's views a hair from one of `edges`, the other `far` away, at
/// headings all round, each leader at one of `speeds`; `check` sees each pair whose console
/// distance lies within `band`.
template <class Check>
void pairs_near_edges(unsigned seed, std::span<const double> edges, std::pair<double, double> far,
                      std::pair<double, double> band, std::array<double, 2> speeds, Check check) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_real_distribution<double> turn(-3.1416, 3.1416);
    std::uniform_real_distribution<double> away(far.first, far.second);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> scale(4, 32);
    std::uniform_int_distribution<std::size_t> pick(0, edges.size() - 1);
    std::bernoulli_distribution ahead_near(0.5);
    std::bernoulli_distribution fast(0.5);
    for (int i = 0; i < 20000; ++i) {
        const double heading = turn(random);
        const double edge = edges[pick(random)];
        const double near =
            edge + (std::abs(edge) + 1) * unit(random) * std::ldexp(1, -scale(random));
        const double other = away(random) * (unit(random) < 0 ? -1 : 1);
        const double ahead = ahead_near(random) ? near : other;
        const double side = ahead == near ? other : near;
        std::vector cars{car_at(place(random), place(random), speeds[fast(random)]),
                         car_at(0, 0, speeds[fast(random)])};
        Car& a = cars[0];
        Car& b = cars[1];
        a.fwd = {f(-std::sin(heading)), f(std::cos(heading)), kZero};
        a.lat = {f(std::cos(heading)), f(std::sin(heading)), kZero};
        b.fwd = a.lat;
        b.lat = {-a.fwd.x, -a.fwd.y, kZero};
        b.pos = {a.pos.x + f(ahead * -std::sin(heading) + side * std::cos(heading)),
                 a.pos.y + f(ahead * std::cos(heading) + side * std::sin(heading)), kZero};
        PairView view;
        if (!pair_view(a, b, view) || view.dist <= f(band.first) || view.dist > f(band.second)) {
            continue;
        }
        check(cars, view, i);
    }
}

/// The slipstreams of the pair seen are the console's own.
void expect_consoles_wakes(const Proximity& seen, const std::vector<Car>& cars,
                           const PairView& view, int i) {
    ASSERT_EQ(seen.slip[0][1].bits,
              slipstream_factor(cars[1], view.back_ahead, view.back_side).bits)
        << i;
    ASSERT_EQ(seen.slip[1][0].bits, slipstream_factor(cars[0], view.ahead, view.side).bits) << i;
}

// Pairs 20 to 50 m apart, each with one of its views a hair from an edge of a class (the shape's
// edges of 4 by 2 m cars, zero, and a wake's end) and headings all round: the codes and wakes are
// the console's own, whether the host's bounds settle them or not.
TEST(Proximity, APairBetweenTwentyAndFiftyMetresGetsTheConsolesCodesAndWakes) {
    const double edges[] = {16, 4, 0, -4, -16, -8, -2, -1, 1, 2, 8, -45};
    pairs_near_edges(
        19, edges, {21, 45}, {20, 50}, {20, 45},
        [](std::vector<Car>& cars, const PairView& view, int i) {
            const Car& a = cars[0];
            const Car& b = cars[1];
            Proximity seen;
            proximity(cars, seen);
            ASSERT_EQ(seen.code[0][1], position_code(view.ahead, view.side, pair_shape(a, b))) << i;
            ASSERT_EQ(seen.code[1][0],
                      position_code(view.back_ahead, view.back_side, pair_shape(b, a)))
                << i;
            expect_consoles_wakes(seen, cars, view, i);
        });
}

// Pairs 50 to 100 m apart behind leaders fast enough for a wake that long, each view a hair from
// a wake's end, its middle or its sides: no codes, and the console's own wakes, whether the host's
// bounds settle them or not.
TEST(Proximity, APairBeyondFiftyMetresGetsTheConsolesWakes) {
    const double edges[] = {-90, -70, -55, 0, -2, 2};
    int pairs = 0;
    pairs_near_edges(23, edges, {0, 90}, {50, 100}, {70, 90},
                     [&](std::vector<Car>& cars, const PairView& view, int i) {
                         Proximity seen;
                         proximity(cars, seen);
                         ASSERT_EQ(seen.code[0][1], 0) << i;
                         ASSERT_EQ(seen.code[1][0], 0) << i;
                         expect_consoles_wakes(seen, cars, view, i);
                         pairs += positive(seen.slip[0][1]) || positive(seen.slip[1][0]);
                     });
    EXPECT_GT(pairs, 100);
}

// Pairs within 20 m, each view a hair from an edge of a zone's or a code's class, headings all
// round and either car closing on the other: the zones, codes and urgencies are the console's own,
// whether the host's bounds settle them or not.
TEST(Proximity, APairWithinTwentyMetresGetsTheConsolesZonesCodesAndUrgencies) {
    const double edges[] = {16, 4, 0, -4, -16, -8, -2, -1, 1, 2, 8};
    std::mt19937 random(23);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_real_distribution<double> turn(-3.1416, 3.1416);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> scale(4, 32);
    std::uniform_real_distribution<double> speed(0, 60);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(edges) - 1);
    const auto near_edge = [&] {
        const double edge = edges[pick(random)];
        return edge + (std::abs(edge) + 1) * unit(random) * std::ldexp(1, -scale(random));
    };
    for (int i = 0; i < 20000; ++i) {
        const double heading = turn(random);
        const double ahead = near_edge();
        const double side = near_edge();
        std::vector cars{car_at(place(random), place(random), speed(random)),
                         car_at(0, 0, speed(random))};
        Car& a = cars[0];
        Car& b = cars[1];
        a.fwd = {f(-std::sin(heading)), f(std::cos(heading)), kZero};
        a.lat = {f(std::cos(heading)), f(std::sin(heading)), kZero};
        a.vel = {a.fwd.x * a.speed, a.fwd.y * a.speed, kZero};
        b.fwd = unit(random) < 0 ? a.fwd : a.lat;
        b.lat = {b.fwd.y, -b.fwd.x, kZero};
        b.vel = {b.fwd.x * b.speed, b.fwd.y * b.speed, kZero};
        b.pos = {a.pos.x + f(ahead * -std::sin(heading) + side * std::cos(heading)),
                 a.pos.y + f(ahead * std::cos(heading) + side * std::sin(heading)), kZero};
        PairView view;
        if (!pair_view(a, b, view) || view.dist > F(20)) {
            continue;
        }
        Car own = a;
        Car other = b;
        zone_cells(own, view.ahead, view.side, pair_shape(a, b));
        zone_cells(other, view.back_ahead, view.back_side, pair_shape(b, a));
        F gap, closing;
        if (view.dist < F(20) && gap_closing(a, b, view.ahead, view.side, gap, closing)) {
            contact_intensity(own, gap, closing);
        }
        if (view.dist < F(20) && gap_closing(b, a, view.back_ahead, view.back_side, gap, closing)) {
            contact_intensity(other, gap, closing);
        }
        Proximity seen;
        proximity(cars, seen);
        ASSERT_EQ(a.ai.zone, own.ai.zone) << i;
        ASSERT_EQ(b.ai.zone, other.ai.zone) << i;
        ASSERT_EQ(a.ai.contact.bits, own.ai.contact.bits) << i;
        ASSERT_EQ(b.ai.contact.bits, other.ai.contact.bits) << i;
        ASSERT_EQ(seen.code[0][1], position_code(view.ahead, view.side, pair_shape(a, b))) << i;
        ASSERT_EQ(seen.code[1][0], position_code(view.back_ahead, view.back_side, pair_shape(b, a)))
            << i;
    }
}

// A car in the path within 20 m: gaps a hair from the nearness edge, closing speeds a hair from the
// fast and slow edges, and times to close a hair from the time limit, for the programs of both
// kinds of limits, with time scales other than one: the urgency is the console's own, whether the
// host's bounds settle it or not.
TEST(Proximity, TheUrgencyOfACarInThePathNearTheEdgesIsTheConsoles) {
    const Program programs[] = {Program::pal, Program::vexlin1, Program::vexlin5};
    std::mt19937 random(31);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_real_distribution<double> turn(-3.1416, 3.1416);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> scale(4, 32);
    std::uniform_real_distribution<double> share(0, 1);
    std::uniform_int_distribution<int> pick(0, 2);
    const auto near = [&](double edge) {
        return edge + std::abs(edge) * unit(random) * std::ldexp(1, -scale(random));
    };
    int urgent = 0;
    for (int i = 0; i < 20000; ++i) {
        const Program program = programs[pick(random)];
        const bool vexlin = program != Program::pal;
        const double kmh = 1 / 3.6;
        const double fast = vexlin ? 5 * kmh : 10;
        const double slow = vexlin ? 0.1 * kmh : kmh;
        const double gap = pick(random) == 0 ? near(vexlin ? 4 : 2) : 0.01 + 12 * share(random);
        const int edge = pick(random);
        const double closing = edge == 0   ? near(fast)
                               : edge == 1 ? near(slow)
                                           : near(gap / (vexlin ? 5 : 3));
        const double heading = turn(random);
        std::vector cars{car_at(place(random), place(random)), car_at(0, 0)};
        Car& a = cars[0];
        Car& b = cars[1];
        a.behaviour = b.behaviour = Behaviour::of(program);
        a.fwd = {f(-std::sin(heading)), f(std::cos(heading)), kZero};
        a.lat = {f(std::cos(heading)), f(std::sin(heading)), kZero};
        b.fwd = a.fwd;
        b.lat = a.lat;
        const double ahead = 4 + gap;
        const double side = 1.9 * unit(random);
        b.pos = {a.pos.x + f(ahead * -std::sin(heading) + side * std::cos(heading)),
                 a.pos.y + f(ahead * std::cos(heading) + side * std::sin(heading)), kZero};
        a.time_scale = f(0.5 + 1.5 * share(random));
        b.time_scale = f(0.5 + 1.5 * share(random));
        const double own = 40 * share(random);
        const double theirs =
            (ee::to_host(a.time_scale) * own - closing) / ee::to_host(b.time_scale);
        a.speed = f(own);
        b.speed = f(std::abs(theirs));
        a.vel = {f(own * -std::sin(heading)), f(own * std::cos(heading)), kZero};
        b.vel = {f(theirs * -std::sin(heading)), f(theirs * std::cos(heading)), f(unit(random))};
        const std::optional<ConsoleUrgency> console = console_urgency(a, b);
        if (!console) {
            continue;
        }
        Proximity seen;
        proximity(cars, seen);
        ASSERT_EQ(a.ai.contact.bits, console->contact.bits) << i;
        urgent += console->watched && console->contact != kZero;
    }
    EXPECT_GT(urgent, 10000);
}

/// Both cars' codes and wakes as the console's own arithmetic makes them.
void expect_the_consoles_view(std::vector<Car>& cars) {
    PairView view;
    ASSERT_TRUE(pair_view(cars[0], cars[1], view));
    Proximity seen;
    proximity(cars, seen);
    EXPECT_EQ(seen.code[0][1], position_code(view.ahead, view.side, pair_shape(cars[0], cars[1])));
    EXPECT_EQ(seen.code[1][0],
              position_code(view.back_ahead, view.back_side, pair_shape(cars[1], cars[0])));
}

// An axis of 2^59 along the height meets a height difference that the console flushes to zero:
// the console sees the other car level with its nose, where the exact product is a hair ahead.
TEST(Proximity, AFlushedDifferenceIsLeftToTheConsole) {
    std::vector cars{car_at(0, 0), car_at(30, 5)};
    cars[0].fwd = {kZero, kZero, ee::bits(0x5D000000)};
    cars[1].fwd = {kOne, kZero, kZero};
    cars[1].lat = {kZero, kMinusOne, kZero};
    cars[0].pos.z = ee::bits(0x00800000);  // the smallest normal value
    cars[1].pos.z = ee::bits(0x00C00000);  // 1.5 times it
    expect_the_consoles_view(cars);
}

// Products beyond the largest value saturate, so the console's sum of two of opposite signs is
// zero where the exact one is far to the right.
TEST(Proximity, AxesBeyondTheRangeAreLeftToTheConsole) {
    std::vector cars{car_at(0, 0), car_at(30, 32)};
    cars[0].lat = {kZero, ee::bits(0x7E000000), ee::bits(0xFE000000)};  // 2^125, -2^125
    cars[1].pos.z = F(16);
    cars[0].p.body_height = cars[1].p.body_height = F(20);
    expect_the_consoles_view(cars);
}

}  // namespace
}  // namespace trov::sim::exact
