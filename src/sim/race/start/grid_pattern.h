#pragma once

#include <array>
#include <optional>
#include <vector>

#include "sim/car/arithmetic.h"
#include "sim/race/start/road_across.h"

// What the two forms of the made grid share.

namespace trov::sim::exact {

/// A car that does not fit where it should is moved toward the middle of the road in these steps.
inline constexpr std::array kShares{kOne, kThreeQuarters, kHalf, kQuarter, kZero};
inline constexpr F kRoadEdgeMargin = ee::bits(0x3F99999A);  // 1.2

/// The slots of a course's own grid, measured against the racing line.
class GridPattern {
public:
    struct Place {
        F distance;  ///< Negative behind the start line.
        F offset;
        F fraction;  ///< Of the way across the road.
    };

    /// Whether there is anything to continue, and `slot` lies beyond it.
    static bool can_make(const StartRace& race, int slot);

    explicit GridPattern(F lap_length) : lap_length_(lap_length) {}

    void add(F distance, F offset, const Across& road);

    /// The rearmost slot in the same column as a made one, and that in the other column.
    const Place& same_column(int slot) const { return from_back(1 - made_before(slot) % 2); }
    const Place& other_column(int slot) const { return from_back(made_before(slot) % 2); }
    bool single_file() const { return places_.size() == 1; }

    /// Half the distance between two rows, but at least 6 m.
    F step() const;
    /// None when the slot would lie nearly a lap back.
    std::optional<F> distance_of(int slot, F step) const;
    /// Where across `road` a made slot wants to stand: the last two slots' mean place, and half
    /// their stagger to this slot's side.
    F wanted_offset(int slot, const Across& road) const;

private:
    int made_before(int slot) const { return slot - static_cast<int>(places_.size()); }
    const Place& from_back(std::size_t steps) const;
    F row_pitch() const;

    F lap_length_;
    std::vector<Place> places_;  ///< From the front.
};

/// The place on the road at an offset from a cross-section's own.
Placement settle_beside(const StartRace& race, const Across& road, F offset);

}  // namespace trov::sim::exact
