#pragma once

#include "sim/race/start/placement.h"

namespace trov::sim::exact {

/// The road's cross-section at a place: how far one material reaches to either side.
struct Across : Placement {
    ee::F left, right;  ///< Sideways offsets; the left is the lower.
    std::uint8_t material = 0;
    bool off_road = false;  ///< The place itself is off the road, and the section has no width.

    ee::F width() const { return right - left; }
    ee::F centre() const { return (left + right) * ee::kHalf; }
    /// Where an offset lies, from 0 at the left to 1 at the right.
    ee::F fraction_at(ee::F offset) const;
};

/// At a distance along the racing line. It follows `material` when that is near, stops at walls,
/// and keeps out of the pit lane. False when the course has no racing line.
bool road_across(const StartRace& race, ee::F distance, std::uint8_t material, Across& across);

/// The older grid's section: of the material under the place, and heedless of walls.
Across older_road_span(const StartRace& race, const Placement& place);

}  // namespace trov::sim::exact
