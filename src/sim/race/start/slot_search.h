#pragma once

#include <vector>

#include "sim/race/start/road_across.h"
#include "sim/race/start/walls.h"

namespace trov::sim::exact {

/// Finds where across the road a car can stand at one made slot: clear of the walls, and on road
/// of the section's material where it can be. It borrows the race and the section, which must
/// outlive it.
class SlotSearch {
public:
    /// The section lies `distance` along the racing line, whose next 30 m are heeded too.
    SlotSearch(const StartRace& race, const Across& road, ee::F distance);

    /// The first offset from `wanted` back towards the road's centre at which a car keeps clear of
    /// the walls, standing on the road if any such offset does; 0 when none is clear, or when the
    /// section is off the road.
    ee::F offset_near(ee::F wanted) const;

    /// No wall crosses the car's rectangle at the offset, whose front edge is the slot, nor lies
    /// between its outer side and the racing line for 30 m ahead.
    bool footprint_clear(ee::F offset) const;

    /// The ground at the car's nose and near its tail, under its middle and a metre to either
    /// side, is road of the section's material.
    bool stands_on_road(ee::F offset) const;

private:
    const StartRace& race_;
    const Across& road_;
    PlaneFrame frame_;
    Walls walls_;
    std::vector<PlaneFrame> way_ahead_;
};

}  // namespace trov::sim::exact
