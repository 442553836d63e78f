/*
 * Builds small car information sections in memory and checks that `car_spark_points` returns the
 * points their table promises, or none at all when the count, the length or the leading magic is
 * wrong.
 */
#include "sim/record/particles/spark_points.h"

#include <gtest/gtest.h>

#include "model/car/info/car_info_layout.h"

namespace trov {
namespace {

/// An information section whose spark table says `count` and holds `stored` points, each
/// (i, 2i, 3i), with a word of other data after them.
Bytes car_info(std::uint32_t count, std::uint32_t stored) {
    using namespace car_info;
    constexpr std::uint32_t kFirst = 128;
    // The four spare bytes are too few for another point: with a count of 4 and 3 stored, the
    // fourth point would run past the end.
    Bytes info(kFirst + stored * kSparkSize + 4, 0x5A);
    std::copy(kMagic.begin(), kMagic.end(), info.begin());
    store_le<std::uint32_t>(info, kSparkTable, count);
    store_le<std::uint32_t>(info, kSparkTable + 4, kFirst);
    for (std::uint32_t i = 0; i < stored; ++i) {
        const std::uint64_t at = kFirst + i * kSparkSize;
        store_le<float>(info, at, static_cast<float>(i));
        store_le<float>(info, at + 4, static_cast<float>(2 * i));
        store_le<float>(info, at + 8, static_cast<float>(3 * i));
    }
    return info;
}

TEST(CarSparkPoints, ReadsAsManyPointsAsTheTableSaysUpToSixtyFour) {
    for (const std::uint32_t count : {0u, 1u, 5u, 64u}) {
        const std::vector<sim::exact::SparkPoint> points = car_spark_points(car_info(count, count));
        ASSERT_EQ(points.size(), count);
        for (std::uint32_t i = 0; i < count; ++i) {
            // As z is 3i, a wrong stride or component shows from the second point on.
            EXPECT_EQ(ee::to_host(points[i].z), 3.0f * i) << i;
        }
    }
    // All 65 points are present, so the count alone empties the result, which is not cut to 64.
    EXPECT_TRUE(car_spark_points(car_info(65, 65)).empty());
}

TEST(CarSparkPoints, RefusesATableThatRunsPastTheSection) {
    EXPECT_TRUE(car_spark_points(car_info(4, 3)).empty());
    // Count and points agree here, leaving the changed first byte of the magic as the reason for
    // refusal.
    Bytes foreign = car_info(2, 2);
    foreign[0] = 'X';
    EXPECT_TRUE(car_spark_points(foreign).empty());
}

}  // namespace
}  // namespace trov
