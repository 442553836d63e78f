#pragma once

#include <vector>

#include "sim/race/start/placement.h"

namespace trov::sim::exact {

/// The course's walls around one point of the cars' plane; none without a collision view.
class Walls {
public:
    Walls(const StartRace& race, ee::F x, ee::F y, ee::F radius, int segment);

    bool empty() const { return pieces_.empty(); }
    /// Whether the straight way between two points touches a wall.
    bool between(PlanePoint from, PlanePoint to) const;

private:
    struct Piece {
        PlanePoint from, to;
    };
    std::vector<Piece> pieces_;
};

}  // namespace trov::sim::exact
