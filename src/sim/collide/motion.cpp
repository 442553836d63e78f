#include "sim/collide/motion.h"

#include <array>

#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {
namespace {

// An outline is symmetric about its length (`build`), so its corners have two magnitudes across
// and four along. A product's magnitude does not depend on the operands' signs, and its sign is
// theirs combined, so a corner whose coordinate has the magnitude of an earlier corner's takes
// that corner's products with the rotation, its sign bit made its own. Each corner names the
// earlier one whose coordinate across, and along, may match; -1 where none does.
constexpr std::array<int, kCorners> kMatchAcross{-1, -1, 1, 0, 3, 2, 1, 0};
constexpr std::array<int, kCorners> kMatchAlong{-1, -1, 1, 0, -1, -1, 5, 4};

/// A value's products with the rotation's cosine and sine.
struct Turned {
    F by_c, by_s;
};

/// `v`'s products, from `match`'s, those of the value `matched`, when the two magnitudes agree.
Turned turned(const Rotation& rotation, F v, F matched, const Turned& match) {
    const std::uint32_t flip = v.bits ^ matched.bits;
    if ((flip & ee::kMagnitudeMask) == 0) {
        return {ee::bits(match.by_c.bits ^ flip), ee::bits(match.by_s.bits ^ flip)};
    }
    return {rotation.c * v, rotation.s * v};
}

Turned turned(const Rotation& rotation, F v) {
    return {rotation.c * v, rotation.s * v};
}

void place_points(Body& body, const Pose& pose, F Point::*x, F Point::*y) {
    Rotation rotation;
    ee::sincos(pose.heading, rotation.s, rotation.c);
    std::array<Turned, kCorners> across;
    std::array<Turned, kCorners> along;
    for (int i = 0; i < kCorners; ++i) {
        Point& point = body.points[i];
        const int a = kMatchAcross[i];
        const int b = kMatchAlong[i];
        across[i] = a < 0 ? turned(rotation, point.x)
                          : turned(rotation, point.x, body.points[a].x, across[a]);
        along[i] = b < 0 ? turned(rotation, point.y)
                         : turned(rotation, point.y, body.points[b].y, along[b]);
        // As `rotation.apply({point.x, point.y}) + position(pose)`.
        point.*x = (across[i].by_c - along[i].by_s) + pose.x;
        point.*y = (across[i].by_s + along[i].by_c) + pose.y;
    }
}

Pose scaled(const Pose& p, F k) {
    return {p.x * k, p.y * k, p.z * k, p.heading * k};
}

Pose sum(const Pose& a, const Pose& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.heading + b.heading};
}

/// Inline in both layouts of the end, where a call costs each body more than the box.
[[gnu::always_inline]] inline void sweep_box(Body& body) {
    const bool back_x = body.delta.x < kZero;
    const bool back_y = body.delta.y < kZero;
    body.box_min_x = (back_x ? body.end.x : body.start.x) - body.radius;
    body.box_max_x = (back_x ? body.start.x : body.end.x) + body.radius;
    body.box_min_y = (back_y ? body.end.y : body.start.y) - body.radius;
    body.box_max_y = (back_y ? body.start.y : body.end.y) + body.radius;
    body.box_w = body.box_max_x - body.box_min_x;
    body.box_h = body.box_max_y - body.box_min_y;
}

/// Whether two poses place the corners alike: the same patterns where they stand and of heading.
bool same_place(const Pose& a, const Pose& b) {
    return a.x.bits == b.x.bits && a.y.bits == b.y.bits && a.heading.bits == b.heading.bits;
}

/// The end pose, the swept box and the corners' end positions over the rest of the tick; `again`
/// within the step, where the corners' end positions are those of the end pose before.
template <bool again>
void lay_out_end(Body& body) {
    const Pose placed = body.end;
    const F step = (body.t1 - body.t0) * body.dt;
    body.delta = scaled({body.vel_x, body.vel_y, body.vel_z, body.yaw_rate}, step);
    body.end = sum(body.start, body.delta);
    sweep_box(body);
    if (!again || !same_place(body.end, placed)) {
        place_points(body, body.end, &Point::end_x, &Point::end_y);
    }
}

}  // namespace

void start_points(Body& body) {
    place_points(body, body.start, &Point::start_x, &Point::start_y);
}

void end_points(Body& body) {
    place_points(body, body.end, &Point::end_x, &Point::end_y);
}

void shift(Body& body, F dx, F dy) {
    move(body.start, {dx, dy});
    for (Point& point : body.points) {
        point.start_x += dx;
        point.start_y += dy;
    }
}

void fn::init(Body& body, F dt) {
    body.dt = dt;
    body.t0 = kZero;
    body.t1 = kOne;
    body.start = {body.car_x, body.car_y, body.car_z, body.car_heading};
    body.vel_x = body.car_vx;
    body.vel_y = body.car_vy;
    body.vel_z = body.car_vz;
    body.yaw_rate = body.car_yaw_rate;
    body.impact = kZero;
    body.hit_front = body.hit_rear = body.wall_contact = body.pair_contact = 0;

    if (body.ready != 1) {
        body.ready = 1;
        start_points(body);
        return;
    }
    for (Point& point : body.points) {
        point.start_x = point.end_x;
        point.start_y = point.end_y;
    }
}

void fn::enable(Body& body, bool on) {
    if (!on && body.enabled == 1) {
        for (Point& point : body.points) {
            point.flags &= ~Point::kOnBody;
        }
    }
    body.enabled = on;
}

void fn::reset_hit(Body& body) {
    body.pair_hit = 0;
    body.wall_point_hit = 0;
}

void fn::end_pose(Body& body) {
    lay_out_end<false>(body);
}

void fn::end_pose_again(Body& body) {
    lay_out_end<true>(body);
}

void fn::advance(Body& body, F t) {
    advance_by(body, t, advance_share(body, t));
}

F advance_share(const Body& body, F t) {
    const F span = body.t1 - body.t0;
    return is_zero(span) ? kZero : (t - body.t0) / span;
}

void advance_by(Body& body, F t, F share) {
    body.delta = scaled(body.delta, share);
    body.start = sum(body.start, body.delta);
    body.t0 = t;
    start_points(body);
}

}  // namespace trov::sim::collide::exact
