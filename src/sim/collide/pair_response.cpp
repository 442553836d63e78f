/*
 * Resolves one contact between a corner of one car and an edge of another with a single impulse
 * along the edge's normal. The struck body's `pair_` fields must already hold valid indices of the
 * other body, its corner and the edge. Both velocities are read before either is written; the
 * optional report comes last, from the start pose as moved.
 */
#include <cmath>

#include "sim/collide/plane.h"
#include "sim/collide/response.h"

namespace trov::sim::collide::exact {
namespace {

constexpr F kPairRebound = ee::bits(0xBFC00000);  // -1.5: the cars part at half the closing speed
constexpr F kFullImpact{15000};

/// One of the two cars, with the contact point in its own frame.
struct Party {
    Body& body;
    Vec2 point;
    // Members are initialised in the order declared, so this must follow `body`, and `lever` must
    // follow both this and `point`.
    Rotation rotation = Rotation::of(body.start.heading);
    Vec2 lever = rotation.lever(point);

    Vec2 contact_velocity() const { return velocity(body) - body.yaw_rate * lever; }

    /// How the contact point gives way to a unit impulse by turning.
    Vec2 give(Vec2 local_normal) const {
        // The bracket is the yaw rate a unit impulse adds, and minus the lever turns it into
        // velocity, as in `contact_velocity`.
        return (-cross(point, local_normal) * body.inv_yaw_inertia) * lever;
    }

    F spin_from(Vec2 impulse) const {
        return cross(point, rotation.undo(impulse)) * body.inv_yaw_inertia;
    }
};

/// Each car covers half of whatever still lies between the corner and the edge.
void close_gap(const Party& struck, const Party& striker, Vec2 normal, F edge_offset) {
    const Vec2 centres = position(striker.body.start) - position(struck.body.start);
    // Positive while the corner is outside the edge's line; otherwise neither car moves. A gap of
    // 0.2 moves each 0.1 towards the other.
    const F gap = dot(normal, centres + striker.rotation.apply(striker.point)) + edge_offset;
    if (gap > kZero) {
        const Vec2 half = (-gap * normal) * kHalf;
        move(striker.body.start, half);
        move(struck.body.start, -half);
    }
}

Response report(const Party& struck, const Body& striker, F strength) {
    const Body& body = struck.body;
    // Host doubles serve the report alone; nothing worked out here goes back into the bodies.
    const double c = to_double(struck.rotation.c);
    const double s = to_double(struck.rotation.s);
    const double x = to_double(struck.point.x);
    const double y = to_double(struck.point.y);
    const double nx = to_double(body.edges[body.pair_edge].nx);
    const double ny = to_double(body.edges[body.pair_edge].ny);
    return {
        .kind = Response::kPair,
        .car = body.index,
        .other = striker.index,
        .part = body.pair_edge,
        .other_part = body.pair_corner,
        .x = std::fma(-s, y, std::fma(c, x, to_double(body.start.x))),
        .y = std::fma(c, y, std::fma(s, x, to_double(body.start.y))),
        .nx = std::fma(c, nx, -(ny * s)),
        .ny = std::fma(s, nx, c * ny),
        .strength = to_double(strength),
        .time = to_double(body.t0),
        .strength_f = strength,
    };
}

}  // namespace

void fn::pair_response(std::vector<Body>& bodies, int a, std::vector<Response>* out) {
    Body& body = bodies[a];
    Body& other = bodies[body.pair_other];
    const Edge& edge = body.edges[body.pair_edge];
    Point& corner = other.points[body.pair_corner];
    const Party struck{body, {body.pair_at_x, body.pair_at_y}};
    const Party striker{other, {corner.x, corner.y}};

    const Vec2 local_normal{edge.nx, edge.ny};
    const Vec2 normal = struck.rotation.apply(local_normal);
    const Vec2 closing = struck.contact_velocity() - striker.contact_velocity();
    const Vec2 give = struck.give(local_normal) + striker.give(striker.rotation.undo(normal));
    const F softness = (body.inv_mass + other.inv_mass) + dot(give, normal);
    // Closing at 10 with a softness of 0.002 gives about -7500, an impact of 0.5 for each car.
    // Zero softness gives no impulse, yet the gap, the hold and the report still follow.
    const F strength = is_zero(softness) ? kZero : (dot(closing, normal) * kPairRebound) / softness;
    const Vec2 impulse = strength * normal;

    const F impact = abs(strength) / kFullImpact;
    body.impact += impact;
    other.impact += impact;
    // Moves positions but not headings, so the rotations and levers taken above still hold for the
    // spins below.
    close_gap(struck, striker, normal, edge.d);

    set_velocity(body, velocity(body) + impulse * body.inv_mass);
    body.yaw_rate += struck.spin_from(impulse);
    set_velocity(other, velocity(other) - impulse * other.inv_mass);
    other.yaw_rate -= striker.spin_from(impulse);

    // The hold lies with the striking car, whose own `fn::enable` clears this flag when it is
    // switched off.
    corner.flags |= Point::kOnBody;
    PointHold& hold = other.holds[body.pair_corner];
    hold.contact_body = body.index;
    hold.contact_edge = body.pair_edge;

    if (out) {
        out->push_back(report(struck, other, abs(strength)));
    }
}

}  // namespace trov::sim::collide::exact
