/*
 * Collects the wall pieces near a point and tells whether a straight way touches one of them. The
 * constructor turns the course's coordinates into the cars' plane by negating z, and `between`
 * compares the sides on which end points lie. Without a collision view there are no pieces, and no
 * way is blocked.
 */
#include "sim/race/start/walls.h"

#include <algorithm>

#include "sim/car/arithmetic.h"
#include "sim/collide/course.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint16_t kOpenWall = 2;

F side_of(PlanePoint a, PlanePoint b, PlanePoint p) {
    return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
}

/// Whether `p` and `q` lie strictly on one side of the line through `a` and `b`.
bool same_side(PlanePoint a, PlanePoint b, PlanePoint p, PlanePoint q) {
    const F first = side_of(a, b, p);
    const F second = side_of(a, b, q);
    // A point exactly on the line gives zero and is on neither side, so merely touching a wall
    // counts as meeting it.
    return (positive(first) && positive(second)) || (negative(first) && negative(second));
}

}  // namespace

Walls::Walls(const StartRace& race, F x, F y, F radius, int segment) {
    if (!race.collision_view) {
        return;
    }
    std::vector<int> near;
    // Negating the axis swaps its bounds: y 100 with radius 25 asks for -125 to -75.
    race.collision_view->wall_candidates(x - radius, -(y + radius), x + radius, -(y - radius),
                                         segment, near);
    const collide::exact::WallPt* points = race.collision_view->walls();
    for (const int index : near) {
        if (points[index].flags & kOpenWall) {
            continue;
        }
        const collide::exact::WallPt& next = points[wall_next(points, index)];
        pieces_.push_back({{points[index].x, -points[index].z}, {next.x, -next.z}});
    }
}

bool Walls::between(PlanePoint from, PlanePoint to) const {
    return std::ranges::any_of(pieces_, [&](const Piece& wall) {
        // Two pieces meet when the line through either one fails to keep the other's ends on one
        // side.
        return !same_side(from, to, wall.from, wall.to) && !same_side(wall.from, wall.to, from, to);
    });
}

}  // namespace trov::sim::exact
