/*
 * Makes two corrections to a body's end pose once the impacts are answered. `stuck` adds yaw from
 * the steering to a nearly still body, and `push_out` then shifts the body off walls that cut
 * through its outline. Each candidate wall is screened with host estimates before `WallPush` works
 * on it in `F` arithmetic. Walls are taken in turn and every push moves the whole body, so corner
 * positions, sides and estimates must be refreshed before the next test.
 */
#include "sim/collide/push_out.h"

#include "sim/collide/motion.h"
#include "sim/collide/wall_search.h"

namespace trov::sim::collide::exact {
namespace {

constexpr unsigned kAllCorners = (1u << kCorners) - 1;
constexpr F kDeepestPushSq = ee::bits(0x3E800000);  // (0.5 m)^2

bool touches_wall(const Body& body) {
    // The fields are merged bit by bit and only the lowest bit decides.
    unsigned touching = body.wall_point_hit | body.wall_contact;
    for (const Point& corner : body.points) {
        touching |= (corner.flags & Point::kOnWall) | corner.hit;
    }
    return (touching & 1) != 0;
}

/// Pushes one body out of one wall segment.
class WallPush {
public:
    WallPush(Body& body, const Segment& wall, int index)
        : body_(body), wall_(wall), index_(index), length_sq_(dot(wall.along, wall.along)) {
        measure_sides();
    }

    /// Tries every corner with the side that leads to it, then with the side that leaves it.
    bool run() {
        for (int corner = 0; corner < kCorners; ++corner) {
            push_corner(corner, previous_corner(corner));
        }
        for (int corner = 0; corner < kCorners; ++corner) {
            push_corner(corner, next_corner(corner));
        }
        return moved_;
    }

private:
    void measure_sides() {
        for (int i = 0; i < kCorners; ++i) {
            sides_[i] = wall_.side_of(end_of(body_.points[i]));
        }
    }

    // The order matters: the points follow from the end pose and the sides from the points. With
    // stale sides, the next corner would be judged by where the body was before the push.
    void move_by(Vec2 offset) {
        move(body_.end, offset);
        end_points(body_);
        measure_sides();
        moved_ = true;
    }

    void push_corner(int index, int neighbour_index) {
        Point& corner = body_.points[index];
        // Only a corner strictly behind the wall whose neighbour is strictly in front is pushed,
        // and a corner with any flag set is left alone.
        if (corner.flags != 0 || sides_[index] >= kZero || sides_[neighbour_index] <= kZero) {
            return;
        }
        const Vec2 neighbour = end_of(body_.points[neighbour_index]);
        const Vec2 side = end_of(corner) - neighbour;
        const Vec2 from_start = neighbour - wall_.from;
        const Vec2 from_end = neighbour - wall_.to;
        // The body's side must cross between the segment's ends. For a wall from (0, 0) to (10,
        // 0), a side from (5, 1) to (5, -1) gives 10 and -10 and goes on; at x = 12 the second is
        // 4 and it is dropped.
        if (cross(side, from_start) < kZero || cross(side, from_end) > kZero) {
            return;
        }
        const Vec2 offset = end_of(corner) - wall_.from;
        // Not divided by the length, so the corner's foot is on the segment from 0 up to
        // `length_sq_`.
        const F projection = dot(offset, wall_.along);
        if (projection < kZero) {
            clear_vertex(side, from_start);
        } else if (length_sq_ < projection) {
            clear_vertex(side, from_end);
        } else {
            clear_face(index, offset, projection, neighbour_index == previous_corner(index));
        }
    }

    /// Moves the car until its side passes through the wall's end point.
    void clear_vertex(Vec2 side, Vec2 from_vertex) {
        const F side_sq = dot(side, side);
        // Finds the point of the side's line nearest the vertex. With `from_vertex` (2, 1) and
        // `side` (0, -2), `along` is 0.5, that point is (2, 0) from the vertex, and the body moves
        // by (-2, 0).
        const F along = is_zero(side_sq) ? kZero : dot(-from_vertex, side) / side_sq;
        move_by(-(from_vertex + along * side));
    }

    /// Puts the corner on the wall; one that is too deep slides to the segment's end instead.
    void clear_face(int corner, Vec2 offset, F projection, bool slide_forward) {
        const F along = is_zero(length_sq_) ? projection : projection / length_sq_;
        const Vec2 to_foot = along * wall_.along - offset;
        // At a depth of 0.6 the square 0.36 exceeds 0.25, so the body slides along the wall
        // instead. With `along` at 0.3 it goes 0.7 of the segment forward or 0.3 back, and no hold
        // is written.
        if (dot(to_foot, to_foot) > kDeepestPushSq) {
            move_by((slide_forward ? kOne - along : -along) * wall_.along);
            return;
        }
        move_by(to_foot);

        const bool guarded = body_.behaviour.follows(Rule::wall_push_out) != Program::ntsc_j;
        const F inv_length = guarded && is_zero(length_sq_) ? kOne : rsqrt(kOne, length_sq_);
        PointHold& hold = body_.holds[corner];
        hold.wall = index_;
        body_.points[corner].flags |= Point::kOnWall;
        set_wall_direction(hold, wall_.along * inv_length);
    }

    Body& body_;
    const Segment& wall_;
    int index_;
    F length_sq_;
    std::array<F, kCorners> sides_;
    bool moved_ = false;
};

bool push_segment(Body& body, const WallPt* walls, int index, const EndPoints& ends) {
    unsigned ahead = 0;
    unsigned behind = 0;
    ends.sides(host_wall_of(body, walls, index), ahead, behind);
    // Unsettled corners are in neither mask, so a doubtful wall still gets the full test.
    if (ahead == kAllCorners || behind == kAllCorners) {
        return false;
    }
    const Segment wall(walls, index);
    return WallPush(body, wall, index).run();
}

}  // namespace

void fn::stuck(Body& body, F t) {
    if (body.behaviour.vexlin(Rule::stuck_nudge) && (body.control != 0 || !touches_wall(body))) {
        return;
    }
    const F early = body.behaviour.constant(0x3DCCCCCD, 0x3DCCCCCC);  // 0.1
    if (abs(body.vel_x) >= kOne || abs(body.vel_y) >= kOne || t >= early) {
        return;
    }
    // A `steer_pct` of 50 with a `dt` of 0.02 adds 0.2 to the yaw rate. The end pose was laid out
    // with the old rate, so it is made again.
    body.yaw_rate += ((F(body.steer_pct) / F(100)) * F(20)) * body.dt;
    end_pose(body);
}

void fn::push_out(Body& body) {
    if (!body.course) {
        return;
    }
    // The console's box leaves out the last corner.
    Box box(end_of(body.points[0]));
    for (int i = 1; i < kCorners - 1; ++i) {
        box.include(end_of(body.points[i]));
    }
    EndPoints ends;
    ends.load(body);
    const WallPt* walls = body.course->walls();
    for (const int index : find_walls(body, box, WallList::push_out)) {
        if (push_segment(body, walls, index, ends)) {
            ends.load(body);
        }
    }
}

}  // namespace trov::sim::collide::exact
