// Narrowing down the walls that a body can touch, before any exact test is made.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {

/// A wall segment in the plane.
struct Segment {
    Vec2 from;
    Vec2 to;
    Vec2 along;

    Segment(const WallPt* walls, int index)
        : from(position(walls[index])),
          to(position(walls[wall_next(walls, index)])),
          along(to - from) {}

    /// Positive on the open side, negative on the closed one; scaled by the segment's length.
    F side_of(Vec2 p) const { return cross(along, p - from); }
};

struct Box {
    Vec2 low;
    Vec2 high;

    explicit Box(Vec2 first);
    /// As `low = min(low, p)` and `high = max(high, p)` for each coordinate: a tie keeps the
    /// value the box holds.
    void include(Vec2 p);

private:
    /// The order of each value of `low` and `high` among values (`ee::detail::order_key`), by
    /// which the console's `min` and `max` choose.
    std::int32_t low_x_ = 0, low_y_ = 0, high_x_ = 0, high_y_ = 0;
};

/// Which of a thread's candidate lists a search fills. The sweep and the push-out keep their own.
enum class WallList { sweep, push_out };

/// The walls that may meet `box`, valid until this thread asks again for the same list. The body
/// must have a course.
const std::vector<int>& find_walls(const Body& body, const Box& box, WallList list);

/// The corners' end positions in host floats, or their start positions, for a cheap test that
/// only ever skips work whose exact outcome is certain.
struct EndPoints {
    std::array<float, kCorners> x{};
    std::array<float, kCorners> y{};
    float low_x = 0, low_y = 0, high_x = 0, high_y = 0;  ///< The box around them.
    float reach_x = 0, reach_y = 0;                      ///< The box's largest magnitudes.
    bool in_range = false;  ///< small enough for products not to overflow

    void load(const Body& body);
    /// The same of the corners' start positions.
    void load_starts(const Body& body);

    /// Sets a corner's bit in `ahead` when it is surely on the open side of the line through
    /// (x0, y0) along (dx, dy), and in `behind` when it is surely on the closed side.
    void sides(F dx, F dy, F x0, F y0, unsigned& ahead, unsigned& behind) const;
    /// The same for a line already in host floats.
    void sides(const HostWall& wall, unsigned& ahead, unsigned& behind) const;

private:
    template <typename Place>
    void load_points(const Body& body, Place place);

    /// Every corner's bit in `ahead` or in `behind` when the whole box is surely on that side;
    /// false, and neither touched, otherwise.
    bool box_sides(const HostWall& wall, unsigned& ahead, unsigned& behind) const;
};

/// The line of the segment that starts at wall point `index`: the course's own, made once, where
/// it keeps them.
inline HostWall host_wall_of(const Body& body, const WallPt* walls, int index) {
    const HostWall* made = body.course->host_walls();
    return made ? made[index] : host_wall(walls, index);
}

}  // namespace trov::sim::collide::exact
