#pragma once

#include <cstdint>

namespace trov::sim {

/// How worn a car's engine is: what a race is given, and gives back.
struct EngineCondition {
    std::uint32_t odometer = 0;  ///< In units of two metres.
    float engine = 0;            ///< Metres of wear on the engine.
    float oil = 0;               ///< Metres since the oil was changed.

    bool operator==(const EngineCondition&) const = default;
};

// The career's model of wear, in host floats. The engine's metres are negative while it is being
// run in, and the oil's while it is fresh.

inline constexpr float kNewEngine = -300'000;
inline constexpr float kWornEngine = 600'000;
inline constexpr float kFreshOil = -300'000;
inline constexpr float kWornOil = 300'000;
inline constexpr std::uint32_t kMaxOdometer = 3'999'999'910;

/// The factor on the engine's power.
float engine_condition_factor(float engine, float oil);

/// Fresh oil that has run its distance is worn at once.
void engine_condition_step(float& engine, float& oil, float metres);

/// Returns the metres that were too few for another unit.
float odometer_step(std::uint32_t& odometer, float metres);

constexpr bool oil_worn(float oil) {
    return oil >= kWornOil;
}

}  // namespace trov::sim
