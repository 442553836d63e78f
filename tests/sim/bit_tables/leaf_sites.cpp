// Leaves thrown up by a slipping tyre and followed as they flutter down. A race on a leafy road
// throws a few from few slips; here every row is a throw of its own, from any slip and slope, or a
// leaf caught in flight at any attitude and spin, on the edges of a turn, of its plane and of a
// slip that only just throws one.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/tyre/flaps.h"
#include "sim/record/particles/leaves.h"
#include "sim/record/particles/sparks.h"
#include "sim/record/particles/vectors.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/particle_draws.h"

namespace trov::test {

using ee::F;
using sim::exact::Leaf;
using sim::exact::Vec3;

namespace {

/// The programs that throw leaves: one that rounds its constants and one that chops them.
constexpr std::array kLeafPrograms{sim::Program::vexlin1, sim::Program::vexlin4};

sim::Behaviour behaviour_of(std::uint32_t program, std::uint32_t steps = 60) {
    return sim::Behaviour::of(kLeafPrograms[program], steps);
}

Vec3 vec_at(std::span<const std::uint32_t> row, std::size_t x) {
    return {ee::bits(row[x]), ee::bits(row[x + 1]), ee::bits(row[x + 2])};
}

void put_vec(Patterns& row, std::size_t x, const Vec3& v) {
    row[x] = v.x.bits;
    row[x + 1] = v.y.bits;
    row[x + 2] = v.z.bits;
}

std::array<std::uint32_t, 3> vec_bits(const Vec3& v) {
    return {v.x.bits, v.y.bits, v.z.bits};
}

/// The operands of a throw, in this order.
enum ThrowOperand : std::size_t {
    throw_program,
    throw_random,
    rim_speed,
    hub_vx,
    heading,
    throw_nx,
    throw_ny,
    throw_nz,
    at_x,
    at_height,
    at_z,
    throw_plane_d,
    shade,
    car_vx,
    car_vy,
    car_vz,
    kThrowOperands,
};

/// A slip that throws a leaf at exactly the least speed that does, either way round.
void put_on_least_throw(Operands& draw, Patterns& row) {
    constexpr F kSpread = ee::bits(0x3EE66666);
    const F least = draw.choice(2) == 0 ? ee::kTwo : -ee::kTwo;
    for (int attempt = 0; attempt < 64; ++attempt) {
        row[throw_random] = random_state(draw);
        Vu0Random ahead{row[throw_random]};
        const F share = sim::exact::vu0_random(ahead) * kSpread + ee::kHalf;
        const F aimed = least / share;
        for (int place = -3; place <= 3; ++place) {
            const F slip = ee::bits(aimed.bits + place);
            const F hub = ee::bits(row[hub_vx]);
            const F rim = slip + hub;
            if ((rim - hub).bits == slip.bits && (slip * share).bits == least.bits) {
                row[rim_speed] = rim.bits;
                return;
            }
        }
    }
}

Patterns throw_operands(Operands& draw) {
    Patterns row(kThrowOperands);
    row[throw_program] = draw.choice(kLeafPrograms.size());
    row[throw_random] = random_state(draw);
    row[rim_speed] = draw.either_sign(0.1, 60).bits;
    row[hub_vx] = draw.either_sign(0.1, 60).bits;
    row[heading] = draw.either_sign(0.001, 3.2).bits;
    put_vec(row, throw_nx, draw.choice(2) == 0 ? tilted_normal(draw) : steep_normal(draw));
    row[at_x] = draw.either_sign(0.01, 900).bits;
    row[at_height] = draw.either_sign(0.01, 60).bits;
    row[at_z] = draw.either_sign(0.01, 900).bits;
    row[throw_plane_d] = draw.either_sign(0.01, 300).bits;
    row[shade] = draw.between(0, 1).bits;
    row[car_vx] = draw.either_sign(0.1, 80).bits;
    row[car_vy] = draw.either_sign(0.01, 10).bits;
    row[car_vz] = draw.either_sign(0.1, 80).bits;
    if (draw.choice(16) == 0) {
        put_on_least_throw(draw, row);
    }
    return row;
}

Patterns throw_run(std::span<const std::uint32_t> row) {
    const sim::exact::LeafRules rules = sim::exact::leaf_rules(behaviour_of(row[throw_program]));
    sim::exact::TyreEffect effect;
    effect.rim_speed = ee::bits(row[rim_speed]);
    effect.hub_vx = ee::bits(row[hub_vx]);
    effect.heading = ee::bits(row[heading]);
    effect.normal = vec_at(row, throw_nx);
    effect.x = ee::bits(row[at_x]);
    effect.height = ee::bits(row[at_height]);
    effect.z = ee::bits(row[at_z]);
    effect.plane_d = ee::bits(row[throw_plane_d]);
    effect.attr_a = ee::bits(row[shade]);
    Vu0Random random{row[throw_random]};
    F speed;
    const bool throws = sim::exact::leaf_amount(effect, random, speed);
    Patterns out{throws, speed.bits};
    if (throws) {
        Leaf leaf;
        sim::exact::leaf_throw(effect, vec_at(row, car_vx), speed, rules, random, leaf);
        for (const Vec3& v : {leaf.vel, leaf.pos, leaf.spin, leaf.angles}) {
            const auto patterns = vec_bits(v);
            out.insert(out.end(), patterns.begin(), patterns.end());
        }
        out.push_back(leaf.shape);
        out.push_back(leaf.plane_d.bits);
        out.push_back(leaf.shade.bits);
    }
    out.push_back(random.state);
    return out;
}

std::string describe_throw(std::size_t output) {
    constexpr std::array<std::string_view, 18> kOutputs{
        "throws",  "speed",   "vel.x",  "vel.y",   "vel.z",  "pos.x",
        "pos.y",   "pos.z",   "spin.x", "spin.y",  "spin.z", "angle.x",
        "angle.y", "angle.z", "shape",  "plane d", "shade",  "generator"};
    return describe_output(kOutputs, output);
}

/// The operands of a leaf in flight, in this order.
enum FlightOperand : std::size_t {
    program,
    steps,
    shape,
    ax,
    ay,
    az,
    px,
    py,
    pz,
    vx,
    vy,
    vz,
    sx,
    sy,
    sz,
    nx,
    ny,
    nz,
    plane_d,
    kFlightOperands,
};

/// A row's leaf is followed for this many steps, or until it dies: a product's last place moves
/// a leaf's state by less than its own last place, and the steps after it give it more chances.
constexpr int kFlightSteps = 4;

struct Flown {
    Leaf leaf;
    int steps;  ///< flown alive
};

Flown flown(std::span<const std::uint32_t> row, int steps) {
    const sim::Behaviour behaviour = behaviour_of(row[program], row[FlightOperand::steps]);
    const sim::exact::LeafRules rules = sim::exact::leaf_rules(behaviour);
    Flown after{};
    Leaf& leaf = after.leaf;
    leaf.angles = vec_at(row, ax);
    leaf.pos = vec_at(row, px);
    leaf.vel = vec_at(row, vx);
    leaf.spin = vec_at(row, sx);
    leaf.normal = vec_at(row, nx);
    leaf.plane_d = ee::bits(row[plane_d]);
    leaf.shape = static_cast<std::uint8_t>(row[shape]);
    const F dt = sim::exact::particle_dt(behaviour);
    while (after.steps < steps &&
           sim::exact::leaf_step(leaf, rules.shapes[leaf.shape], rules, dt)) {
        ++after.steps;
    }
    return after;
}

/// A leaf that does not spin, with one angle on an end of the turn, or of either zero: the angles
/// are kept in [0, a full turn).
void put_on_turn_edge(Operands& draw, Patterns& row) {
    const F full_turn = sim::exact::leaf_rules(behaviour_of(row[program])).full_turn;
    put_vec(row, sx, {});
    constexpr std::array kAngles{ax, ay, az};
    const std::size_t angle = kAngles[draw.choice(kAngles.size())];
    const std::array kEdges{full_turn.bits, ee::kZero.bits, ee::kSignBit};
    row[angle] = kEdges[draw.choice(kEdges.size())];
}

/// A leaf standing on its edge, whose angle rates cannot be had: the first angle at a pattern
/// whose cosine is zero, if one lies near a quarter or three quarters of a turn.
void put_on_edge_up(Operands& draw, Patterns& row) {
    const F quarter = draw.choice(2) == 0 ? ee::kHalfPi : ee::kHalfPi * F(3);
    for (int place = -64; place <= 64; ++place) {
        const F angle = ee::bits(quarter.bits + place);
        F sin, cos;
        ee::sincos(angle, sin, cos);
        if (ee::is_zero(cos)) {
            row[ax] = angle.bits;
            return;
        }
    }
}

/// Moves the plane so that the leaf ends the step on it to the bit: it dies only under it.
void put_on_plane(Patterns& row) {
    row[plane_d] = ee::kLargest.bits;
    const Leaf leaf = flown(row, 1).leaf;
    row[plane_d] = (-sim::exact::dot(vec_at(row, nx), leaf.pos)).bits;
}

/// A leaf near the origin, slow and nearly level, where a step's change is most of the new state
/// and so shows its last places.
void put_near_origin(Operands& draw, Patterns& row) {
    for (const std::size_t near : {ax, ay, az, px, py, pz, vx, vy, vz}) {
        row[near] = draw.either_sign(0.0001, 0.05).bits;
    }
}

/// A spin whose turn about one axis the other two nearly undo in a step, so that what is left of
/// it shows the last places of the spin's drag.
void put_on_spin_balance(Operands& draw, Patterns& row) {
    const sim::Behaviour behaviour = behaviour_of(row[program], row[steps]);
    const sim::exact::LeafShape shape =
        sim::exact::leaf_rules(behaviour).shapes[row[FlightOperand::shape]];
    const double per_spin = ee::to_double(shape.inertia.y - shape.inertia.x) *
                            ee::to_double(sim::exact::particle_dt(behaviour)) /
                            ee::to_double(shape.inertia.x);
    const double x = ee::to_double(ee::bits(row[sx]));
    const double y = ee::to_double(ee::bits(row[sy]));
    // The step adds per_spin * y * z to spin.x, and takes per_spin * x * y from spin.z.
    const double z = draw.choice(2) == 0 ? -x / (per_spin * y) : per_spin * x * y;
    row[sz] = ee::from_host(static_cast<float>(z)).bits;
}

Patterns flight_operands(Operands& draw) {
    Patterns row(kFlightOperands);
    row[program] = draw.choice(kLeafPrograms.size());
    row[steps] = draw.choice(2) == 0 ? 60 : 50;
    row[shape] = draw.choice(8);
    for (const std::size_t angle : {ax, ay, az}) {
        row[angle] = draw.between(0.0001, 6.283).bits;
    }
    row[px] = draw.either_sign(0.01, 900).bits;
    row[py] = draw.either_sign(0.01, 60).bits;
    row[pz] = draw.either_sign(0.01, 900).bits;
    row[vx] = draw.either_sign(0.01, 30).bits;
    row[vy] = draw.either_sign(0.01, 10).bits;
    row[vz] = draw.either_sign(0.01, 30).bits;
    row[sx] = draw.either_sign(0.01, 10).bits;
    row[sy] = draw.either_sign(0.01, 4).bits;
    row[sz] = draw.either_sign(0.01, 10).bits;
    const Vec3 normal = tilted_normal(draw);
    put_vec(row, nx, normal);
    // The leaf a little over or under its plane.
    const F height = draw.either_sign(0.0001, 0.3);
    row[plane_d] = (height - sim::exact::dot(normal, vec_at(row, px))).bits;

    switch (draw.choice(16)) {
    case 0:
        put_on_turn_edge(draw, row);
        break;
    case 1:
        put_on_edge_up(draw, row);
        break;
    case 2:
        put_on_plane(row);
        break;
    case 3:
    case 4:
        put_near_origin(draw, row);
        break;
    case 5:
    case 6:
        put_on_spin_balance(draw, row);
        break;
    default:
        break;
    }
    return row;
}

Patterns flight_run(std::span<const std::uint32_t> row) {
    const Flown after = flown(row, kFlightSteps);
    Patterns out{static_cast<std::uint32_t>(after.steps)};
    const Leaf& leaf = after.leaf;
    for (const Vec3& v : {leaf.angles, leaf.pos, leaf.vel, leaf.spin}) {
        const auto patterns = vec_bits(v);
        out.insert(out.end(), patterns.begin(), patterns.end());
    }
    return out;
}

std::string describe_flight(std::size_t output) {
    constexpr std::array<std::string_view, 13> kOutputs{
        "alive", "angle.x", "angle.y", "angle.z", "pos.x",  "pos.y", "pos.z",
        "vel.x", "vel.y",   "vel.z",   "spin.x",  "spin.y", "spin.z"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kLeafThrow{"leaf_throw", describe_throw, throw_operands, throw_run, 65536};
const BitSite kLeafFlight{"leaf_flight", describe_flight, flight_operands, flight_run, 65536};

}  // namespace trov::test
