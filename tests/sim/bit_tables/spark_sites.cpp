// Sparks thrown from a car's underside and followed through the air. A race throws only a few
// bursts, from few speeds; here every row is a spark launched from a car of its own speed, or one
// caught in flight at any age, over a tilted plane, on the edges where it is lifted, burns out or
// bounces.

#include <array>
#include <string>

#include "sim/car/arithmetic.h"
#include "sim/car/tyre/flaps.h"
#include "sim/car/units.h"
#include "sim/record/particles/sparks.h"
#include "sim/record/particles/vectors.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/particle_draws.h"

namespace trov::test {

using ee::F;
using sim::exact::Spark;
using sim::exact::Sparks;
using sim::exact::Vec3;

namespace {

/// The operands of a launch, in this order.
enum LaunchOperand : std::size_t {
    launch_program,
    launch_random,
    car_vx,
    car_vy,
    car_vz,
    kLaunchOperands,
};

Patterns launch_operands(Operands& draw) {
    Patterns row(kLaunchOperands);
    row[launch_program] = draw.choice(kCarPrograms.size());
    row[launch_random] = random_state(draw);
    row[car_vx] = draw.either_sign(0.1, 90).bits;
    row[car_vy] = draw.either_sign(0.01, 12).bits;
    row[car_vz] = draw.either_sign(0.1, 90).bits;
    return row;
}

Patterns launch_run(std::span<const std::uint32_t> row) {
    Sparks pool;
    pool.reset();
    pool.rules = sim::exact::spark_rules(sim::Behaviour::of(kCarPrograms[row[launch_program]]));
    Vu0Random random{row[launch_random]};
    const Vec3 car{ee::bits(row[car_vx]), ee::bits(row[car_vy]), ee::bits(row[car_vz])};
    pool.burst({}, car, {ee::kZero, ee::kOne, ee::kZero}, ee::kZero, 1, random);
    const Spark& spark = pool.slots[pool.active_head];
    return {spark.vel.x.bits,
            spark.vel.y.bits,
            spark.vel.z.bits,
            spark.size.bits,
            spark.lifetime.bits,
            spark.inv_mass.bits,
            static_cast<std::uint32_t>(spark.speed_code),
            random.state};
}

std::string describe_launch(std::size_t output) {
    constexpr std::array<std::string_view, 8> kOutputs{
        "vel.x", "vel.y", "vel.z", "size", "lifetime", "inv_mass", "speed code", "generator"};
    return describe_output(kOutputs, output);
}

/// The operands of a spark in flight, in this order.
enum FlightOperand : std::size_t {
    program,
    steps,
    random,
    px,
    py,
    pz,
    vx,
    vy,
    vz,
    size,
    inv_mass,
    life,
    lifetime,
    speed_code,
    nx,
    ny,
    nz,
    plane_d,
    kFlightOperands,
};

/// The rules and the time step of a row's program.
struct Flight {
    explicit Flight(std::span<const std::uint32_t> row)
        : behaviour(sim::Behaviour::of(kCarPrograms[row[program]], row[steps])),
          dt(sim::exact::particle_dt(behaviour)) {
        pool.rules = sim::exact::spark_rules(behaviour);
    }

    sim::Behaviour behaviour;
    F dt;
    Sparks pool;
};

Spark spark_of(std::span<const std::uint32_t> row) {
    Spark spark;
    spark.pos = {ee::bits(row[px]), ee::bits(row[py]), ee::bits(row[pz])};
    spark.vel = {ee::bits(row[vx]), ee::bits(row[vy]), ee::bits(row[vz])};
    spark.size = ee::bits(row[size]);
    spark.inv_mass = ee::bits(row[inv_mass]);
    spark.life = ee::bits(row[life]);
    spark.lifetime = ee::bits(row[lifetime]);
    spark.speed_code = static_cast<std::int16_t>(row[speed_code]);
    spark.normal = {ee::bits(row[nx]), ee::bits(row[ny]), ee::bits(row[nz])};
    spark.plane_d = ee::bits(row[plane_d]);
    return spark;
}

/// The spark after one step, and whether it still burns.
struct Stepped {
    Spark spark;
    bool alive;
    std::uint32_t random;
};

Stepped stepped(std::span<const std::uint32_t> row) {
    const Flight flight(row);
    Stepped after{spark_of(row), false, row[random]};
    Vu0Random generator{row[random]};
    after.alive = flight.pool.step(after.spark, flight.dt, generator);
    after.random = generator.state;
    return after;
}

/// Sets the life so that, one step on, the spark's age is `age` exactly; false where no life
/// near the drawn lifetime gives it.
bool set_age_after_step(Patterns& row, F age, F dt) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const F total = ee::bits(row[lifetime] + attempt);
        const F after = total - age;
        const F before = after + dt;
        if ((total - after).bits == age.bits && (before - dt).bits == after.bits) {
            row[lifetime] = total.bits;
            row[life] = before.bits;
            return true;
        }
    }
    return false;
}

/// The spark is lifted only at an age strictly between two limits, and only on a draw below the
/// chance: a row of this kind puts its age on a limit, or its draw on the chance.
void put_on_lift_edge(Operands& draw, Patterns& row) {
    const Flight flight(row);
    const sim::exact::SparkRules& rules = flight.pool.rules;
    switch (draw.choice(3)) {
    case 0:
        set_age_after_step(row, rules.lift_from, flight.dt);
        break;
    case 1:
        set_age_after_step(row, rules.lift_to, flight.dt);
        break;
    default:
        set_age_after_step(row, ee::bits((rules.lift_from.bits + rules.lift_to.bits) / 2),
                           flight.dt);
        row[random] = state_drawing(rules.lift_chance);
        break;
    }
}

/// The spark burns out on the step that takes its life below zero, not on the one that takes it
/// to zero.
void put_on_last_step(Operands& draw, Patterns& row) {
    const Flight flight(row);
    row[life] = (draw.choice(2) == 0 ? flight.dt : ee::bits(flight.dt.bits - 1)).bits;
    row[lifetime] = draw.between(0.6, 2).bits;
}

/// Moves the plane so that the spark ends the step on it to the bit: it bounces only from under it.
void put_on_plane(Patterns& row) {
    row[plane_d] = ee::kLargest.bits;
    const Stepped free = stepped(row);
    const Vec3 normal{ee::bits(row[nx]), ee::bits(row[ny]), ee::bits(row[nz])};
    row[plane_d] = (-sim::exact::dot(free.spark.pos, normal)).bits;
}

/// The spark as it flies one step without meeting its plane.
Spark flown(const Patterns& row) {
    Patterns free = row;
    free[plane_d] = ee::kLargest.bits;
    return stepped(free).spark;
}

/// A spark under a level plane, rising along it so that its rebound keeps exactly none of its way
/// along: the share kept is 1 less the rise over the way, and 0 keeps the rebound's own signs.
void put_on_kept_edge(Operands& draw, Patterns& row) {
    const Flight flight(row);
    const sim::exact::SparkRules& rules = flight.pool.rules;
    const F scale = (rules.speed_max + rules.speed_min) * rules.rebound;
    row[nx] = ee::kZero.bits;
    row[ny] = ee::kOne.bits;
    row[nz] = ee::kZero.bits;
    row[plane_d] = ee::kZero.bits;
    row[py] = draw.between(-0.5, -0.05).bits;
    row[vx] = draw.between(1, 8).bits;
    row[vz] = ee::kZero.bits;
    // Drag and gravity change the rise before the bounce reads it: aim the rise after them.
    const F way = ee::abs(flown(row).vel.x);
    row[vy] = (way / scale).bits;
    for (int pass = 0; pass < 2; ++pass) {
        const F missing = way / scale - flown(row).vel.y;
        row[vy] = (ee::bits(row[vy]) + missing).bits;
    }
    const std::uint32_t aimed = row[vy];
    for (int place = -8; place <= 8; ++place) {
        row[vy] = aimed + place;
        const Spark spark = flown(row);
        if (ee::rsqrt(scale * spark.vel.y, spark.vel.x * spark.vel.x).bits == ee::kOne.bits) {
            return;
        }
    }
    row[vy] = aimed;
}

/// A spark falling nearly straight onto its plane, whose rebound then keeps about as much of its
/// way along as it had: the share kept is 1 less the fall over the way, and shows the fall's last
/// places.
void put_on_steep_fall(Operands& draw, Patterns& row) {
    row[vx] = draw.either_sign(0.05, 4).bits;
    row[vz] = draw.either_sign(0.05, 4).bits;
    const F along = sim::exact::planar_length(ee::bits(row[vx]), ee::bits(row[vz]));
    row[vy] = (-(along * draw.between(1, 4))).bits;
}

Patterns flight_operands(Operands& draw) {
    Patterns row(kFlightOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[steps] = draw.choice(2) == 0 ? 60 : 50;
    row[random] = random_state(draw);
    row[px] = draw.either_sign(0.01, 900).bits;
    row[pz] = draw.either_sign(0.01, 900).bits;
    row[vx] = draw.either_sign(0.01, 40).bits;
    row[vy] = draw.either_sign(0.01, 12).bits;
    row[vz] = draw.either_sign(0.01, 40).bits;
    row[size] = draw.between(0.01, 0.03).bits;
    row[inv_mass] = draw.between(70, 2000).bits;
    row[life] = draw.between(0.001, 2).bits;
    // Most sparks are young enough for the wake to lift them.
    const double age = draw.choice(2) == 0 ? ee::to_host(draw.between(0.08, 0.12))
                                           : ee::to_host(draw.between(0, 1.5));
    row[lifetime] = ee::from_host(static_cast<float>(ee::to_host(ee::bits(row[life])) + age)).bits;
    row[speed_code] = draw.choice(32768);
    const Vec3 normal = tilted_normal(draw);
    row[nx] = normal.x.bits;
    row[ny] = normal.y.bits;
    row[nz] = normal.z.bits;
    // The spark just over or under its plane, its height moving by up to a few centimetres a step.
    const F height = draw.either_sign(0.0001, 0.3);
    const F level = normal.x * ee::bits(row[px]) + normal.z * ee::bits(row[pz]);
    row[py] = ((-level - height) / normal.y).bits;
    row[plane_d] = height.bits;

    switch (draw.choice(16)) {
    case 0:
        put_on_lift_edge(draw, row);
        break;
    case 1:
        put_on_last_step(draw, row);
        break;
    case 2:
        put_on_plane(row);
        break;
    case 3:
        put_on_kept_edge(draw, row);
        break;
    case 4:
    case 5:
    case 6:
        put_on_steep_fall(draw, row);
        break;
    default:
        break;
    }
    return row;
}

Patterns flight_run(std::span<const std::uint32_t> row) {
    const Stepped after = stepped(row);
    const Spark& spark = after.spark;
    return {after.alive,      spark.pos.x.bits, spark.pos.y.bits,
            spark.pos.z.bits, spark.vel.x.bits, spark.vel.y.bits,
            spark.vel.z.bits, spark.life.bits,  after.random};
}

std::string describe_flight(std::size_t output) {
    constexpr std::array<std::string_view, 9> kOutputs{
        "alive", "pos.x", "pos.y", "pos.z", "vel.x", "vel.y", "vel.z", "life", "generator"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kSparkLaunch{"spark_launch", describe_launch, launch_operands, launch_run, 65536};
const BitSite kSparkFlight{"spark_flight", describe_flight, flight_operands, flight_run, 65536};

}  // namespace trov::test
