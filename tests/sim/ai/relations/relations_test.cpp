#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <random>

#include "sim/ai/relations/pass_by.h"
#include "sim/ai/relations/rubber_band.h"
#include "tests/sim/ai/relations/console_urgency.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

using testing::ElementsAre;

/// A car of 4 by 2 m that drives along +y.
Car car_at(double x, double y, double speed = 0) {
    Car car;
    car.p.body_front = car.p.body_rear = car.p.body_width = F(2);
    car.pos = {f(x), f(y), kZero};
    car.fwd.y = car.lat.x = car.time_scale = kOne;
    car.speed = car.vel.y = f(speed);
    car.f3e4 = f(y);
    car.control = kControlAi;
    return car;
}

TEST(Proximity, EachCarOfAPairSeesTheOther) {
    std::vector cars{car_at(0, 0, 52), car_at(0.5, 10, 40), car_at(-3, 1, 52), car_at(0, 130)};
    Proximity seen;
    proximity(cars, seen);
    EXPECT_THAT(cars[0].ai.zone, ElementsAre(2, 1, 1, 2, 0, 0, 0, 0));
    EXPECT_THAT(cars[1].ai.zone, ElementsAre(0, 0, 0, 0, 0, 2, 0, 2));
    EXPECT_THAT(std::span(seen.code[0]).first(4), ElementsAre(0, 0x45, 0x24, 0));
    EXPECT_EQ(seen.code[2][0], 0x63);
    EXPECT_EQ(cars[0].ai.contact, kOne);
    EXPECT_CLOSE(cars[0].slip_target, 0.75, 1e-5);
    EXPECT_EQ(cars[2].slip_target, kZero);

    cars[1].x535 = kCarInPitLane;
    cars[2].ghost = 1;
    proximity(cars, seen);
    EXPECT_THAT(cars[0].ai.zone, testing::Each(0));
    EXPECT_EQ(cars[0].slip_target, kZero);
}

// The slipstream shares are summed a few at a time; the last of a field of any size counts too.
TEST(Proximity, ACarTakesTheWakeOfTheLastCarOfAFieldOfAnySize) {
    for (std::size_t count = 2; count <= 7; ++count) {
        std::vector<Car> cars;
        for (std::size_t k = 0; k + 1 < count; ++k) {
            cars.push_back(car_at(-6.0 * static_cast<double>(k), -3, 10));
        }
        cars.push_back(car_at(0.5, 10, 40));
        Proximity seen;
        proximity(cars, seen);
        EXPECT_CLOSE(cars[0].slip_target, 0.675, 1e-5) << count;
    }
}

// A slow follower 60 m behind a fast leader takes its wake, whichever of the two comes first in
// the field, in a field of two and in a field large enough to pass over its rows: a fast car's
// pairs are never bare from the row pass before they lie beyond sight.
TEST(Proximity, AFastLeadersWakeReachesASlowCarBeyondFiftyMetresInAFieldOfAnySize) {
    for (const bool leader_first : {true, false}) {
        for (const std::size_t others : {0, 8}) {
            std::vector cars{car_at(0.5, 60, 70), car_at(0, 0, 20)};
            if (!leader_first) {
                std::swap(cars[0], cars[1]);
            }
            for (std::size_t k = 0; k < others; ++k) {
                cars.push_back(car_at(500 + 30.0 * static_cast<double>(k), 0));
            }
            const std::size_t leader = leader_first ? 0 : 1;
            const std::size_t follower = 1 - leader;
            Proximity seen;
            proximity(cars, seen);
            EXPECT_CLOSE(seen.slip[follower][leader], 10.0 / 70, 1e-5) << leader_first << others;
            EXPECT_EQ(seen.slip[leader][follower], kZero) << leader_first << others;
            EXPECT_EQ(seen.code[follower][leader], 0) << leader_first << others;
            EXPECT_EQ(seen.code[leader][follower], 0) << leader_first << others;
        }
    }
}

// A large field's pairs that drift apart, beyond 50 m with no wake drawn or beyond sight with one,
// are left with no codes and no slipstream, whatever they had the tick before, in a full field and
// in a smaller one.
TEST(Proximity, APairOfALargeFieldThatDriftsApartKeepsNothingOfItsView) {
    struct Apart {
        double ahead, speed;
    };
    for (const std::size_t others : {8, 30}) {
        std::vector cars{car_at(0, 0, 20), car_at(0.5, 30, 70)};
        for (std::size_t k = 0; k < others; ++k) {
            cars.push_back(car_at(500 + 30.0 * static_cast<double>(k), 0));
        }
        Proximity seen;
        proximity(cars, seen);
        ASSERT_NE(seen.code[0][1], 0);
        ASSERT_NE(seen.code[1][0], 0);
        EXPECT_CLOSE(seen.slip[0][1], 40.0 / 70, 1e-5);
        for (const Apart apart : {Apart{80, 20}, Apart{130, 70}}) {
            Proximity kept = seen;
            cars[1] = car_at(0.5, apart.ahead, apart.speed);
            proximity(cars, kept);
            EXPECT_EQ(kept.code[0][1], 0) << others << ": " << apart.ahead;
            EXPECT_EQ(kept.code[1][0], 0) << others << ": " << apart.ahead;
            EXPECT_EQ(kept.slip[0][1], kZero) << others << ": " << apart.ahead;
            EXPECT_EQ(kept.slip[1][0], kZero) << others << ": " << apart.ahead;
        }
    }
}

// A follower beyond 50 m that leaves a fast leader's wake takes none of it, whichever of the two
// comes first in the field.
TEST(Proximity, AFarCarOutOfAWakeTakesNoneOfIt) {
    for (const bool leader_first : {true, false}) {
        std::vector cars{car_at(0.5, 60, 70), car_at(0, 0, 52)};
        if (!leader_first) {
            std::swap(cars[0], cars[1]);
        }
        const std::size_t follower = leader_first ? 1 : 0;
        const std::size_t leader = 1 - follower;
        Proximity seen;
        proximity(cars, seen);
        EXPECT_CLOSE(seen.slip[follower][leader], 10.0 / 70, 1e-5);
        cars[follower].pos.x = F(30);
        proximity(cars, seen);
        EXPECT_EQ(seen.slip[follower][leader], kZero);
        EXPECT_EQ(seen.slip[leader][follower], kZero);
    }
}

// A field of many cars passes over the pairs that surely lie beyond 50 m with no wake drawn; each
// pair's codes and slipstreams are still those the pair gets alone, far, near, fast or slow, in the
// pits or a ghost.
TEST(Proximity, EachPairOfALargeFieldSeesWhatThePairAloneSees) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> place(-90, 90);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int round = 0; round < 40; ++round) {
        std::vector<Car> cars;
        for (int k = 0; k < 14; ++k) {
            const int which = kind(random);
            cars.push_back(car_at(place(random), place(random), which < 3 ? 75 : 20));
            cars.back().ghost = which == 9;
            cars.back().x535 = which == 8 ? kCarInPitLane : 0;
        }
        Proximity seen;
        proximity(cars, seen);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            for (std::size_t j = i + 1; j < cars.size(); ++j) {
                std::vector pair{cars[i], cars[j]};
                Proximity alone;
                proximity(pair, alone);
                ASSERT_EQ(seen.code[i][j], alone.code[0][1]) << round << ": " << i << ", " << j;
                ASSERT_EQ(seen.code[j][i], alone.code[1][0]) << round << ": " << i << ", " << j;
                ASSERT_EQ(seen.slip[i][j].bits, alone.slip[0][1].bits) << round << ": " << i;
                ASSERT_EQ(seen.slip[j][i].bits, alone.slip[1][0].bits) << round << ": " << i;
            }
        }
    }
}

// A ghost sees nothing and is seen by nothing, a ghost or a car in the pits alike.
TEST(Proximity, AGhostSeesNoOtherCarInThePitsOrOut) {
    for (const bool both_ghosts : {true, false}) {
        for (const std::uint8_t pits : {std::uint8_t{0}, kCarInPitLane}) {
            std::vector cars{car_at(0, 0, 52), car_at(0.5, 10, 40)};
            cars[0].ghost = 1;
            cars[1].ghost = both_ghosts;
            cars[0].x535 = cars[1].x535 = pits;
            Proximity seen;
            proximity(cars, seen);
            EXPECT_EQ(seen.code[0][1], 0) << both_ghosts << pits;
            EXPECT_EQ(seen.code[1][0], 0) << both_ghosts << pits;
            EXPECT_THAT(cars[1].ai.zone, testing::Each(0)) << both_ghosts << pits;
        }
    }
}

TEST(Proximity, ACodeFollowsTheSizesOfTheCarsAsTheyChange) {
    RecentPairShapes shapes;
    const TableLoan<RecentPairShapes::Table> lent = shapes.lend();
    std::vector cars{car_at(0, 0), car_at(0.5, 10)};
    Proximity seen;
    proximity(cars, seen);
    EXPECT_EQ(seen.code[0][1], 0x45);
    cars[1].p.body_rear = F(9);
    proximity(cars, seen);
    EXPECT_EQ(seen.code[0][1], 0x44);
    cars[0].p.body_width = cars[1].p.body_width = f(0.2);
    proximity(cars, seen);
    EXPECT_EQ(seen.code[0][1], 0x64);
    EXPECT_EQ(seen.code[1][0], 0x23);
}

// A shape is kept by the dimensions it comes from, in the table lent as a race lends its own, which
// keeps the pair's shapes from before the change. Each change below, to one car's build, moves both
// cars' codes, with the other car 1.5 m to the side so that a wider pair moves the side class:
// together they reach all six dimensions that a pair's shapes read.
TEST(Proximity, EachCodeComesFromThePairsBuildsAsTheyNowAre) {
    RecentPairShapes shapes;
    const TableLoan<RecentPairShapes::Table> lent = shapes.lend();
    const struct {
        std::size_t car;
        F Params::*field;
        double ahead;
        const char* name;
    } changes[] = {
        {0, &Params::body_front, 5, "front"},          {0, &Params::body_rear, -5, "rear"},
        {0, &Params::body_width, 5, "width"},          {1, &Params::body_rear, 5, "other's rear"},
        {1, &Params::body_front, -5, "other's front"}, {1, &Params::body_width, 5, "other's width"},
    };
    for (const auto& change : changes) {
        std::vector cars{car_at(0, 0), car_at(1.5, change.ahead)};
        Proximity seen;
        proximity(cars, seen);
        const std::uint8_t before[] = {seen.code[0][1], seen.code[1][0]};
        cars[change.car].p.*change.field = F(4);
        proximity(cars, seen);
        PairView view;
        ASSERT_TRUE(pair_view(cars[0], cars[1], view));
        const std::uint8_t own[] = {
            position_code(view.ahead, view.side, pair_shape(cars[0], cars[1])),
            position_code(view.back_ahead, view.back_side, pair_shape(cars[1], cars[0]))};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NE(own[k], before[k]) << change.name << ", view " << k;
        }
        EXPECT_EQ(seen.code[0][1], own[0]) << change.name;
        EXPECT_EQ(seen.code[1][0], own[1]) << change.name;
    }
}

// A race lends its shapes once and its cars' builds may change at every pit stop: more builds
// than the table has numbers for, met in turn and then again, each tick with a build of the tick
// before, and every code is the console's own for the builds as they now are.
TEST(Proximity, EachCodeComesFromItsBuildsWhenMoreBuildsComeThanTheShapesKeep) {
    RecentPairShapes shapes;
    const TableLoan<RecentPairShapes::Table> lent = shapes.lend();
    std::vector cars{car_at(0, 0), car_at(1.5, 5), car_at(-1.5, -5)};
    Proximity seen;
    for (int tick = 0; tick < 3 * kMaxCars; ++tick) {
        const int build = tick % (kMaxCars + 8);
        cars[tick % 3].p.body_width = f(1 + build * 0.125);
        cars[(tick + 1) % 3].p.body_front = f(1 + build * 0.25);
        proximity(cars, seen);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            for (std::size_t j = 0; j < cars.size(); ++j) {
                PairView view;
                if (i == j || !pair_view(cars[i], cars[j], view)) {
                    continue;
                }
                ASSERT_EQ(seen.code[i][j],
                          position_code(view.ahead, view.side, pair_shape(cars[i], cars[j])))
                    << "tick " << tick << ", " << i << " seeing " << j;
            }
        }
    }
}

TEST(Proximity, BeyondFiftyMetresOnlyAFastLeadersWakeReaches) {
    std::vector cars{car_at(0, 0, 52), car_at(0.5, 60, 70), car_at(1, -60, 52)};
    Proximity seen;
    proximity(cars, seen);
    EXPECT_THAT(std::span(seen.code[0]).first(3), ElementsAre(0, 0, 0));
    EXPECT_EQ(seen.code[1][0], 0);
    PairView view;
    ASSERT_TRUE(pair_view(cars[0], cars[1], view));
    EXPECT_EQ(seen.slip[0][1], slipstream_factor(cars[1], view.back_ahead, view.back_side));
    EXPECT_CLOSE(seen.slip[0][1], 10.0 / 70, 1e-5);
    EXPECT_EQ(seen.slip[1][0], kZero);
    EXPECT_EQ(seen.slip[2][0], kZero);  // 60 m behind a wake of 52 m

    cars[1].speed = f(20);
    proximity(cars, seen);
    EXPECT_EQ(seen.slip[0][1], kZero);
}

// The console puts a car 100 m ahead where the host's difference of the two places is a hair more:
// the pair is in sight all the same, and the leader's wake reaches that far at 110 m/s.
TEST(Proximity, ACarAtTheEdgeOfSightIsSeen) {
    std::vector cars{car_at(0, 0.3), car_at(0, 100.3, 110)};
    cars[0].pos.y = ee::bits(0x3E99999A);  // 0.3
    cars[1].pos.y = ee::bits(0x42C8999B);  // 100.300003
    Proximity seen;
    proximity(cars, seen);
    EXPECT_CLOSE(seen.slip[0][1], 10.0 / 110, 1e-5);
}

// At exactly 20 m a car marks the other in its zone but does not watch the gap close, even where
// the host's difference of the two places is a hair less.
TEST(Proximity, AtTwentyMetresACarIsInTheZoneButNotInTraffic) {
    std::vector cars{car_at(0, 0.3, 52), car_at(0, 20.3, 0)};
    cars[0].pos.y = ee::bits(0x3E99999A);  // 0.3
    cars[1].pos.y = ee::bits(0x41A26666);  // 20.3, 20 m ahead to the console
    Proximity seen;
    proximity(cars, seen);
    EXPECT_THAT(cars[0].ai.zone, ElementsAre(2, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(cars[0].ai.contact, kZero);
    cars[1].pos.y = ee::bits(0x41A26665);  // just nearer: the gap closes at 52 m/s
    proximity(cars, seen);
    EXPECT_EQ(cars[0].ai.contact, kOne);
}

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

TEST(Proximity, UrgencyGrowsAsTheGapCloses) {
    const struct {
        Program program;
        double gap, closing, urgency;
    } cases[] = {
        {Program::pal, 9, 11, 1},     {Program::pal, 9, 4, 0.5},   {Program::pal, 9, 2, 0},
        {Program::pal, 1, 0.1, 0.25}, {Program::vexlin1, 9, 2, 1}, {Program::vexlin5, 3, -1, 0.25},
    };
    for (const auto& c : cases) {
        Car car = bench_car(c.program);
        contact_intensity(car, f(c.gap), f(c.closing));
        EXPECT_EQ(car.ai.contact, f(c.urgency)) << c.gap << " m at " << c.closing;
    }
}

// Each gap of the matrix is the race_gap of its pair, to the bit: equal distances, zeros of
// either sign, gaps a lap apart and one that comes to exactly a lap among them. The gaps are those
// of the cars where they stood when the matrix was taken, however they move on; a car beyond the
// field has none.
TEST(GapMatrix, HoldsTheRaceGapOfEveryPair) {
    const struct {
        float f3e4;
        int laps;
    } places[] = {{5, 1}, {5, 1}, {0, 2}, {-0.0f, 2}, {1000, 1}, {999.9f, 0}, {0.1f, 3}, {-7, 1}};
    std::vector<Car> cars;
    for (const auto& place : places) {
        Car& car = cars.emplace_back(car_at(0, 0));
        car.f3e4 = ee::from_host(place.f3e4);
        car.laps = static_cast<std::int16_t>(place.laps);
    }
    GapMatrix gaps;
    gap_matrix(cars, F(1000), gaps);
    const std::vector<Car> taken = cars;
    for (Car& car : cars) {
        car.f3e4 += F(3);
        ++car.laps;
    }
    cars[2].f3e4 = F(500);
    const int count = static_cast<int>(cars.size());
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            if (i == j) {
                continue;
            }
            int laps = 0;
            F dist;
            race_gap(taken[j], taken[i], F(1000), laps, dist);
            const PairGap gap = gaps.gap(i, j);
            EXPECT_EQ(gap.distance.bits, dist.bits) << i << ", " << j;
            EXPECT_EQ(gap.laps, laps) << i << ", " << j;
        }
        EXPECT_EQ(gaps.gap(i, count).distance.bits, 0u);
        EXPECT_EQ(gaps.gap(count, i).laps, 0);
    }
}

TEST(PassBy, FollowsAnOvertakeFromAttackToCounterattack) {
    std::vector cars{car_at(3, 0), car_at(0, 10)};
    Proximity seen;
    PassByState passes;
    GapMatrix gaps;
    const auto levels_at = [&](double y) {
        cars[0].pos.y = cars[0].f3e4 = f(y);
        proximity(cars, seen);
        pass_by_step(passes, seen, 2, false);
        gap_matrix(cars, F(1000), gaps);
        return std::pair(rival_level(0, 2, passes.state, gaps, F(1000)),
                         rival_level(1, 2, passes.state, gaps, F(1000)));
    };
    EXPECT_EQ(levels_at(-20), std::pair(0, 0));
    EXPECT_EQ(levels_at(0), std::pair(4, 3));
    EXPECT_EQ(levels_at(9), std::pair(5, 5));
    EXPECT_EQ(levels_at(20), std::pair(3, 4));
    cars[1].laps = 1;
    EXPECT_EQ(levels_at(20), std::pair(1, 2));
}

// A car's count of ticks in the other's wake runs down once it is out of it, so that only a car
// that stays in the wake for a second starts to follow.
TEST(PassBy, ACountOfTicksInAWakeRunsDownOutOfIt) {
    Proximity seen;
    PassByState passes;
    const auto steps = [&](F slip, int count) {
        seen.slip[0][1] = slip;
        for (int i = 0; i < count; ++i) {
            pass_by_step(passes, seen, 2, false);
        }
    };
    steps(kHalf, 40);
    EXPECT_EQ(passes.count[0][1], 40);
    steps(kZero, 30);
    EXPECT_EQ(passes.count[0][1], 10);
    steps(kHalf, 55);
    EXPECT_EQ(passes.count[0][1], 65);
    EXPECT_EQ(passes.state[0][1], kPassFollowing);
    steps(kZero, 70);
    EXPECT_EQ(passes.count[0][1], 0);
    EXPECT_EQ(passes.state[0][1], kPassNone);
}

// The step passes over runs of pairs at rest together; a pair that is not, in any column of any
// row, still takes its step, and a pair beyond the field's cars never does.
TEST(PassBy, EachPairOfAFullFieldThatIsNotAtRestTakesItsStep) {
    struct Stir {
        const char* what;
        std::int16_t count;
        std::uint8_t state;
        F slip;
        std::uint8_t code;
        std::int16_t count_after;
        std::uint8_t state_after;
    };
    const Stir stirs[] = {
        {"a count", 3, kPassNone, kZero, 0x46, 2, kPassNone},
        {"a state", 0, kPassFollowing, kZero, 0x41, 0, kPassNone},
        {"a slipstream", 0, kPassNone, kHalf, 0x46, 1, kPassNone},
        {"a nose ahead", 0, kPassNone, kZero, 0x44, 0, kPassAlongside},
        {"just ahead", 0, kPassNone, kZero, 0x75, 0, kPassAttacking},
        {"a negative zero's slipstream", 0, kPassNone, -kZero, 0x46, 0, kPassNone},
    };
    for (const Stir& stir : stirs) {
        for (int i = 0; i < kMaxCars; ++i) {
            for (int j = 0; j < kMaxCars; ++j) {
                if (i == j) {
                    continue;
                }
                Proximity seen;
                PassByState passes;
                passes.count[i][j] = stir.count;
                passes.state[i][j] = stir.state;
                seen.slip[i][j] = stir.slip;
                seen.code[i][j] = stir.code;
                PassByState expected = passes;
                expected.count[i][j] = stir.count_after;
                expected.state[i][j] = stir.state_after;
                pass_by_step(passes, seen, kMaxCars, false);
                ASSERT_EQ(passes.count, expected.count) << stir.what << " " << i << ", " << j;
                ASSERT_EQ(passes.state, expected.state) << stir.what << " " << i << ", " << j;
                PassByState beyond;
                beyond.count[i][j] = stir.count;
                beyond.state[i][j] = stir.state;
                const PassByState before = beyond;
                pass_by_step(beyond, seen, std::min(i, j), false);
                ASSERT_EQ(beyond.count, before.count) << stir.what << " " << i << ", " << j;
                ASSERT_EQ(beyond.state, before.state) << stir.what << " " << i << ", " << j;
            }
        }
    }
}

TEST(RubberBand, ScalesTheFieldAroundThePlayer) {
    const RubberBand band{f(0.2), F(0), F(200), f(0.4), F(0), F(100), kOne};
    const auto scales = [&](int mode, bool cap, Program program = Program::ntsc_u) {
        std::vector cars{car_at(0, 500), car_at(0, 400), car_at(0, 300), car_at(0, 250),
                         car_at(0, 150)};
        cars[2].control = kControlPad;
        cars[2].rank = 3;
        for (Car& car : cars) {
            car.behaviour.program = program;
        }
        rubber_band(cars, std::array{0, 1, 2, 3, 4}, mode, band, F(1000), cap);
        std::vector<long> percent;
        for (const Car& car : cars) {
            percent.push_back(std::lround(100 * to_host(car.time_scale)));
        }
        return percent;
    };
    EXPECT_THAT(scales(kBandChained, false), ElementsAre(81, 90, 100, 120, 168));
    EXPECT_THAT(scales(kBandChained, true), ElementsAre(81, 90, 100, 120, 140));
    EXPECT_THAT(scales(kBandChained, false, Program::pal), ElementsAre(81, 90, 100, 120, 130));
    EXPECT_THAT(scales(kBandToPlayer, false), ElementsAre(80, 90, 100, 120, 140));
    EXPECT_THAT(scales(kBandNeighbours, false), ElementsAre(90, 90, 100, 120, 140));
    EXPECT_THAT(scales(-1, false), testing::Each(100));
}

TEST(RaceFlowGate, OpensWhenACarsShareRunsOut) {
    std::vector cars{car_at(0, 0)};
    for (const bool open : {true, false, true}) {
        EXPECT_EQ(race_flow_gate(cars, 1, kHalf), open);
    }
}

}  // namespace
}  // namespace trov::sim::exact
