// Tidying up at the end of the tick, after the impacts have been answered.
#pragma once

#include "sim/collide/body.h"

namespace trov::sim::collide::exact::fn {

/// Lets the steering turn a car that is pinned nearly at rest. `t` is the time of the step's last
/// impact, or 1 when there was none.
void stuck(Body& body, ee::F t);

/// Moves the end pose out of every wall that the outline has come to straddle.
void push_out(Body& body);

}  // namespace trov::sim::collide::exact::fn
