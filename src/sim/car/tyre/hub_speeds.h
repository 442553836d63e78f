#pragma once

#include <array>

#include "sim/car/car.h"

// The hubs' speeds over the ground, which a tick takes twice from the same hub speeds: for the slip
// angles' fade early in the car's step, and for the chassis' speed ramp after the dynamics of the
// whole field. The unit's own cache of roots, shared by every root of the field, has mostly lost
// the first by then in a full field, so each car keeps its hubs' speeds in a slot of its own.

namespace trov::sim::exact {

using HubSpeeds = std::array<ee::F, kWheels>;

/// Each hub's speed over the ground, the length of its speeds (vy, vx), cached in the car's slot
/// for `hub_speeds_again`.
HubSpeeds hub_speeds_cached(const Car& car);

/// Each hub's speed over the ground as the length of its speeds (vx, vy), from the car's slot
/// where they are still the speeds it was cached for. The adder's sum of two squares does not
/// depend on their order (both are non-negative, so the larger one, the alignment and the sign are
/// the same either way), so these are the unit's roots bit for bit; a slot is keyed by all the
/// speeds whole and cannot go stale.
HubSpeeds hub_speeds_again(const Car& car);

}  // namespace trov::sim::exact
