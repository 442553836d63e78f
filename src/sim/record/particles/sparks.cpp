/*
 * Runs a fixed pool of slots that sparks and leaves share. `next` threads the slots onto two
 * lists, active and free, which end in -1; leaf_flags tells which kind an active slot holds, and a
 * leaf's own data sits in `leaves` at the same index. burst and leaf take slots through alloc, and
 * update steps the active ones and returns the dead through remove.
 */
#include "sim/record/particles/sparks.h"

#include "sim/car/arithmetic.h"
#include "sim/car/tyre/flaps.h"
#include "sim/car/units.h"
#include "sim/record/particles/vectors.h"

namespace trov::sim::exact {
namespace {

F draw_between(Vu0Random& random, F low, F high) {
    return vu0_random(random) * (high - low) + low;
}

// Turns the car's horizontal velocity by up to 5 degrees either way and keeps 0.3 to 0.7 of it.
// Averaging two draws favours a small rise; at 30 m/s its bounds are 3 m/s up and down.
Vec3 launch_velocity(const SparkRules& rules, const Vec3& car, F ground_speed, Vu0Random& random) {
    const F angle = ((vu0_random(random) - kHalf) * rules.deg_to_rad) * rules.spread_deg;
    const F share = draw_between(random, rules.speed_min, rules.speed_max);
    const F s = ee::sin(angle) * share;
    const F c = ee::cos(angle) * share;
    const F first = vu0_random(random);
    const F rise = (first + vu0_random(random)) * kHalf - kHalf;
    return {c * car.x - s * car.z, car.y + (rise * ground_speed) * rules.rise_spread,
            s * car.x + c * car.z};
}

void fly(Spark& spark, const SparkRules& rules, F dt, Vu0Random& random) {
    constexpr F kInv1024 = ee::bits(0x3A800000);
    spark.prev_pos = spark.pos;
    spark.pos = advanced(spark.pos, spark.vel, dt);

    const F per_force = spark.inv_mass * dt;
    // Negative, so drag() gives a change against the motion: air * v * v for a positive v, and the
    // opposite for a negative one.
    const F air = ((-spark.size * spark.size) * rules.air_drag) * per_force;
    const auto drag = [&](F v) { return negated_if(negative(v), (air * v) * v); };
    F vertical = drag(spark.vel.y) - rules.gravity * dt;
    const F age = spark.lifetime - spark.life;
    // The draw stands last, so it is taken only inside the window. With steps of 1/60 s just the
    // sixth, at age 0.1, falls between 0.09 and 0.11.
    if (rules.lift_from < age && age < rules.lift_to && vu0_random(random) < rules.lift_chance) {
        vertical += ((rules.lift_gain * F(spark.speed_code)) * kInv1024) * per_force;
    }
    spark.vel.x += drag(spark.vel.x);
    spark.vel.y += vertical;
    spark.vel.z += drag(spark.vel.z);
}

/// `v` less `amount` times the normal.
Vec3 without(const Vec3& v, F amount, const Vec3& normal) {
    return {v.x - amount * normal.x, v.y - amount * normal.y, v.z - amount * normal.z};
}

// `distance` is negative here, so taking it away along the normal lifts the spark back onto its
// plane. Cutting `life` also raises the age that fly computes, which can carry a spark past its
// lift window.
void bounce(Spark& spark, const SparkRules& rules, F distance) {
    spark.life *= rules.bounce_life;
    spark.pos = without(spark.pos, distance, spark.normal);

    const F into = dot(spark.vel, spark.normal);
    const Vec3 along = without(spark.vel, into, spark.normal);
    const F kept = kOne - ee::rsqrt(((rules.speed_max + rules.speed_min) * rules.rebound) * into,
                                    dot(along, along));
    // Reverses the velocity at half strength, then adds back the part along the plane. On level
    // ground (10, -2, 0) becomes (-5, 1, 0) plus (10, 0, 0) * kept.
    spark.vel = {-rules.rebound * spark.vel.x, -rules.rebound * spark.vel.y,
                 -rules.rebound * spark.vel.z};
    if (!negative(kept)) {
        spark.vel = advanced(spark.vel, along, kept);
    }
}

}  // namespace

// The bit patterns are the values, and the decimals beside them are rounded: 0x3EB33312 lies just
// under 0.35, so a plain literal would change the flight.
SparkRules spark_rules(const Behaviour& b) {
    SparkRules rules;
    rules.air_drag = b.constant(0x3EB33312, 0x3EB33311);  // 0.35
    rules.gravity = b.constant(0x411CF5C3, 0x411CF5C2);   // 9.81
    rules.rebound = b.constant(0x3EFFFFBD, 0x3EFFFFBC);   // 0.5
    rules.spread_deg = F(10);
    rules.speed_min = ee::bits(0x3E999956);                  // 0.3
    rules.speed_max = b.constant(0x3F333312, 0x3F333311);    // 0.7
    rules.rise_spread = b.constant(0x3E4CCC8A, 0x3E4CCC89);  // 0.2
    rules.size_min = b.constant(0x3C23CEA7, 0x3C23CEA6);     // 0.01
    rules.size_max = b.constant(0x3CF5BE5E, 0x3CF5BE5D);     // 0.03
    rules.density = F(500);
    rules.life_min = b.constant(0x3F199989, 0x3F199988);     // 0.6
    rules.life_max = b.constant(0x3FFFFFE7, 0x3FFFFFE6);     // 2
    rules.bounce_life = b.constant(0x3F199989, 0x3F199988);  // 0.6
    rules.lift_from = ee::bits(0x3DB850DF);                  // 0.09
    rules.lift_to = b.constant(0x3DE14728, 0x3DE14727);      // 0.11
    rules.lift_chance = b.constant(0x3F666656, 0x3F666655);  // 0.9
    rules.lift_gain = b.constant(0x3CCCCAB4, 0x3CCCCAB3);    // 0.025
    rules.min_speed = F(100);
    rules.count_per_depth = F(200);
    rules.count_min = 5;
    rules.count_max = 20;
    rules.deg_to_rad = kDegree(b);
    rules.kmh_sq = ee::bits(0x3D9E0652);  // 1 / 3.6 squared
    rules.rad_to_deg = b.constant(0x42652EE1, 0x42652EE0);
    rules.emit_height = kTwentieth(b);
    rules.car_plane = b.vexlin(Rule::spark_emission);
    return rules;
}

F particle_dt(const Behaviour& behaviour) {
    // The main game's particles step as on NTSC in every release.
    return step_seconds(behaviour.vexlin(Rule::leaf_maker) ? behaviour : Behaviour{});
}

// Chains the slots in index order. `issued` is left alone, so serials run on across a reset.
void Sparks::reset() {
    for (int i = 0; i < kSlots; ++i) {
        slots[i].next = static_cast<std::int16_t>(i + 1 < kSlots ? i + 1 : -1);
    }
    active_head = -1;
    free_head = 0;
    update_count = 0;
    leaf_flags = {};
}

// Moves the first free slot to the front of the active list, or returns -1 when none is left.
int Sparks::alloc() {
    const std::int16_t index = free_head;
    if (index < 0) {
        return -1;
    }
    free_head = slots[index].next;
    slots[index].next = active_head;
    active_head = index;
    return index;
}

// `prev` is the slot before this one in the active list, or negative for the head. That list must
// be joined up before `next` is reused for the free list.
void Sparks::remove(int index, int prev) {
    (prev < 0 ? active_head : slots[prev].next) = slots[index].next;
    slots[index].next = free_head;
    free_head = static_cast<std::int16_t>(index);
}

int Sparks::active() const {
    int count = 0;
    for (int i = active_head; i >= 0; i = slots[i].next) {
        ++count;
    }
    return count;
}

void Sparks::burst(const Vec3& pos, const Vec3& vel, const Vec3& normal, F plane_d, int count,
                   Vu0Random& random) {
    const F ground_speed = planar_length(vel.x, vel.z);
    // Once the pool is full the remaining sparks are dropped, and their six draws each are not
    // taken.
    for (int made = 0; made < count && free_head >= 0; ++made) {
        const int index = alloc();
        // The slot may have held a leaf before; a stale 1 would send it to leaf_step.
        leaf_flags[index] = 0;
        Spark& spark = slots[index];
        spark.vel = launch_velocity(rules, vel, ground_speed, random);
        spark.size = draw_between(random, rules.size_min, rules.size_max);
        spark.lifetime = draw_between(random, rules.life_min, rules.life_max);
        spark.life = spark.lifetime;
        spark.inv_mass = kOne / (((spark.size * spark.size) * spark.size) * rules.density);
        spark.pos = pos;
        spark.prev_pos = pos;
        spark.normal = normal;
        spark.plane_d = plane_d;
        const F speed = ee::sqrt(dot(spark.vel, spark.vel));
        // Launch speed in steps of 1/1024, capped to fit 16 bits: from 32 m/s up it is stored as
        // 32767. fly scales the lift by it.
        spark.speed_code = static_cast<std::int16_t>(std::min(ee::to_int(speed * F(1024)), 32767));
        spark.serial = ++issued;
    }
}

bool Sparks::step(Spark& spark, F dt, Vu0Random& random) const {
    spark.life -= dt;
    if (negative(spark.life)) {
        return false;
    }
    fly(spark, rules, dt, random);
    const F distance = dot(spark.pos, spark.normal) + spark.plane_d;
    if (negative(distance)) {
        bounce(spark, rules, distance);
    }
    return true;
}

void Sparks::update(F dt, Vu0Random& random) {
    ++update_count;
    int prev = -1;
    for (int i = active_head; i >= 0;) {
        // Read ahead, because remove overwrites `next` with the free list's link. `prev` stays put
        // after a removal, as the removed slot can't precede anything.
        const int next = slots[i].next;
        const bool alive =
            leaf_flags[i] == 1
                ? leaf_step(leaves[i], leaf_rules.shapes[leaves[i].shape], leaf_rules, dt)
                : step(slots[i], dt, random);
        if (alive) {
            prev = i;
        } else {
            remove(i, prev);
        }
        i = next;
    }
}

void Sparks::set_leaves(const Behaviour& behaviour) {
    leaves_on = behaviour.vexlin(Rule::leaf_maker);
    if (leaves_on) {
        leaf_rules = exact::leaf_rules(behaviour);
    }
}

void Sparks::leaf(const TyreEffect& effect, const Vec3& car_velocity, Vu0Random& random) {
    F speed;
    // The order of these tests shapes the random sequence: with leaves off nothing is drawn, but a
    // full pool still costs the draw in leaf_amount.
    if (leaves_on != 1 || !leaf_amount(effect, random, speed) || free_head < 0) {
        return;
    }
    const int index = alloc();
    leaf_flags[index] = 1;
    leaf_serials[index] = ++issued;
    leaf_throw(effect, car_velocity, speed, leaf_rules, random, leaves[index]);
}

}  // namespace trov::sim::exact
