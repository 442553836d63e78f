/*
 * Picks a sideways offset for a car by drawing the wanted one towards the road's centre until it
 * passes the tests. The constructor gathers the nearby walls and the frames of the racing line
 * ahead once, and `offset_near` then tries its candidates against them. `footprint_clear` deals
 * with walls and `stands_on_road` with the ground.
 */
#include "sim/race/start/slot_search.h"

#include <algorithm>
#include <array>

#include "sim/race/start/grid_pattern.h"

namespace trov::sim::exact {
namespace {

constexpr F kWallRadius{50};
constexpr F kWayAheadStep{10};
constexpr int kWayAheadSamples = 3;

// The car's rectangle around its slot, which marks the nose.
constexpr F kFootprintFront = ee::bits(0x3E99999A);  // 0.3
constexpr F kFootprintRear = ee::bits(0xC0999999);   // -4.7999997
constexpr F kFootprintSide = ee::bits(0x3FA66666);   // 1.3
constexpr F kRearProbe = ee::bits(0xC0900000);       // -4.5

}  // namespace

SlotSearch::SlotSearch(const StartRace& race, const Across& road, F distance)
    : race_(race),
      road_(road),
      frame_(road),
      walls_(race, road.x, road.y, kWallRadius, road.segment),
      way_ahead_{frame_} {
    // `way_ahead_` already holds the slot's own frame; this adds those 10, 20 and 30 further on
    // where the line has a position. Without walls nothing could block the way, so the lookups are
    // skipped.
    for (int i = 1; i <= kWayAheadSamples && !walls_.empty(); ++i) {
        Placement ahead;
        if (line_position(race, line::racing, distance + F(i) * kWayAheadStep, ahead)) {
            way_ahead_.emplace_back(ahead);
        }
    }
}

F SlotSearch::offset_near(F wanted) const {
    if (road_.off_road) {
        return kZero;
    }
    // The first pass wants road under the car; the second gives that up but still heeds the walls.
    // With the centre at 1 and 5 wanted, a share of 0.5 tries offset 3.
    for (const bool heed_ground : {true, false}) {
        for (const F share : kShares) {
            const F offset = road_.centre() + (wanted - road_.centre()) * share;
            if (footprint_clear(offset) && (!heed_ground || stands_on_road(offset))) {
                return offset;
            }
        }
    }
    return kZero;
}

bool SlotSearch::footprint_clear(F offset) const {
    const F left = offset - kFootprintSide;
    const F right = offset + kFootprintSide;
    // The corners go round the rectangle, so neighbours share an edge and the modulo closes the
    // last one. Another order would test diagonals instead of sides.
    const std::array corners{
        frame_.point(kFootprintFront, left), frame_.point(kFootprintFront, right),
        frame_.point(kFootprintRear, right), frame_.point(kFootprintRear, left)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (walls_.between(corners[i], corners[(i + 1) % corners.size()])) {
            return false;
        }
    }
    // The side further from the racing line: offset -2 gives -3.3, and offset 2 gives 3.3.
    const F outer = negative(offset) ? left : right;
    return std::ranges::none_of(way_ahead_, [&](const PlaneFrame& frame) {
        return walls_.between(frame.origin(), frame.beside(outer));
    });
}

bool SlotSearch::stands_on_road(F offset) const {
    for (const F forward : {kZero, kRearProbe}) {
        for (const F side : {offset, offset - kOne, offset + kOne}) {
            const Ground ground = ground_near(race_, road_, frame_.point(forward, side));
            if (!is_road_of(ground, road_.material)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace trov::sim::exact
