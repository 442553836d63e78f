#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "sim/ai/relations/race_gap.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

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

// A gap of more laps than a byte holds reads as the most it holds, either way.
TEST(GapMatrix, AGapOfManyLapsStopsAtWhatAByteHolds) {
    const struct {
        int laps, held;
    } cases[] = {{126, 126},   {127, 127},   {128, 127},   {300, 127},
                 {-126, -126}, {-127, -127}, {-128, -127}, {-300, -127}};
    for (const auto& c : cases) {
        std::vector cars{car_at(0, 0), car_at(0, 0)};
        cars[1].f3e4 = F(c.laps > 0 ? 10 : -10);  // of the laps' sign: no lap is borrowed
        cars[1].laps = static_cast<std::int16_t>(c.laps);
        GapMatrix gaps;
        gap_matrix(cars, F(1000), gaps);
        EXPECT_EQ(gaps.gap(0, 1).laps, c.held) << c.laps;
    }
}

// A matrix takes the standings of as many cars as it holds; a car beyond them has no gap.
TEST(GapMatrix, TakesNoMoreCarsThanItHolds) {
    std::vector<Car> cars;
    for (int i = 0; i <= kMaxCars; ++i) {
        Car& car = cars.emplace_back(car_at(0, 0));
        car.f3e4 = F(i);
        car.laps = 3;
    }
    GapMatrix gaps;
    gap_matrix(cars, F(1000), gaps);
    EXPECT_EQ(gaps.gap(0, kMaxCars - 1).distance.bits, F(kMaxCars - 1).bits);
    EXPECT_EQ(gaps.gap(0, kMaxCars).distance.bits, kZero.bits);
}

TEST(RaceFlowGate, OpensWhenACarsShareRunsOut) {
    std::vector cars{car_at(0, 0)};
    for (const bool open : {true, false, true}) {
        EXPECT_EQ(race_flow_gate(cars, 1, kHalf), open);
    }
}

}  // namespace
}  // namespace trov::sim::exact
