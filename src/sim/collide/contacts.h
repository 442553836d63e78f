// Contacts that last. A step answers only its earliest impacts, so without these, cars pressed
// against each other or against a wall would sink in a little every tick.
#pragma once

#include <vector>

#include "sim/collide/body.h"

namespace trov::sim::collide::exact {

/// Stores the unit direction of (dx, dy) as the corner's wall direction.
void set_tangent(PointHold& hold, ee::F dx, ee::F dy);

namespace fn {

/// Pushes two bodies apart along the line of their centres when a corner of `b` is inside `a`.
void separate(std::vector<Body>& bodies, int a, int b);

/// `separate` for every ordered pair, the first body's index the outer loop.
void separate_all(std::vector<Body>& bodies);

/// Keeps the corners of body `a` on the edges they rest on, or releases them.
void persist(std::vector<Body>& bodies, int a);

/// Slides the body's corners along the walls they lean on, or releases them.
void hold(Body& body);

}  // namespace fn
}  // namespace trov::sim::collide::exact
