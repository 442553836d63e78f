// The collision step. It is also what moves the cars: position and heading advance only here.
//
// The race fills each body's input fields, calls one of the two drivers and reads the `car_` fields
// back. A step answers at most two impacts, whatever `passes` is. `responses` may be null.
#pragma once

#include <vector>

#include "sim/collide/body.h"

namespace trov::sim::collide::exact {

/// Steps all bodies, at most `kMaxBodies`, against the walls and each other.
void step_all(std::vector<Body>& bodies, std::vector<Response>* responses, int passes);

/// Steps body `k` against the walls only.
void step_walls(std::vector<Body>& bodies, int k, std::vector<Response>* responses, int passes);

namespace fn {

/// Hands the end pose and the velocities back to the `car_` fields.
void commit(Body& body);

/// Leaves a heading alone until it reaches 15 pi, then takes off its whole turns.
ee::F wrap_heading(ee::F heading, const Behaviour& rules);

/// Limits `impact` to 1 and holds the strongest recent one in the car's rumble.
void effects(Body& body);

}  // namespace fn
}  // namespace trov::sim::collide::exact
