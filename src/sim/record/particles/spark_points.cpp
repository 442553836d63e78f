/*
 * Reads a car's spark points through a table that holds their count and offset, and gives an empty
 * list if a check fails.
 */
#include "sim/record/particles/spark_points.h"

#include "model/car/info/car_info_layout.h"

namespace trov {

std::vector<sim::exact::SparkPoint> car_spark_points(ByteSpan info) {
    using namespace car_info;
    constexpr std::uint64_t kMostPoints = 64;
    if (!fits(info, kSparkTable, kTableHeaderSize) || !has_magic(info, kMagic)) {
        return {};
    }
    // 64 bits keep first + i * kSparkSize from wrapping when `first` is near 4294967295.
    const std::uint64_t count = read_u32(info, kSparkTable);
    const std::uint64_t first = read_u32(info, kSparkTable + 4);
    if (count > kMostPoints || !fits(info, first, count * kSparkSize)) {
        return {};
    }
    std::vector<sim::exact::SparkPoint> points;
    for (std::uint64_t i = 0; i < count; ++i) {
        points.push_back(read_le<sim::exact::SparkPoint>(info, first + i * kSparkSize));
    }
    return points;
}

}  // namespace trov
