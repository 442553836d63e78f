#pragma once

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {

bool soft_material(const Ground& ground, const SurfaceBumps& bumps);

/// The road's unevenness at a point, before its amplitude.
ee::F bump_wave(int kind, ee::F x, ee::F z, ee::F frequency);

/// Asks the course what lies under each wheel. With `mark_pit`, a wheel on the pit lane puts the
/// car there.
GroundCounts ground_contact(Car& car, const CourseGround& ground, const SurfaceBumps& bumps,
                            bool mark_pit);

GroundCounts ground_counts(const Car& car, const SurfaceBumps& bumps);

/// Whether a lap distance lies beside the pit boxes.
bool in_pit_stretch(const CourseOut& rule, ee::F distance);

/// Marks a player's car that has left the course with all four wheels.
void course_out(Car& car, const CourseOut& rule, const GroundCounts& counts);

/// One wheel's tyre effect request: where and how hard its tyre works.
TyreEffect tyre_effect_request(const Car& car, int wheel);

PerWheel<TyreEffect> tyre_effect_requests(const Car& car);

}  // namespace trov::sim::exact
