#pragma once

#include <array>
#include <cstdint>

#include "core/maths/random.h"
#include "sim/car/tick_records.h"
#include "sim/program/behaviour.h"

// Leaves that tyres throw up: small rigid plates with drag, gravity and spin, in the course's
// frame.

namespace trov::sim::exact {

/// The bit of `TyreEffect::flags` that marks a road strewn with leaves.
constexpr std::uint32_t kThrowsLeaves = 0x20;

/// The race hash reads this record's bytes up to `shape`.
struct Leaf {
    Vec3 angles;  ///< Each in [0, 2 pi).
    Vec3 pos, vel;
    Vec3 spin;    ///< In the leaf's own frame.
    Vec3 normal;  ///< The leaf dies under this plane.
    ee::F plane_d;
    ee::F shade;
    std::uint8_t shape = 0;
    std::array<std::uint8_t, 3> unused{};
    Vec3 prev_angles, prev_pos;
};
static_assert(sizeof(Leaf) == 96);

struct LeafShape {
    ee::F mass, width, length, inv_mass, diagonal;
    Vec3 inertia;
    ee::F flat_drag, edge_drag;
    std::array<ee::F, 2> spin_drag{};
    std::array<Vec3, 4> corners{};
};

struct LeafRules {
    std::array<LeafShape, 8> shapes{};
    ee::F carry;    ///< The share of the car's velocity that a leaf starts with.
    ee::F scatter;  ///< Metres around the contact point.
    ee::F heading_spread, heading_offset;
    ee::F elevation_spread, elevation_base;
    ee::F full_turn, gravity, spin_keep;
    ee::F shade_scale, shade_base;
};

LeafRules leaf_rules(const Behaviour& behaviour);

/// Draws the speed at which a tyre's slip would throw a leaf; true when it is enough.
bool leaf_amount(const TyreEffect& effect, Vu0Random& random, ee::F& speed);

/// Starts a leaf, with twelve draws.
void leaf_throw(const TyreEffect& effect, const Vec3& car_velocity, ee::F speed,
                const LeafRules& rules, Vu0Random& random, Leaf& leaf);

/// A leaf's own axes.
std::array<Vec3, 3> leaf_matrix(const Vec3& angles);

/// False once the leaf has sunk under its plane.
bool leaf_step(Leaf& leaf, const LeafShape& shape, const LeafRules& rules, ee::F dt);

}  // namespace trov::sim::exact
