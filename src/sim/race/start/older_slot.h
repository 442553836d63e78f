#pragma once

#include <span>

#include "sim/race/start/road_across.h"

// The steps of the older made grid, which heeds the ground under a car and never the walls.

namespace trov::sim::exact {

/// The point of a line nearest a place of the cars' plane; of points equally near, the first.
/// The line must have a point.
const AiPoint& nearest_line_point(std::span<const AiPoint> points, PlanePoint to);

/// Where across the road a car wants to stand: at `fraction` of the road's width from its left
/// edge, but at least 1.2 m inside either edge; on a road narrower than 2.4 m, at its centre.
ee::F older_wanted_offset(ee::F fraction, const Across& road);

/// The first offset from `wanted` back towards the road's centre at which the ground under the
/// car's nose, its tail and both its sides is road of the section's material; the centre when
/// none is, and always off the road.
ee::F older_offset_on_road(const StartRace& race, const Across& road, ee::F wanted);

}  // namespace trov::sim::exact
