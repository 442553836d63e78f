/*
 * Answers a corner's impact on a wall by changing the body's velocities and, if need be, its start
 * position. The normal impulse comes from the contact point's velocity, and friction is sized from
 * that impulse. Both must be worked out before any velocity is changed. The report is made last,
 * so it carries the corrected corner position.
 */
#include "sim/collide/motion.h"
#include "sim/collide/plane.h"
#include "sim/collide/response.h"

namespace trov::sim::collide::exact {
namespace {

constexpr F kWallRebound = ee::bits(0xBF866666);  // -1.05: a twentieth of the speed comes back
// An impulse of 25000 adds 0.25 to `impact`.
constexpr F kFullImpact{100000};

struct Friction {
    Vec2 plane;
    F vertical;
};

/// Half the normal impulse, against the sliding of the contact point.
Friction friction(const Body& body, Vec2 impulse, Vec2 contact_velocity) {
    // NTSC-J divides by zero here and carries on with the saturated result.
    const bool guarded = body.behaviour.follows(Rule::wall_friction) != Program::ntsc_j;
    const F impulse_sq = dot(impulse, impulse);
    const F normal_share =
        guarded && is_zero(impulse_sq) ? kZero : dot(contact_velocity, impulse) / impulse_sq;
    // Takes out the normal part of the velocity and reverses the rest. Velocity (3, -4) with
    // impulse (0, 8) has a share of -0.5, which leaves (-3, 0).
    const Vec2 against = normal_share * impulse - contact_velocity;
    const F sliding_sq = dot(against, against) + body.vel_z * body.vel_z;
    if (guarded && is_zero(sliding_sq)) {
        return {};
    }
    // More than `mass` would reverse the sliding.
    const F gain = min((sqrt(impulse_sq) * kHalf) * rsqrt(kOne, sliding_sq), body.mass);
    // With `vel_z` zero, those figures give a gain of 4 / 3 and drag (-4, 0). A mass of 1 caps it
    // to (-3, 0), which just stops the sliding.
    return {gain * against, gain * -body.vel_z};
}

/// Friction may stop a rising or falling car, never turn it round.
void vertical(Body& body, F impulse) {
    const F after = body.vel_z + impulse * body.inv_mass;
    const bool reversed = body.vel_z < kZero ? after > kZero : after < kZero;
    body.vel_z = reversed ? kZero : after;
}

void put_corner_on_wall(Body& body) {
    const Vec2 origin = position(body.course->walls()[body.hit_wall]);
    const Vec2 tangent = wall_direction(body);
    const Vec2 corner = start_of(body.points[body.hit_point]);
    const Vec2 offset = corner - origin;
    // Only a corner behind the wall is moved. For a wall along (1, 0) from the origin, a corner at
    // (2, -0.1) gives 0.1 and the body moves by (0, 0.1); the start points must then be made
    // again.
    if (cross(offset, tangent) <= kZero) {
        return;
    }
    const F length_sq = dot(tangent, tangent);
    const F along = is_zero(length_sq) ? kOne : dot(offset, tangent) / length_sq;
    move(body.start, (origin + along * tangent) - corner);
    start_points(body);
}

Response report(const Body& body, Vec2 normal, F strength) {
    const Vec2 at = start_of(body.points[body.hit_point]);
    return {
        .kind = Response::kWall,
        .car = body.index,
        .part = body.hit_point,
        .x = to_double(at.x),
        .y = to_double(at.y),
        .nx = to_double(normal.x),
        .ny = to_double(normal.y),
        .strength = to_double(strength),
        .time = to_double(body.t0),
        .strength_f = strength,
    };
}

}  // namespace

void fn::point_response(Body& body, std::vector<Response>* out) {
    const Rotation rotation = Rotation::of(body.start.heading);
    const Vec2 corner{body.edges[body.hit_point].x0, body.edges[body.hit_point].y0};
    // The wall's direction turned a quarter to the left: (1, 0) gives (0, 1).
    const Vec2 normal{-body.wall_dir_y, body.wall_dir_x};
    const Vec2 lever = rotation.lever(corner);
    const Vec2 contact_velocity = velocity(body) - body.yaw_rate * lever;

    const F arm = -cross(corner, rotation.undo(normal));
    // How readily the contact point yields to an impulse, by shift and by turn. Unrotated, with
    // corner (2, 1) and normal (0, 1), both the lever's share and `arm` are -2. An inverse mass of
    // 1 and an inverse inertia of 0.5 then give 1 + 4 * 0.5 = 3.
    const F softness = body.inv_mass + dot(lever, normal) * (arm * body.inv_yaw_inertia);
    const F strength =
        is_zero(softness) ? kZero : (dot(contact_velocity, normal) * kWallRebound) / softness;
    const Vec2 impulse = strength * normal;
    // Adds up over the impacts of a step; `effects` limits the sum afterwards.
    body.impact += abs(strength) / kFullImpact;

    const Friction drag = friction(body, impulse, contact_velocity);
    put_corner_on_wall(body);
    set_velocity(body, velocity(body) + (impulse + drag.plane) * body.inv_mass);
    // While this flag is set, the pair sweep passes over the corner when this body is the one
    // entering.
    body.points[body.hit_point].flags |= Point::kOnWall;
    vertical(body, drag.vertical);
    // Friction does not turn the car.
    body.yaw_rate += cross(corner, rotation.undo(impulse)) * body.inv_yaw_inertia;

    if (out) {
        out->push_back(report(body, normal, abs(strength)));
    }
}

}  // namespace trov::sim::collide::exact
