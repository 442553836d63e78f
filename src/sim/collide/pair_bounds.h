// Cheap host-side tests that spare most pairs of a large field the console's arithmetic. Each says
// yes only where the exact test it stands before must fail: its margin is far wider than the
// console's chopping can move a sum or a product, and outside moderate magnitudes it leaves the
// answer to the exact test.
#pragma once

#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {

/// True only when `dot(b - a, b - a)` in the console's arithmetic is surely above `reach_sq`.
bool plainly_beyond(F reach_sq, Vec2 a, Vec2 b);

/// True only when the console's test of whether the two bodies' boxes meet surely says no.
bool boxes_plainly_apart(const Body& self, const Body& other);

}  // namespace trov::sim::collide::exact
