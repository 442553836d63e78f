#pragma once

#include <vector>

#include "core/bytes/bytes.h"
#include "sim/record/particles/sparks.h"

namespace trov {

/// From a car file's information section; none when that is short, foreign or implausible.
std::vector<sim::exact::SparkPoint> car_spark_points(ByteSpan info);

}  // namespace trov
