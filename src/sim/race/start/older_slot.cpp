/*
 * Finds where across the road a car of the older made grid stands. A wanted offset is first kept
 * off the edges, then pulled toward the centre until four points under the car lie on road of the
 * right material. The nearest-point search serves the measuring of the course's slots.
 */
#include "sim/race/start/older_slot.h"

#include <algorithm>
#include <array>

#include "sim/race/start/grid_pattern.h"

namespace trov::sim::exact {
namespace {

// Twice the edge margin; on anything narrower the two edge limits below would cross.
constexpr F kNarrowestRoad = ee::bits(0x4019999A);  // 2.4
constexpr F kFarthest = ee::bits(0x7F7FFFFF);

struct Probe {
    F forward, side;
};
// Measured from the nose: the nose itself, the tail 4 m behind, and 1 m to either side halfway
// along.
constexpr std::array<Probe, 4> kProbes{
    {{F(0), F(0)}, {F(-4), F(0)}, {F(-2), F(-1)}, {F(-2), F(1)}}};

}  // namespace

const AiPoint& nearest_line_point(std::span<const AiPoint> points, PlanePoint to) {
    const AiPoint* nearest = &points.front();
    F best = kFarthest;
    for (const AiPoint& point : points) {
        const F dx = to.x - point.x;
        const F dy = to.z - point.z;
        // The strict comparison keeps the first of equal points.
        if (const F squared = dx * dx + dy * dy; squared < best) {
            best = squared;
            nearest = &point;
        }
    }
    return *nearest;
}

F older_wanted_offset(F fraction, const Across& road) {
    if (road.width() < kNarrowestRoad) {
        return road.centre();
    }
    const F offset = road.left + fraction * road.width();
    // On a road from -5 to 5, a fraction of 0.05 gives -4.5, which is brought in to -3.8.
    if (offset < road.left + kRoadEdgeMargin) {
        return road.left + kRoadEdgeMargin;
    }
    return at_most(offset, road.right - kRoadEdgeMargin);
}

F older_offset_on_road(const StartRace& race, const Across& road, F wanted) {
    const PlaneFrame frame(road);
    // `on_road` captures this by reference, so each probe uses the share being tried. With the
    // centre at 0 and 4 wanted, the tries are 4, 3, 2, 1 and 0; without a break the loop ends on
    // the centre.
    F offset;
    const auto on_road = [&](const Probe& probe) {
        const PlanePoint point = frame.point(probe.forward, offset + probe.side);
        return is_road_of(ground_near(race, road, point), road.material);
    };
    for (const F share : kShares) {
        offset = road.centre() + (wanted - road.centre()) * share;
        if (!road.off_road && std::ranges::all_of(kProbes, on_road)) {
            break;
        }
    }
    return offset;
}

}  // namespace trov::sim::exact
