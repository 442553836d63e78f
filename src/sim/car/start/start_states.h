#pragma once

#include <array>
#include <cstdint>

#include "sim/car/car.h"
#include "sim/car/constants.h"

// What puts one car into a defined state when it starts a race or a run.

namespace trov::sim::exact {

class CourseQuery;

/// Applies a race configuration's figures for a drive class to the car's AI, and spreads them a
/// little over a field of AI cars.
void event_overrides(Car& car, const std::array<std::uint8_t, 64>& config,
                     std::uint8_t player_drive, int drive_class);

/// New tyres and cold brakes.
void tyres_start(Car& car, const WearParams& wear);

/// At rest in first gear, with the clutch open.
void standing_start(Car& car);

/// Sets a car at rest moving along its heading, in the gear for `speed`.
void moving_start(Car& car, ee::F speed);

/// The ratio at which a stepless gearbox holds its target engine speed; `engine_side` becomes that
/// speed. False, and nothing written, for any other gearbox.
bool stepless_ratio(const Driveline& d, ee::F& engine_side, ee::F& ratio, bool later);

/// The lap distance of the car's nose.
ee::F nose_progress(const Car& car, const CourseQuery& query);

void clear_course_out(Car& car);

}  // namespace trov::sim::exact
