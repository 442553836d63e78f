// A course for the collision's tests: a straight road along y between two walls, each made of
// many short segments, so that a car sliding along one crosses from segment to segment.
#pragma once

#include <vector>

#include "sim/collide/course.h"

namespace trov::test {

class WalledLane : public sim::collide::exact::Course {
public:
    /// Walls at x = +-`half_width`, from y = -`reach` to `reach` in segments `step` long, joined
    /// at the far ends into one closed line.
    WalledLane(float half_width, int reach, int step);

    const sim::collide::exact::WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(ee::F, ee::F, int) const override { return 0; }

    /// Every segment whose extent along the road meets the box's.
    void wall_candidates(ee::F x0, ee::F z0, ee::F x1, ee::F z1, int seg,
                         std::vector<int>& out) const override;

private:
    std::vector<sim::collide::exact::WallPt> walls_;
};

/// The lane most of the collision's tests drive in: walls 6 m either side of the middle, 400 m
/// each way from the start, in segments 20 m long.
struct Corridor {
    static constexpr float kHalfWidth = 6;
    static constexpr int kReach = 400;
    static constexpr int kStep = 20;

    static WalledLane lane() { return WalledLane(kHalfWidth, kReach, kStep); }
};

}  // namespace trov::test
