/*
 * Tracks engine and oil wear in metres and turns them into a power factor, while the step
 * functions update the caller's counters in place.
 */
#include "sim/spec/engine_condition.h"

#include <algorithm>
#include <cmath>

namespace trov::sim {
namespace {

constexpr float kEngineAgesFrom = 500'000;
constexpr float kOilFadesFrom = -100'000;
constexpr float kFadeMetres = 100'000;

// Rises from 0.97 to 1 while running in, then falls to 0.98 between 500,000 and 600,000 m. At
// -150,000 m it is 0.985.
float engine_factor(float engine) {
    if (engine < kNewEngine) {
        return 0.97f;
    }
    if (engine < 0) {
        return 1 + engine * 0.03f / -kNewEngine;
    }
    if (engine <= kEngineAgesFrom) {
        return 1;
    }
    return engine < kWornEngine ? 1 + (engine - kEngineAgesFrom) * -0.02f / kFadeMetres : 0.98f;
}

float oil_factor(float oil) {
    if (oil < kOilFadesFrom) {
        return 1.05f;
    }
    return oil < 0 ? 1 + oil * -0.05f / kFadeMetres : 1;
}

}  // namespace

float engine_condition_factor(float engine, float oil) {
    return engine_factor(engine) * oil_factor(oil);
}

void engine_condition_step(float& engine, float& oil, float metres) {
    engine = std::min(engine + metres, kWornEngine);
    const float aged = oil + metres;
    const bool worn = oil < 0 ? aged >= 0 : aged > kWornOil;
    oil = worn ? kWornOil : aged;
}

float odometer_step(std::uint32_t& odometer, float metres) {
    if (!(metres > 0)) {
        return 0;
    }
    // Counts whole pairs of metres: 7.5 m adds 3 units and returns 1.5.
    const double units = std::trunc(std::trunc(double{metres}) / 2);
    if (odometer + units >= kMaxOdometer) {
        odometer = kMaxOdometer;
        return 0;
    }
    odometer += static_cast<std::uint32_t>(units);
    return metres - static_cast<float>(2 * units);
}

}  // namespace trov::sim
