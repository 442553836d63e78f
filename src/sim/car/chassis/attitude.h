#pragma once

#include "sim/car/car.h"

namespace trov::sim::exact {

/// Advances pitch, roll and heave by one tick, unless the pit box holds the car.
void attitude(Car& car, ee::F pit_heading);

/// What the tyres' lengthwise forces add to the pitch acceleration and to the heave force.
void pitch_terms(const Car& car, ee::F& pitch_term, ee::F& heave_term);

/// Lifts and tilts the body off its bump stops and keeps it from sinking further.
void bump_nudge(Car& car);

/// The plane through the four wheels' ground heights.
void ground_frame(Car& car);

/// How high the pit box lifts a car with `hold` ticks to go. `phase` becomes 1 while it rises, 2
/// while it is up and 0 once it is let down.
ee::F spawn_offset(int hold, int& phase, bool fifty);

/// Catches a car that is no higher than `lift` above the ground, and levels it there.
bool spawn_settle(Car& car, ee::F lift);

/// Holds a car in its pit box and turns it toward `pit_heading`. True when it is held this tick.
bool spawn_hold(Car& car, ee::F pit_heading);

}  // namespace trov::sim::exact
