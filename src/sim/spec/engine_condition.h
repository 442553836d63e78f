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

}  // namespace trov::sim
