#include "sim/ai/plan/course_plan.h"

#include <gtest/gtest.h>

#include "sim/ai/plan/stop_zone.h"
#include "sim/car/car.h"
#include "sim/course/ai_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;

/// The stop line's distances by index, and 0 for an index outside them, on either side.
TEST(CoursePlan, AStopDistanceOutsideTheStopLineIsZero) {
    AiCourse course;
    std::vector<AiPoint>& stops = course.lines[line::stops];
    for (const int distance : {610, 620, 630, 640}) {
        stops.push_back({.distance = F(distance)});
    }
    // A point past the end whose bytes stay behind it.
    stops.pop_back();
    const WearParams wear;
    const CoursePlan plan(course, wear);
    ASSERT_EQ(plan.stop_count(), 3);
    for (const auto& [index, distance] : {std::pair{-1, 0}, {0, 610}, {2, 630}, {3, 0}}) {
        EXPECT_EQ(plan.stop_distance(index), F(distance)) << index;
    }
}

/// A zone keeps the stop points of its first `count` cars, and of no more cars than it has room
/// for, only while it is in use.
TEST(StopZone, KeepsThePointsOfItsFirstCarsAlone) {
    StopZone zone{.active = 1, .count = 2};
    for (const auto& [car, kept] : {std::pair{0, true}, {1, true}, {2, false}}) {
        EXPECT_EQ(zone.keeps_point_of(car), kept) << car;
    }
    zone.count = kMaxCars + 1;
    EXPECT_TRUE(zone.keeps_point_of(kMaxCars - 1));
    EXPECT_FALSE(zone.keeps_point_of(kMaxCars));
    zone.active = 2;
    EXPECT_FALSE(zone.keeps_point_of(0));
}

}  // namespace
}  // namespace trov::sim::exact
