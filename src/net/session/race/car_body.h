#pragma once

#include "core/maths/vec.h"

namespace trov::net {

/// What a judge of contacts needs to know of a car's body: its mass and the box that its outline
/// fills, measured from its centre of gravity. Plain value.
struct CarBody {
    /// Heavier than any car a race has, for a car whose build nobody told.
    static constexpr float kHeaviest = 2500;

    float mass = kHeaviest;  ///< kg
    float front = 2.5f;      ///< m, from the centre of gravity to the nose
    float rear = 2.5f;       ///< m, from the centre of gravity to the tail
    float width = 2.0f;      ///< m, side to side

    /// From the centre of gravity to the box's farthest corner.
    float reach() const;
};

/// Where a body stands on the host's horizontal plane (x, z) and which way its nose points, by
/// the simulation's heading.
struct BodyPlace {
    Vec2 centre;
    float heading = 0;  ///< radians
};

/// How far apart the two bodies' boxes stand: the widest gap that any side of either box leaves
/// to the other, 0 or less where they overlap. Never more than the true distance between them.
float gap_between(const CarBody& a, const BodyPlace& a_at, const CarBody& b, const BodyPlace& b_at);

/// How far `point` lies outside the body's box; 0 on or inside it.
float distance_off(const CarBody& body, const BodyPlace& at, Vec2 point);

}  // namespace trov::net
