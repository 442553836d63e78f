#include <optional>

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

/// The corners' start positions in host floats, loaded the first time a wall leaves a corner to
/// test: most walls near a body have all its corners ending on their open side.
class LazyStarts {
public:
    explicit LazyStarts(const Body& body) : body_(body) {}

    /// The corners that surely start on the closed side of the line.
    unsigned behind(const HostWall& wall) {
        if (!starts_) {
            starts_.emplace().load_starts(body_);
        }
        unsigned ahead = 0;
        unsigned behind = 0;
        starts_->sides(wall, ahead, behind);
        return behind;
    }

private:
    const Body& body_;
    std::optional<EndPoints> starts_;
};

void sweep_segment(Body& body, const WallPt* walls, int index, const EndPoints& ends,
                   LazyStarts& starts) {
    unsigned ahead = 0;
    unsigned behind = 0;
    const HostWall line = host_wall_of(body, walls, index);
    ends.sides(line, ahead, behind);
    // Every corner ending on the open side crosses into nothing, and so does every corner
    // starting on the closed side.
    if (ahead == kEveryCorner) {
        return;
    }
    const unsigned open = ~(ahead | starts.behind(line)) & kEveryCorner;
    if (open == 0) {
        return;
    }
    const Segment wall(walls, index);
    for (int i = 0; i < kCorners; ++i) {
        Point& corner = body.points[i];
        if (corner.flags != 0 || !(open >> i & 1)) {
            continue;
        }
        const F time = crossing_time(corner, wall);
        if (time < corner.hit_time) {
            corner.hit_time = time;
            corner.hit = 1;
            body.holds[i].wall = index;
            set_wall_direction(body.holds[i], unit_direction(wall));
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
    LazyStarts starts(body);
    const WallPt* walls = body.course->walls();
    for (const int index : find_walls(body, box, WallList::sweep)) {
        sweep_segment(body, walls, index, ends, starts);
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
    body.hit_wall = body.holds[first].wall;
    set_wall_direction(body, wall_direction(body.holds[first]));
    mark_corner_hit(body, first);
    return true;
}

}  // namespace trov::sim::collide::exact
