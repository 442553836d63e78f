// Plane geometry for the collision. Every product keeps its left operand on the left, since the
// console's multiplier tells the two orders apart.
#pragma once

#include "core/ee/float.h"
#include "core/ee/maths.h"
#include "sim/collide/body.h"

namespace trov::sim::collide::exact {

using ee::F;
using ee::kHalf;
using ee::kOne;
using ee::kZero;

struct Vec2 {
    F x;
    F y;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}

inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}

inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}

inline Vec2 operator*(Vec2 a, F k) {
    return {a.x * k, a.y * k};
}

inline Vec2 operator*(F k, Vec2 a) {
    return {k * a.x, k * a.y};
}

inline F dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

/// Positive when `b` points to the left of `a`.
inline F cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The rotation from a body's frame into the plane.
struct Rotation {
    F s;
    F c;

    static Rotation of(F angle) { return {ee::sin(angle), ee::cos(angle)}; }

    Vec2 apply(Vec2 p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
    Vec2 undo(Vec2 p) const { return {c * p.x + s * p.y, c * p.y - s * p.x}; }

    /// A body-frame point's velocity is the centre's minus the yaw rate times this.
    Vec2 lever(Vec2 p) const { return {c * p.y + s * p.x, s * p.y - c * p.x}; }
};

inline Vec2 position(const Pose& pose) {
    return {pose.x, pose.y};
}

inline Vec2 position(const WallPt& wall) {
    return {wall.x, -wall.z};
}

inline Vec2 start_of(const Point& point) {
    return {point.start_x, point.start_y};
}

inline Vec2 end_of(const Point& point) {
    return {point.end_x, point.end_y};
}

inline Vec2 velocity(const Body& body) {
    return {body.vel_x, body.vel_y};
}

inline void set_velocity(Body& body, Vec2 v) {
    body.vel_x = v.x;
    body.vel_y = v.y;
}

inline void move(Pose& pose, Vec2 by) {
    pose.x += by.x;
    pose.y += by.y;
}

/// For a Body and for a PointHold alike.
template <typename T>
Vec2 wall_direction(const T& holder) {
    return {holder.wall_dir_x, holder.wall_dir_y};
}

template <typename T>
void set_wall_direction(T& holder, Vec2 direction) {
    holder.wall_dir_x = direction.x;
    holder.wall_dir_y = direction.y;
}

constexpr int next_corner(int corner) {
    return (corner + 1) % kCorners;
}

constexpr int previous_corner(int corner) {
    return (corner + kCorners - 1) % kCorners;
}

/// Whether two bodies can touch at all: cars on a bridge pass over those beneath it.
inline bool may_touch(const Body& a, const Body& b) {
    if (a.enabled != 1 || b.enabled != 1) {
        return false;
    }
    return a.road_seg == b.road_seg || !a.course || a.course->linked(a.road_seg, b.road_seg);
}

inline void mark_corner_hit(Body& body, int corner) {
    (corner < kCorners / 2 ? body.hit_front : body.hit_rear) = 1;
}

}  // namespace trov::sim::collide::exact
