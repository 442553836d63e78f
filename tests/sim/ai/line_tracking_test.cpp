#include "sim/ai/steering/line_tracking.h"

#include <gtest/gtest.h>

#include "tests/sim/ai/exact_limits.h"
#include "tests/sim/car/steps/bench_car.h"

// Where a computer's car is on its line and how far it looks along it, at each point's distance
// itself and a last place beside it.

namespace trov::sim::exact {
namespace {

F down(F value) {
    return ee::bits(value.bits - 1);
}

F up(F value) {
    return ee::bits(value.bits + 1);
}

/// A lap of 1000 m whose racing line has points at 2, 300, 378.5 and 800 m.
class LineTracking : public testing::Test {
protected:
    LineTracking() {
        course.length = F(1000);
        course.ready = 1;
        course.candidates[line::racing] = {line::racing, 255};
        course.lines[line::racing] = {
            {.z = F(2), .distance = F(2)},
            {.kind = AiPoint::kLeft, .z = F(300), .distance = F(300), .radius = F(50)},
            {.z = F(350), .distance = f(378.5)},
            {.z = F(-200), .distance = F(800)},
        };
        car.ai.line = line::racing;
    }

    AiCourse course;
    WearParams wear;
    Car car = bench_car();
};

/// A car moves on to the next point on reaching it, back on falling short of the one behind, and
/// over the lap's line once beyond half a lap from it.
TEST_F(LineTracking, TheCarPassesAPointOnReachingItsDistance) {
    const struct {
        int next;
        F at;
        int then;
    } cases[] = {
        {0, F(500), 1},        // half a lap: not yet over the line backwards
        {0, up(F(500)), 4},    //
        {1, F(300), 2},        // on the point ahead
        {1, down(F(300)), 1},  //
        {4, F(500), 3},        // half a lap: not yet over the line forwards
        {4, down(F(500)), 0},  //
        {2, F(300), 2},        // on the point behind
        {2, down(F(300)), 1},  //
        {0, F(1), 0},          // short of the first point, with none behind it
    };
    for (const auto& c : cases) {
        car.f3e4 = c.at;
        car.ai.next = static_cast<std::uint8_t>(c.next);
        ai_track_line(car, course, wear);
        EXPECT_EQ(car.ai.next, c.then) << c.next << " at " << ee::to_host(c.at);
    }
}

/// Half a lap is the lap times a half, as the console takes it.
TEST_F(LineTracking, HalfALapIsTheLapTimesAHalf) {
    course.length = lap_of_uneven_half();
    const F half = course.length * kHalf;
    const struct {
        int next;
        F at;
        int then;
    } cases[] = {
        {0, half, 1},
        {0, up(half), 4},
        {4, half, 3},
        {4, down(half), 0},
    };
    for (const auto& c : cases) {
        car.f3e4 = c.at;
        car.ai.next = static_cast<std::uint8_t>(c.next);
        ai_track_line(car, course, wear);
        EXPECT_EQ(car.ai.next, c.then) << c.next << " at " << ee::to_host(c.at);
    }
}

/// Placed afresh, a car on a point's distance is already past it.
TEST_F(LineTracking, ACarPlacedOnAPointIsPastIt) {
    for (const auto& [at, next] : {std::pair{F(300), 2}, {down(F(300)), 1}, {F(2), 1}}) {
        car.f3e4 = at;
        ai_replan(car, course, wear);
        EXPECT_EQ(car.ai.next, next) << ee::to_host(at);
    }
}

/// The lookahead grows with the speed from its least to its most, which it takes whole once the
/// speed's share reaches 1: a sum that would come back to the most a place short is not made.
TEST_F(LineTracking, TheLookaheadIsItsMostOnceTheSpeedsShareIsWhole) {
    Driver driver;
    driver.look_max = f(30.7);
    driver.look_speed = kHalf;
    bool found = false;
    for (int k = 0; k < 1000 && !found; ++k) {
        driver.look_min = f(10.1 + 0.001 * k);
        found = driver.look_min + (driver.look_max - driver.look_min) != driver.look_max;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(ai_lookahead(driver, F(2)), driver.look_max);
    EXPECT_EQ(ai_lookahead(driver, up(F(2))), driver.look_max);
    const F share = driver.look_speed * down(F(2));
    EXPECT_EQ(ai_lookahead(driver, down(F(2))),
              driver.look_min + share * (driver.look_max - driver.look_min));
    EXPECT_NE(ai_lookahead(driver, down(F(2))), driver.look_max);
}

}  // namespace
}  // namespace trov::sim::exact
