// Finding the first impact in what remains of the tick. Corners move along straight lines from
// their start to their end positions, so no speed lets one pass through.
#pragma once

#include <vector>

#include "sim/collide/body.h"

namespace trov::sim::collide::exact::fn {

/// Records the first corner to cross a wall from its open side; true when there is one.
bool wall_sweep(Body& body);

/// Records in body `self` the first corner of `other` to enter it, unless `self` already has an
/// earlier impact; true when it was recorded.
bool pair_sweep(std::vector<Body>& bodies, int self, int other);

}  // namespace trov::sim::collide::exact::fn
