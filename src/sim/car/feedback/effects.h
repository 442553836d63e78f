#pragma once

#include <cstdint>

#include "sim/car/car.h"
#include "sim/car/constants.h"

// What is seen and heard of a car besides its pose.

namespace trov::sim::exact {

/// Each tyre's smoke and the strength and pitch of its noise, and the dirt on the car.
void tyre_effects(Car& car, const EffectTables& tables, std::uint8_t course_category);

/// The game runs an empty step between the tyre effects and the engine's sound.
inline void phase12_stub(Car&) {}

void engine_sound(Car& car, const SoundScales& scales);

/// A ghost car makes neither smoke nor sound.
void effects_reset(Car& car);

/// How a car is drawn under the race's two ghost settings: 0 not at all, 1 or 2 as a ghost, 3 as
/// itself. Only modes above 1 throw sparks.
int draw_mode(const Car& car, unsigned setting_a, unsigned setting_b);

}  // namespace trov::sim::exact
