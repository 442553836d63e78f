#include <gmock/gmock.h>

#include <random>
#include <span>
#include <vector>

#include "sim/ai/relations/proximity.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

using testing::ElementsAre;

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

// A shape is cached by the dimensions it comes from, in the table lent as a race lends its own,
// which holds the pair's shapes from before the change. Each change below, to one car's build,
// moves both cars' codes, with the other car 1.5 m to the side so that a wider pair moves the side
// class: together they reach all six dimensions that a pair's shapes read.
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

}  // namespace
}  // namespace trov::sim::exact
