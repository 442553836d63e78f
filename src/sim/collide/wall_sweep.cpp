#include "sim/collide/sweep.h"
#include "sim/collide/wall_search.h"

namespace trov::sim::collide::exact {
namespace {

constexpr unsigned kEveryCorner = (1u << kCorners) - 1;

/// When the corner crosses the segment into the closed side, as a fraction of its path.
F crossing_time(const Point& corner, const Segment& wall) {
    const Vec2 start = start_of(corner);
    const F end_side = wall.side_of(end_of(corner));
    if (end_side >= kZero) {
        return kNoHit;
    }
    const F start_side = wall.side_of(start);
    if (start_side <= kZero) {
        return kNoHit;
    }
    const Vec2 path = end_of(corner) - start;
    if (cross(path, start - wall.from) < kZero || cross(path, start - wall.to) > kZero) {
        return kNoHit;
    }
    return start_side / (start_side + abs(end_side));
}

Vec2 unit_direction(const Segment& wall) {
    const F length = sqrt(dot(wall.along, wall.along));
    if (is_zero(length)) {
        return {kOne, kZero};
    }
    return {wall.along.x / length, wall.along.y / length};
}

void sweep_segment(Body& body, const WallPt* walls, int index, const EndPoints& ends) {
    unsigned ahead = 0;
    unsigned behind = 0;
    ends.sides(host_wall_of(body, walls, index), ahead, behind);
    // Every corner ending on the open side crosses into nothing.
    if (ahead == kEveryCorner) {
        return;
    }
    const Segment wall(walls, index);
    for (int i = 0; i < kCorners; ++i) {
        Point& corner = body.points[i];
        if (corner.flags != 0 || (ahead >> i & 1)) {
            continue;
        }
        const F time = crossing_time(corner, wall);
        if (time < corner.hit_time) {
            corner.hit_time = time;
            corner.hit = 1;
            corner.wall = index;
            set_wall_direction(corner, unit_direction(wall));
        }
    }
}

void sweep_walls(Body& body) {
    Box box(start_of(body.points[0]));
    for (const Point& corner : body.points) {
        box.include(start_of(corner));
        box.include(end_of(corner));
    }
    EndPoints ends;
    ends.load(body);
    const WallPt* walls = body.course->walls();
    for (const int index : find_walls(body, box, WallList::sweep)) {
        sweep_segment(body, walls, index, ends);
    }
}

/// -1 when no corner hit a wall; the lower corner on a tie.
int first_corner_hit(const Body& body) {
    int first = -1;
    F earliest = kNoHit;
    for (int i = 0; i < kCorners; ++i) {
        if (body.points[i].hit_time < earliest) {
            earliest = body.points[i].hit_time;
            first = i;
        }
    }
    return first;
}

}  // namespace

bool fn::wall_sweep(Body& body) {
    for (Point& corner : body.points) {
        corner.hit = 0;
        corner.hit_time = kNoHit;
    }
    if (body.course) {
        sweep_walls(body);
    }
    const int first = first_corner_hit(body);
    if (first < 0) {
        return false;
    }
    const Point& corner = body.points[first];
    body.hit_time = body.t0 + (body.t1 - body.t0) * corner.hit_time;
    body.wall_contact = 1;
    body.wall_point_hit = 1;
    body.hit_point = first;
    body.hit_wall = corner.wall;
    set_wall_direction(body, wall_direction(corner));
    mark_corner_hit(body, first);
    return true;
}

}  // namespace trov::sim::collide::exact
