/*
 * Models leaves as small square plates, from the moment a tyre throws them until they sink below
 * the road. leaf_rules prepares the constants and shapes; leaf_amount decides whether a slip is
 * strong enough, leaf_throw then fills a Leaf, and leaf_step moves it on by one time step per
 * call. The random generator is passed by reference, so the number and order of draws affect what
 * is drawn later. Products keep their brackets because floating-point results depend on the
 * grouping.
 */
#include "sim/record/particles/leaves.h"

#include "sim/car/arithmetic.h"
#include "sim/car/tyre/flaps.h"
#include "sim/car/units.h"
#include "sim/record/particles/vectors.h"

namespace trov::sim::exact {
namespace {

struct SinCos {
    F sin, cos;

    explicit SinCos(F angle) { ee::sincos(angle, sin, cos); }
};

LeafShape leaf_shape(const Behaviour& behaviour, F size) {
    constexpr Paired kTwelfth{0x3DAAAAAB, 0x3DAAAAAA};
    constexpr F kEdgeDrag = ee::bits(0x3BA3D70A);  // 0.005
    constexpr F kSpinDrag = ee::bits(0x3C75C28F);  // 0.015
    const F mass = kThousandth(behaviour);
    const F half = size * kHalf;
    const F diagonal_squared = size * size + size * size;
    const F edges = size * F(-2);
    const F plate = mass * kTwelfth(behaviour);

    LeafShape shape;
    shape.mass = mass;
    shape.width = size;
    shape.length = size;
    shape.inv_mass = kOne / mass;
    shape.diagonal = ee::sqrt(diagonal_squared);
    // A plate's inertia is mass / 12 times the squared size about an edge direction, and twice
    // that about its normal, y.
    shape.inertia = {(plate * size) * size, plate * diagonal_squared, (plate * size) * size};
    // The drag factors are negative, so multiplying by a velocity already opposes it. For a 0.12 m
    // leaf they are -0.0288 across the face and -0.0024 along the edges, twelve times less.
    shape.flat_drag = -diagonal_squared;
    shape.edge_drag = (-edges * F(-2)) * kEdgeDrag;
    shape.spin_drag.fill(((((edges * size) * size) * size) / F(12)) * kSpinDrag);
    shape.corners = {
        {{-half, kZero, -half}, {half, kZero, -half}, {-half, kZero, half}, {half, kZero, half}}};
    return shape;
}

F centred_draw(Vu0Random& random, F range) {
    return (vu0_random(random) - kHalf) * range;
}

/// Away from the tyre along the road's slope, a little above it.
Vec3 throw_velocity(const TyreEffect& effect, const Vec3& car, F speed, const LeafRules& rules,
                    Vu0Random& random) {
    const F heading =
        (effect.heading + vu0_random(random) * rules.heading_spread) + rules.heading_offset;
    const F c = ee::cos(heading);
    const F s = ee::sin(heading);
    // The normal's share along this heading. `along` and `upward` then form a unit normal within
    // the upright plane through the heading.
    const F tilt = effect.normal.x * s + effect.normal.z * c;
    const F scale = kOne / planar_length(tilt, effect.normal.y);
    const F upward = effect.normal.y * scale;
    const F along = tilt * scale;

    // The angle is measured from the road's normal. On flat ground -80 degrees gives a level share
    // of 0.98 and a rise of 0.17, ten degrees above the surface. A negative speed flips the angle,
    // which sends the leaf the other way but still upward, so the speed's own sign is dropped
    // afterwards.
    const F elevation = negated_if(
        negative(speed), vu0_random(random) * rules.elevation_spread + rules.elevation_base);
    const F level = ee::cos(elevation) * along - ee::sin(elevation) * upward;
    const F rise = ee::cos(elevation) * upward + ee::sin(elevation) * along;
    speed = magnitude(speed);
    return {(level * s) * speed + car.x * rules.carry, car.y * rules.carry + rise * speed,
            (level * c) * speed + car.z * rules.carry};
}

// Rows are the leaf's axes in the course's frame, row 1 being the plate's normal. With all angles
// at 0 they form the identity.
std::array<Vec3, 3> axes_of(const SinCos& a, const SinCos& b, const SinCos& c) {
    const F both = a.sin * c.sin;
    const F mixed = a.sin * c.cos;
    return {{{b.cos * c.cos - both * b.sin, -a.cos * c.sin, b.sin * c.cos + both * b.cos},
             {mixed * b.sin + b.cos * c.sin, a.cos * c.cos, b.sin * c.sin - mixed * b.cos},
             {-a.cos * b.sin, a.sin, a.cos * b.cos}}};
}

// Drag is worked out along the leaf's own axes and then turned back into the course's frame. A
// 0.12 m leaf of 0.001 kg settles near 0.34 m/s falling flat, but near 4.1 m/s edge-on.
Vec3 leaf_acceleration(const Leaf& leaf, const LeafShape& shape, const std::array<Vec3, 3>& axes,
                       F gravity) {
    const Vec3 drag{shape.edge_drag * dot(leaf.vel, axes[0]),
                    shape.flat_drag * dot(leaf.vel, axes[1]),
                    shape.edge_drag * dot(leaf.vel, axes[2])};
    const auto world = [&](F Vec3::*axis) {
        return dot(drag, {axes[0].*axis, axes[1].*axis, axes[2].*axis});
    };
    return {world(&Vec3::x) * shape.inv_mass,
            (world(&Vec3::y) + -shape.mass * gravity) * shape.inv_mass,
            world(&Vec3::z) * shape.inv_mass};
}

/// Euler's equations for a square plate.
Vec3 next_spin(const Vec3& spin, const LeafShape& shape, F keep, F dt) {
    const F gyro = shape.inertia.y - shape.inertia.x;
    const F drag = shape.spin_drag[0];
    const F x = spin.x + (((gyro * spin.y) * spin.z + drag * spin.x) * dt) / shape.inertia.x;
    // x and z share one inertia, so no gyroscopic term acts about y, and this spin changes through
    // `keep` alone.
    const F y = spin.y + kZero / shape.inertia.y;
    const F z = spin.z + (((-gyro * spin.x) * spin.y + drag * spin.z) * dt) / shape.inertia.x;
    return {x * keep, y * keep, z * keep};
}

// Converts the leaf's own spin into rates of its three angles. It divides by a.cos, so the caller
// has to rule out zero.
Vec3 angle_rates(const Vec3& spin, const SinCos& a, const SinCos& c) {
    const F yaw = -(spin.y * c.cos - spin.x * c.sin) / a.cos;
    return {-(spin.y * c.sin + spin.x * c.cos), yaw, -(yaw * a.sin + spin.z)};
}

// Corrects by one turn each way at most, so a step must change an angle by less than that. Should
// the first sum round to `turn` itself, the second test makes it 0.
void keep_within_turn(F& angle, F turn) {
    if (negative(angle)) {
        angle += turn;
    }
    if (angle >= turn) {
        angle -= turn;
    }
}

}  // namespace

LeafRules leaf_rules(const Behaviour& b) {
    LeafRules rules;
    // The fill has to come first: shapes 0 to 2 are overwritten below, while 3 to 7 stay at 0.1 m.
    rules.shapes.fill(leaf_shape(b, kTenth(b)));
    rules.shapes[0] = leaf_shape(b, ee::bits(0x3DF5C28F));                // 0.12 m
    rules.shapes[1] = leaf_shape(b, ee::bits(0x3E051EB8));                // 0.13 m
    rules.shapes[2] = leaf_shape(b, b.constant(0x3E0F5C29, 0x3E0F5C28));  // 0.14 m
    rules.carry = b.constant(0x3F59999A, 0x3F599999);                     // 0.85
    rules.scatter = kFifth(b);
    rules.heading_spread = b.constant(0x3F060A8B, 0x3F060A89);  // 30 degrees
    rules.heading_offset = b.constant(0xBE860A8B, 0xBE860A89);  // -15 degrees
    rules.elevation_spread = ee::bits(0x3E32B8B0);              // 10 degrees
    rules.elevation_base = b.constant(0xBFBDE444, 0xBFBDE442);  // -85 degrees
    rules.full_turn = kFullTurn(b);
    rules.gravity = b.constant(0x411CF5C3, 0x411CF5C2);      // 9.81
    rules.spin_keep = b.constant(0x3F7FBE77, 0x3F7FBE76);    // 0.999
    rules.shade_scale = b.constant(0x3E99999A, 0x3E999999);  // 0.3
    rules.shade_base = ee::bits(0x3F333333);                 // 0.7
    return rules;
}

// Takes its draw even when the answer is no. The factor runs from 0.5 to 0.95, so a slip of 3
// gives 1.5 to 2.85 and may fail, while 4 or more passes. The sign is kept for leaf_throw.
bool leaf_amount(const TyreEffect& effect, Vu0Random& random, F& speed) {
    constexpr F kSpread = ee::bits(0x3EE66666);  // 0.45
    speed = (effect.rim_speed - effect.hub_vx) * (vu0_random(random) * kSpread + kHalf);
    return ee::abs(speed) >= ee::kTwo;
}

void leaf_throw(const TyreEffect& effect, const Vec3& car_velocity, F speed, const LeafRules& rules,
                Vu0Random& random, Leaf& leaf) {
    leaf.vel = throw_velocity(effect, car_velocity, speed, rules, random);
    leaf.pos.x = effect.x + centred_draw(random, rules.scatter);
    leaf.pos.y = effect.height + centred_draw(random, rules.scatter);
    leaf.pos.z = effect.z + centred_draw(random, rules.scatter);
    leaf.spin.x = centred_draw(random, F(20));
    leaf.spin.y = centred_draw(random, F(8));
    leaf.spin.z = centred_draw(random, F(20));
    leaf.shape = static_cast<std::uint8_t>(ee::to_int(vu0_random(random) * F(8)));
    leaf.normal = effect.normal;
    leaf.shade = effect.attr_a;
    // Lowers the plane by the leaf's diagonal, about 0.17 m for shape 0, so the centre must sink
    // that far before leaf_step ends the leaf. The shape has to be drawn before this.
    leaf.plane_d = rules.shapes[leaf.shape].diagonal + effect.plane_d;
    leaf.angles.x = vu0_random(random) * rules.full_turn;
    leaf.angles.y = vu0_random(random) * rules.full_turn;
    leaf.angles.z = vu0_random(random) * rules.full_turn;
    leaf.prev_angles = leaf.angles;
    leaf.prev_pos = leaf.pos;
}

std::array<Vec3, 3> leaf_matrix(const Vec3& angles) {
    return axes_of(SinCos(angles.x), SinCos(angles.y), SinCos(angles.z));
}

bool leaf_step(Leaf& leaf, const LeafShape& shape, const LeafRules& rules, F dt) {
    leaf.prev_pos = leaf.pos;
    leaf.prev_angles = leaf.angles;
    const SinCos a(leaf.angles.x);
    const SinCos c(leaf.angles.z);
    const Vec3 acceleration =
        leaf_acceleration(leaf, shape, axes_of(a, SinCos(leaf.angles.y), c), rules.gravity);

    // With a.cos at 0 the rates are undefined, so the angles hold for this step while the rest
    // moves on.
    if (!is_zero(a.cos)) {
        leaf.angles = advanced(leaf.angles, angle_rates(leaf.spin, a, c), dt);
    }
    keep_within_turn(leaf.angles.x, rules.full_turn);
    keep_within_turn(leaf.angles.y, rules.full_turn);
    keep_within_turn(leaf.angles.z, rules.full_turn);
    // Position moves by the old velocity; swapping this with the next line would change the
    // flight.
    leaf.pos = advanced(leaf.pos, leaf.vel, dt);
    leaf.vel = advanced(leaf.vel, acceleration, dt);
    leaf.spin = next_spin(leaf.spin, shape, rules.spin_keep, dt);
    return !negative(leaf.plane_d + dot(leaf.normal, leaf.pos));
}

}  // namespace trov::sim::exact
