#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sim/car/car.h"
#include "sim/record/particles/leaves.h"

namespace trov::sim::exact {

class CourseQuery;

/// A point of a car's underside that throws sparks when it touches the road; in the car's frame.
using SparkPoint = Vec3;

/// One slot of the pool. The race hash reads its bytes up to `lifetime`.
struct Spark {
    std::int16_t next = -1;
    std::int16_t speed_code = 0;  ///< Launch speed times 1024.
    Vec3 pos, vel;
    ee::F inv_mass, size;
    Vec3 normal;  ///< The spark bounces on this plane.
    ee::F plane_d;
    ee::F life, lifetime;
    Vec3 prev_pos;
    std::int32_t serial = 0;
};
static_assert(sizeof(Spark) == 76);

struct SparkRules {
    ee::F air_drag, gravity, rebound;
    ee::F spread_deg;
    ee::F speed_min, speed_max;  ///< Shares of the car's speed.
    ee::F rise_spread;
    ee::F size_min, size_max, density;
    ee::F life_min, life_max, bounce_life;
    ee::F lift_from, lift_to;  ///< The age at which the car's wake may lift a spark.
    ee::F lift_chance, lift_gain;
    ee::F min_speed;  ///< km/h
    ee::F count_per_depth;
    std::int32_t count_min = 0, count_max = 0;
    ee::F deg_to_rad, kmh_sq, rad_to_deg;
    ee::F emit_height;
    bool car_plane = false;  ///< Sparks bounce on the plane under the wheels, not on the triangle.
};

SparkRules spark_rules(const Behaviour& behaviour);

/// The particles' time step.
ee::F particle_dt(const Behaviour& behaviour);

/// A race's pool of sparks and leaves, in the course's frame. It is hashed race state and draws
/// from the race's generator, so the number and order of its draws matter. A plain value, used only
/// by the thread that steps the race; it never allocates.
struct Sparks {
    static constexpr int kSlots = 128;

    std::array<Spark, kSlots> slots{};  ///< Each is on the active or on the free list.
    std::int16_t active_head = -1;
    std::int16_t free_head = 0;
    std::int32_t issued = 0;  ///< The serial of the newest particle.
    std::int32_t update_count = 0;
    std::uint8_t leaves_on = 0;
    std::array<std::uint8_t, kSlots> leaf_flags{};
    std::array<Leaf, kSlots> leaves{};
    std::array<std::int32_t, kSlots> leaf_serials{};
    LeafRules leaf_rules;
    SparkRules rules;

    /// Frees every slot. A new pool must be reset before use.
    void reset();

    /// Takes a free slot, or gives -1.
    int alloc();

    /// Frees an active slot. `prev` comes before it on the active list, or is -1.
    void remove(int index, int prev);

    int active() const;

    /// Sparks from each of a fast car's points that lies under a paved road.
    void emit(const Car& car, std::span<const SparkPoint> points, const CourseQuery& course,
              bool is_drawn, Vu0Random& random);

    /// Puts up `count` sparks, or as many as there are free slots, with six draws each.
    void burst(const Vec3& pos, const Vec3& vel, const Vec3& normal, ee::F plane_d, int count,
               Vu0Random& random);

    /// False when the spark has burnt out.
    bool step(Spark& spark, ee::F dt, Vu0Random& random) const;

    /// Steps every particle and frees the dead ones.
    void update(ee::F dt, Vu0Random& random);

    /// Only the Vexlin edition's programs have leaves.
    void set_leaves(const Behaviour& behaviour);

    /// Throws at most one leaf from a tyre.
    void leaf(const TyreEffect& effect, const Vec3& car_velocity, Vu0Random& random);
};

/// A car's velocity in the course's frame.
inline Vec3 course_velocity(const Car& car) {
    return {car.vel.x, car.vel.z, -car.vel.y};
}

}  // namespace trov::sim::exact
