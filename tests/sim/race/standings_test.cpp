// The running order: who is ahead at each of its rules' edges, and cars that are level keep their
// places however often the order is taken.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "sim/race/flow/standings.h"

namespace trov::sim::exact {
namespace {

// Adding 1 to the bits of a positive float gives the next larger float, so kPlace + 1 is the
// smallest possible step further on.
constexpr std::uint32_t kPlace = 0x4321'5A37;  // a distance along the lap, as bits
constexpr std::uint32_t kFinish = 181'337;     // a finishing time

// One case for the order: two cars and which must lead. Level cars have no leader of their own, so
// the one in front beforehand must stay there.
struct Pair {
    std::string_view name;
    Car first;   ///< car 0
    Car second;  ///< car 1
    int leader;  ///< 0 or 1, or -1 where they are level
};

// The place is passed as bits so that two cars can differ by a single unit. `lap_base` is taken
// off the laps: 3 laps with 2 owed rank as 1, behind a car with 2.
Car on_lap(int laps, std::uint32_t place, std::uint8_t lap_base = 0) {
    Car car;
    car.laps = static_cast<std::int16_t>(laps);
    car.lap_base = lap_base;
    car.f3e4 = ee::bits(place);
    return car;
}

// Every finished car gets the same place, so on equal laps the finishing time alone decides.
Car finished_at(int laps, std::uint32_t time) {
    Car car = on_lap(laps, kPlace);
    car.finished = 1;
    car.x530 = time;
    return car;
}

// Laps and distance stay at their defaults, leaving the best lap as the only difference.
Car best_lap_of(std::uint32_t time) {
    Car car;
    car.best_lap = time;
    return car;
}

/// Takes the order `times` times from `start` and gives the car in front each time.
template <typename Rank>
std::array<int, 3> leaders(const Pair& pair, RunningOrder start, Rank take_order) {
    // The cars and the order are copies, and both carry over from one pass to the next. A ranking
    // that swapped level cars would therefore show up as leaders 1, 0, 1.
    std::array<Car, 2> cars = {pair.first, pair.second};
    std::array<int, 3> seen{};
    for (int& leader : seen) {
        take_order(cars, start);
        leader = start[0];
        // Ranks count from 1 and must agree with the order, which holds car indices from 0.
        EXPECT_EQ(cars[leader].rank, 1) << pair.name;
        EXPECT_EQ(cars[1 - leader].rank, 2) << pair.name;
    }
    return seen;
}

template <typename Rank>
void expect_order(const Pair& pair, Rank take_order) {
    // Starting from both orders shows that a real leader wins from either place, and that level
    // cars keep whichever order they had.
    for (const RunningOrder& start : {RunningOrder{0, 1}, RunningOrder{1, 0}}) {
        const int leader = pair.leader >= 0 ? pair.leader : start[0];
        const std::array<int, 3> expected = {leader, leader, leader};
        EXPECT_EQ(leaders(pair, start, take_order), expected)
            << pair.name << ", car " << start[0] << " in front before";
    }
}

// The first pair puts the car with fewer laps further along, so distance must not outweigh laps.
// In the last, the clock runs from 0xFFFF'FFF0 through zero to 0x10, which is 32 units later, so
// the larger number is the earlier finish; a plain unsigned comparison would get it wrong.
const Pair kRacePairs[] = {
    {"more laps", on_lap(3, kPlace), on_lap(2, kPlace + 0x100), 0},
    {"laps owed count against a car", on_lap(3, kPlace, 2), on_lap(2, kPlace), 1},
    {"same lap, further on", on_lap(2, kPlace), on_lap(2, kPlace + 1), 1},
    {"same lap, a unit behind", on_lap(2, kPlace), on_lap(2, kPlace - 1), 0},
    {"same lap, level", on_lap(2, kPlace), on_lap(2, kPlace), -1},
    {"a finished car behind one still going", finished_at(2, kFinish), on_lap(2, kPlace), 1},
    {"finished a millisecond sooner", finished_at(2, kFinish - 1), finished_at(2, kFinish), 0},
    {"finished a millisecond later", finished_at(2, kFinish + 1), finished_at(2, kFinish), 1},
    {"a dead heat", finished_at(2, kFinish), finished_at(2, kFinish), -1},
    {"a dead heat past the clock's wrap", finished_at(2, 0xFFFF'FFF0), finished_at(2, 0xFFFF'FFF0),
     -1},
    {"finished just before the clock wrapped", finished_at(2, 0xFFFF'FFF0), finished_at(2, 0x10),
     0},
};

// Each pair goes through both rank and race_ranking in single player mode, which must give the
// same order.
TEST(Standings, CarsAreRankedByLapsThenDistanceThenFinishAndLevelCarsKeepTheirPlaces) {
    for (const Pair& pair : kRacePairs) {
        expect_order(pair, [](std::span<Car> cars, RunningOrder& order) { rank(cars, order); });
        expect_order(pair, [](std::span<Car> cars, RunningOrder& order) {
            race_ranking(cars, order, Conductor::single_player);
        });
    }
}

// Only the mode passed to race_ranking differs from the test above; the times are a millisecond
// apart to catch any rounding.
TEST(Standings, FreePracticeGoesByBestLapsAndEqualBestsKeepTheirPlaces) {
    const Pair pairs[] = {
        {"a millisecond quicker", best_lap_of(62'001), best_lap_of(62'002), 0},
        {"a millisecond slower", best_lap_of(62'002), best_lap_of(62'001), 1},
        {"equal bests", best_lap_of(62'002), best_lap_of(62'002), -1},
    };
    for (const Pair& pair : pairs) {
        expect_order(pair, [](std::span<Car> cars, RunningOrder& order) {
            race_ranking(cars, order, Conductor::free_practice);
        });
    }
}

// All three calls act on one car, so each is judged against the best left by the one before.
TEST(Standings, ABestLapIsKeptUntilAQuickerOne) {
    Car car = best_lap_of(62'002);
    keep_best_lap(car, 62'003);
    EXPECT_EQ(car.best_lap, 62'002u);
    keep_best_lap(car, 62'002);
    EXPECT_EQ(car.best_lap, 62'002u);
    keep_best_lap(car, 62'001);
    EXPECT_EQ(car.best_lap, 62'001u);
}

}  // namespace
}  // namespace trov::sim::exact
