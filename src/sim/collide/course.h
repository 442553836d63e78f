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
};

}  // namespace trov::sim::collide::exact
