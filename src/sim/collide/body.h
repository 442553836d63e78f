// A car as the collision sees it: an eight-cornered outline moving in the horizontal plane.
//
// The plane's (x, y) are the car's pos.x and pos.y; the body frame has the front at +y and the
// right side at +x. Times are fractions of the tick.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/ee/float.h"
#include "sim/collide/course.h"
#include "sim/program/behaviour.h"

namespace trov::sim::collide::exact {

inline constexpr int kCorners = 8;  ///< counter-clockwise; the first four are the front ones
inline constexpr int kMaxBodies = 32;
inline constexpr ee::F kNoHit = ee::kTwo;  ///< later than any time in a tick

struct Pose {
    ee::F x;
    ee::F y;
    ee::F z;
    ee::F heading;
};

/// A corner of the outline, as the sweeps read it every tick.
struct Point {
    /// Held by the segment that starts at its hold's `wall`.
    static constexpr std::uint32_t kOnWall = 1;
    /// Resting on its hold's `contact_edge` of `contact_body`.
    static constexpr std::uint32_t kOnBody = 2;

    ee::F x, y;               ///< in the body frame
    ee::F start_x, start_y;   ///< in the plane at `t0`
    ee::F end_x, end_y;       ///< in the plane at `t1`
    std::uint32_t flags = 0;  ///< carried over between ticks; the sweeps skip a corner that has any
    std::uint8_t hit = 0;     ///< met a wall in this pass
    ee::F hit_time;           ///< as a fraction of the remaining interval
};

/// The rest of a corner: its direction from the centre, and what it rests on. A corner rests on a
/// wall or a body now and then, so these lie apart from the `Point`s, which every sweep reads.
struct PointHold {
    ee::F ux, uy;  ///< unit vector from the centre
    std::int32_t wall = -1;
    ee::F wall_dir_x, wall_dir_y;
    std::int32_t contact_body = 0;
    std::int32_t contact_edge = 0;
};

/// A whole corner, as a snapshot keeps it.
struct SavedCorner {
    Point point;
    PointHold hold;
};

/// The side from a corner to the next, in the body frame.
struct Edge {
    ee::F x0, y0, x1, y1;
    ee::F nx, ny;  ///< unit outward normal
    ee::F d;       ///< nx * x + ny * y + d is a point's distance, positive outside
};

/// Owned by its race, one per car in car order, and touched only by the thread that steps it. Its
/// corners begin on a line of the cache.
struct alignas(64) Body {
    // The outline and its constants.
    std::array<Point, kCorners> points;
    std::array<Edge, kCorners> edges;
    ee::F inv_mass;
    ee::F inv_yaw_inertia;
    ee::F radius;

    // The motion over what remains of the tick.
    ee::F t0;
    Pose start;
    ee::F t1;
    Pose end;
    Pose delta;
    ee::F vel_x, vel_y, vel_z;
    ee::F yaw_rate;
    ee::F box_min_x, box_min_y, box_max_x, box_max_y;
    ee::F box_w, box_h;
    std::uint8_t ready = 0;  ///< clear it after placing a car, or the corners start where they were

    // Whether the pass met a car or a wall; the earliest impact is below.
    std::uint8_t pair_hit = 0;
    std::uint8_t wall_point_hit = 0;

    std::uint8_t enabled = 0;  ///< takes part in car-to-car contact

    // What happened in this tick.
    std::uint8_t hit_front = 0;
    std::uint8_t hit_rear = 0;
    std::uint8_t wall_contact = 0;
    std::uint8_t pair_contact = 0;
    ee::F impact;  ///< at most 1 after the step

    std::int32_t index = 0;

    // Copied from the car before each step and back after it.
    ee::F car_x, car_y, car_z;
    ee::F car_vx, car_vy, car_vz;
    ee::F car_heading;
    ee::F car_yaw_rate;

    std::int32_t road_seg = -1;
    const Course* course = nullptr;  ///< not owned; without one there are no walls
    ee::F mass;
    /// The largest of `reach_sq` in host doubles, or infinity; see pair_bounds.h.
    double widest_reach_sq = std::numeric_limits<double>::infinity();
    ee::F dt;
    std::int32_t rumble_ticks = 0;
    ee::F rumble_level;

    // Copied from the car before each step.
    ee::F dt_in;
    std::int8_t steer_pct = 0;
    std::uint8_t ghost = 0;
    std::uint8_t control = 0;
    ee::F* rumble_out = nullptr;  ///< the car's `hit_rumble`; null outside a step

    Behaviour behaviour;

    // The earliest impact of the pass, where it met something.
    ee::F hit_time;
    std::int32_t pair_edge = 0;
    std::int32_t pair_other = 0;
    std::int32_t pair_corner = 0;
    ee::F pair_at_x, pair_at_y;  ///< in this body's frame
    std::int32_t hit_point = 0;
    ee::F wall_dir_x, wall_dir_y;
    std::int32_t hit_wall = -1;

    // Read only where two bodies come near, or a corner rests on something.
    std::array<ee::F, kMaxBodies> reach;  ///< own radius plus that of each other body
    std::array<ee::F, kMaxBodies> reach_sq;
    std::array<PointHold, kCorners> holds;  ///< of `points`, corner by corner
};

/// One impact, reported to the race.
struct Response {
    static constexpr std::uint8_t kWall = 0;
    static constexpr std::uint8_t kPair = 2;

    std::uint8_t kind = kWall;
    std::int32_t car = 0;         ///< for a pair, the body whose edge was met
    std::int32_t other = -1;      ///< the body whose corner met it
    std::int32_t part = 0;        ///< the corner against a wall, the edge in a pair
    std::int32_t other_part = 0;  ///< the corner of `other`
    double x = 0, y = 0;
    double nx = 0, ny = 0;
    double strength = 0;  ///< of the normal impulse
    double time = 0;
    ee::F strength_f;
};

/// Makes the outline and resets everything but `behaviour`, which must be set first.
void build(Body& body, ee::F front, ee::F rear, ee::F width, ee::F mass, ee::F yaw_inertia,
           int index);

/// Fills `reach` and `reach_sq`. Call it whenever a body has been built.
void pair_tables(std::vector<Body>& bodies);

}  // namespace trov::sim::collide::exact
