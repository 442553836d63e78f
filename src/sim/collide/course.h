#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ee/float.h"

namespace trov::sim::collide::exact {

/// A point of a closed wall line, and the start of the solid segment to the next one. Its position
/// in the collision's plane is (x, -z), and the open side lies to the left of the line.
struct WallPt {
    ee::F x;
    ee::F y;  ///< height; not used by the collision
    ee::F z;
    std::int16_t link = 0;  ///< +n at the first of a line's n points, -n at its last, else 0
    std::uint16_t flags = 0;
};

inline int wall_next(const WallPt* walls, int i) {
    return i + 1 + std::min<int>(walls[i].link, 0);
}

inline int wall_prev(const WallPt* walls, int i) {
    return i - 1 + std::max<int>(walls[i].link, 0);
}

/// A wall segment's line in host floats: its first point and the console's difference from there
/// to the next point, for the quick tests of which side a body lies on. `plain` when all four
/// values lie below 2^60, where those tests may be used.
struct HostWall {
    float from_x = 0, from_y = 0, along_x = 0, along_y = 0;
    bool plain = false;
};

/// The line of the segment that starts at wall point `i`, in the collision's plane.
HostWall host_wall(const WallPt* walls, int i);

/// What the collision needs to know of a course. It is only read, so races may share one.
class Course {
public:
    virtual ~Course() = default;

    virtual const WallPt* walls() const = 0;

    /// Appends, possibly more than once, the wall points whose segments may meet a box given in
    /// course coordinates. With `seg` >= 0, walls of road segments not linked with it are left out.
    virtual void wall_candidates(ee::F x0, ee::F z0, ee::F x1, ee::F z1, int seg,
                                 std::vector<int>& out) const = 0;

    /// Whether road segment `b` is linked with `a`.
    virtual bool linked(int a, int b) const = 0;

    /// The road segment that holds a plane point, among those linked with `seg`; -1 for none.
    virtual int road_segment(ee::F x, ee::F y, int seg) const = 0;

    /// `host_wall` of every wall point, made once; null for a course that keeps none.
    const HostWall* host_walls() const {
        return host_walls_.empty() ? nullptr : host_walls_.data();
    }

protected:
    /// Makes `host_walls` for the first `count` points of the wall table; a course calls it once
    /// its table is complete, and again whenever the table changes.
    void keep_host_walls(std::size_t count);

private:
    std::vector<HostWall> host_walls_;
};

}  // namespace trov::sim::collide::exact
