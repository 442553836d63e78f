/*
 * Turns a car's dimensions into the fixed geometry the collision reads: corners, edges and a
 * bounding radius, all in the body frame. Each body is built first, which wipes its earlier state;
 * the pair tables follow, since they add up the radii of two bodies.
 */
#include "sim/collide/body.h"

#include "sim/collide/pair_bounds.h"
#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {
namespace {

/// A rectangle with its corners cut off by a fifth of the width.
std::array<Vec2, kCorners> outline(const Behaviour& behaviour, F front, F rear, F width) {
    const F fifth = ee::bits(behaviour.late(Rule::collision_outline) ? 0x3E4CCCCC : 0x3E4CCCCD);
    const F c = width * fifth;
    const F w = width * kHalf;
    // With front 2 and width 2, c is 0.4 and w is 1: the list starts (1, 1.6), (0.6, 2) and runs
    // counter-clockwise.
    return {{
        {w, front - c},
        {w - c, front},
        {c - w, front},
        {-w, front - c},
        {-w, c - rear},
        {c - w, -rear},
        {w - c, -rear},
        {w, c - rear},
    }};
}

SavedCorner corner_at(Vec2 p) {
    const F length = sqrt(dot(p, p));
    SavedCorner corner;
    corner.point.x = p.x;
    corner.point.y = p.y;
    corner.hold.ux = p.x / length;
    corner.hold.uy = p.y / length;
    return corner;
}

Edge edge_between(Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const F length = sqrt(dot(along, along));
    // A quarter turn to the right points outward only because the corners run counter-clockwise:
    // from (1, 1.6) to (0.6, 2) gives about (0.71, 0.71).
    const Vec2 normal{along.y / length, -along.x / length};
    return {from.x, from.y, to.x, to.y, normal.x, normal.y, dot(-normal, from)};
}

}  // namespace

void build(Body& body, F front, F rear, F width, F mass, F yaw_inertia, int index) {
    // Kept aside because the reset would wipe it, and `outline` chooses its constant by it.
    const Behaviour behaviour = body.behaviour;
    body = Body{};
    body.behaviour = behaviour;
    body.index = index;
    body.mass = mass;
    body.inv_mass = kOne / mass;
    // Impacts turn a car as if it had ten times its inertia, which keeps it from spinning.
    body.inv_yaw_inertia = kOne / (yaw_inertia * F(10));
    body.enabled = 1;

    const auto corners = outline(behaviour, front, rear, width);
    F farthest = kZero;
    for (int i = 0; i < kCorners; ++i) {
        const SavedCorner corner = corner_at(corners[i]);
        body.points[i] = corner.point;
        body.holds[i] = corner.hold;
        body.edges[i] = edge_between(corners[i], corners[next_corner(i)]);
        farthest = max(farthest, dot(corners[i], corners[i]));
    }
    body.radius = sqrt(farthest);
}

void pair_tables(std::vector<Body>& bodies) {
    // The tables have kMaxBodies entries, so bodies past that get no column.
    const std::size_t count = std::min<std::size_t>(bodies.size(), kMaxBodies);
    for (Body& body : bodies) {
        for (std::size_t j = 0; j < count; ++j) {
            body.reach[j] = body.radius + bodies[j].radius;
            body.reach_sq[j] = body.reach[j] * body.reach[j];
        }
        body.widest_reach_sq = widest_reach_sq(body, count);
    }
}

}  // namespace trov::sim::collide::exact
