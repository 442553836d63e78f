#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/record/particles/sparks.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {

/// Gives the spark points of a car model, by its name.
using SparkPointSource = std::function<std::vector<sim::exact::SparkPoint>(const std::string&)>;

/// One list for each label, empty for an unknown car. Without a source there are no lists at all.
std::vector<std::vector<sim::exact::SparkPoint>> exact_spark_points(
    const data::CarDatabase& db, const std::vector<std::string>& labels,
    const SparkPointSource& source);

}  // namespace trov::race
