#include "sim/collide/contacts.h"

#include <optional>

#include "sim/collide/host_signs.h"
#include "sim/collide/motion.h"
#include "sim/collide/near_pairs.h"
#include "sim/collide/pair_bounds.h"
#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {
namespace {

struct Overlap {
    F depth;
    Vec2 push;
};

using HostCorners = std::array<HostPoint, kCorners>;

HostCorners host_starts(const Body& body) {
    HostCorners corners;
    for (int i = 0; i < kCorners; ++i) {
        corners[i] = host_point(start_of(body.points[i]));
    }
    return corners;
}

/// True only when the point lies surely to the right of one of the outline's edges, where
/// `overlap_of` finds the point outside whatever the other edges give.
bool plainly_outside(const HostCorners& corners, HostPoint q) {
    for (int i = 0; i < kCorners; ++i) {
        if (plainly_right_of(corners[previous_corner(i)], corners[i], q)) {
            return true;
        }
    }
    return false;
}

/// How far the point `q` must move along `away` to leave the body. No depth when it is outside.
Overlap overlap_of(const Body& body, Vec2 q, Vec2 away) {
    Overlap overlap;
    bool found = false;
    for (int i = 0; i < kCorners; ++i) {
        const Vec2 from = start_of(body.points[previous_corner(i)]);
        const Vec2 to = start_of(body.points[i]);
        const Vec2 edge = to - from;
        const Vec2 offset = q - from;
        if (cross(edge, offset) < kZero) {
            return {};
        }
        if (found) {
            continue;
        }
        const F from_side = cross(away, offset);
        const F to_side = cross(away, q - to);
        if (from_side >= kZero && to_side <= kZero) {
            const F span = from_side - to_side;
            overlap.push = (is_zero(span) ? kZero : from_side / span) * edge - offset;
            overlap.depth = dot(overlap.push, away);
            found = true;
        }
    }
    return overlap;
}

void persist_corner(Body& body, Point& corner, const PointHold& hold, Body& other) {
    const Vec2 from = start_of(other.points[hold.contact_edge]);
    const Vec2 edge = start_of(other.points[next_corner(hold.contact_edge)]) - from;
    const Vec2 offset = start_of(corner) - from;
    const F inv_length_sq = kOne / dot(edge, edge);
    const F along = dot(offset, edge) * inv_length_sq;
    if (along < kZero || along > kOne) {
        corner.flags &= ~Point::kOnBody;
        return;
    }

    if (cross(offset, edge) > kZero) {
        corner.flags &= ~Point::kOnBody;
    } else {
        const Vec2 correction = (edge * along - offset) * kHalf;
        move(body.start, correction);
        move(other.start, -correction);
    }

    // Even a corner that has just lifted off loses the speed with which it closes in.
    const Vec2 relative = velocity(body) - velocity(other);
    if (cross(relative, edge) < kZero) {
        const F sliding = dot(relative, edge) * inv_length_sq;
        const Vec2 change = (edge * sliding - relative) * kHalf;
        set_velocity(body, velocity(body) + change);
        set_velocity(other, velocity(other) - change);
    }
}

void attach(PointHold& hold, const WallPt* walls, int from, int to) {
    const Vec2 along = position(walls[to]) - position(walls[from]);
    set_tangent(hold, along.x, along.y);
    hold.wall = from;
}

/// Hands a corner that has slid off an end of its segment to the neighbouring one.
void follow_wall(const Point& corner, PointHold& hold, const WallPt* walls) {
    const int current = hold.wall;
    const Vec2 direction = wall_direction(hold);
    const F along = dot(start_of(corner) - position(walls[current]), direction);
    if (along < kZero) {
        const int previous = wall_prev(walls, current);
        if (previous >= 0) {
            attach(hold, walls, previous, current);
        }
        return;
    }
    const int next = wall_next(walls, current);
    if (dot(position(walls[next]) - position(walls[current]), direction) < along) {
        attach(hold, walls, next, wall_next(walls, next));
    }
}

/// Keeps only the velocity along the wall of the body's last impact, which need not be the wall
/// that holds this corner. What is lost turns the car.
void slide(Body& body, Vec2 corner) {
    const Vec2 before = velocity(body);
    const Vec2 direction = wall_direction(body);
    set_velocity(body, dot(direction, before) * direction);
    const F torque = cross(corner - position(body.start), before - velocity(body));
    body.yaw_rate -= (torque * body.mass) * body.inv_yaw_inertia;
}

void hold_corner(Body& body, Point& corner, PointHold& hold, const WallPt* walls) {
    follow_wall(corner, hold, walls);
    const Vec2 origin = position(walls[hold.wall]);
    const Vec2 direction = wall_direction(hold);
    const Vec2 offset = start_of(corner) - origin;
    const bool leaving = cross(velocity(body), direction) < kZero;
    if (leaving || cross(offset, direction) <= kZero) {
        corner.flags &= ~Point::kOnWall;
        return;
    }
    const Vec2 foot = origin + direction * dot(offset, direction);
    move(body.start, foot - start_of(corner));
    slide(body, start_of(corner));
}

}  // namespace

void set_tangent(PointHold& hold, F dx, F dy) {
    const Vec2 along{dx, dy};
    const F length = sqrt(dot(along, along));
    set_wall_direction(hold, is_zero(length) ? Vec2{kOne, kZero} : along * (kOne / length));
}

void fn::separate(std::vector<Body>& bodies, int a, int b) {
    Body& first = bodies[a];
    Body& second = bodies[b];
    const F reach_sq = first.reach_sq[b];
    if (plainly_beyond(reach_sq, position(first.start), position(second.start))) {
        return;
    }
    // Most pairs that come this far lie plainly within reach, and few of them have a corner that
    // the host leaves to the console, which alone needs the centres' offset.
    std::optional<Vec2> away;
    const auto offset = [&] { return position(second.start) - position(first.start); };
    if (!plainly_within(reach_sq, position(first.start), position(second.start))) {
        away = offset();
        if (reach_sq < dot(*away, *away)) {
            return;
        }
    }
    if (!may_touch(first, second)) {
        return;
    }
    const HostCorners outline = host_starts(first);
    Overlap deepest;
    for (const Point& corner : second.points) {
        if (plainly_outside(outline, host_point(start_of(corner)))) {
            continue;
        }
        if (!away) {
            away = offset();
        }
        const Overlap overlap = overlap_of(first, start_of(corner), *away);
        if (overlap.depth > deepest.depth) {
            deepest = overlap;
        }
    }
    if (deepest.depth > kZero) {
        const Vec2 half = deepest.push * kHalf;
        shift(second, half.x, half.y);
        shift(first, -half.x, -half.y);
    }
}

void fn::separate_all(std::vector<Body>& bodies) {
    // Most pairs of a large field lie plainly beyond reach, which the host tells without looking
    // at the bodies. A push apart moves both bodies of its pair, and the pairs left to look at
    // are found again from where the bodies then stand.
    const int count = static_cast<int>(bodies.size());
    HostCentres centres(bodies);
    NearPairs near = NearPairs::of_centres(centres, bodies);
    for (int i = 0; i < count; ++i) {
        std::uint32_t row = near.row(i);
        while (row != 0) {
            const int j = NearPairs::first_of(row);
            row &= row - 1;
            separate(bodies, i, j);
            const bool first_moved = centres.refresh(bodies, i);
            const bool second_moved = centres.refresh(bodies, j);
            if (first_moved || second_moved) {
                near = NearPairs::of_centres(centres, bodies);
                row = near.row_after(i, j);
            }
        }
    }
}

void fn::persist(std::vector<Body>& bodies, int a) {
    Body& body = bodies[a];
    if (body.enabled != 1) {
        return;
    }
    for (int i = 0; i < kCorners; ++i) {
        const PointHold& hold = body.holds[i];
        if (body.points[i].flags & Point::kOnBody) {
            persist_corner(body, body.points[i], hold, bodies[hold.contact_body]);
        }
    }
}

void fn::hold(Body& body) {
    if (!body.course) {
        return;
    }
    for (int i = 0; i < kCorners; ++i) {
        if (body.points[i].flags & Point::kOnWall) {
            hold_corner(body, body.points[i], body.holds[i], body.course->walls());
        }
    }
}

}  // namespace trov::sim::collide::exact
