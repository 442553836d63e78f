#pragma once

#include <cstdint>
#include <string>

#include "disc/release/units.h"

// The figures that screens show of a car, rounded as the console rounds them.

namespace trov::data {
class CarDatabase;
}

namespace trov::sim {
struct CarSpec;
}

namespace trov::game {

struct PowerPeak {
    float power_ps = 0;
    std::int32_t power_rpm = 0;
    float torque_kgfm = 0;
    std::int32_t torque_rpm = 0;
};

/// Scans the torque curve, scaled by `factor`, in steps of 100 rpm up to the rev limit.
PowerPeak spec_power_peak(const sim::CarSpec& spec, float factor);
float spec_power_ps(const sim::CarSpec& spec, float factor);

int display_power(float power_ps, const Units& units);
const char* power_unit(const Units& units);

/// Hundredths of a kgf m become hundredths of the player's unit.
int display_torque(int hundredths, const Units& units);
const char* torque_unit(const Units& units);

/// Such as "39.50kgf.m/4400"; empty when the catalogue gives none for the engine.
std::string catalog_torque_text(const data::CarDatabase& db, std::uint64_t engine_id,
                                const Units& units);

/// The speed in m/s at the rev limit in the longest gear; 150 when the sheet does not tell.
float geared_top_speed(const sim::CarSpec& spec);

}  // namespace trov::game
