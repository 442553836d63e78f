/*
 * Finds what lies under each wheel and counts the wheels on marked and on soft ground.
 * ground_contact needs current hub offsets: it places the hubs in the course's axes, queries all
 * four together, copies the hits into the wheels and returns the counts, from which course_out
 * judges the car. The tyre effect requests later read the same wheel and ground records.
 */
#include "sim/car/chassis/ground_contact.h"

#include <cstdint>

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/course/course_ground.h"

namespace trov::sim::exact {
namespace {

constexpr int kSquaredWave = 1;
constexpr int kLevelCounted = 1;
constexpr int kLevelAtOnce = 2;

// Reads w.surface and w.speed_ramp, so touch_ground has to store the new surface before it calls
// this.
F bump_under(const Wheel& w, const Ground& g, const SurfaceBumps& bumps) {
    const int k = surface_slot(w.surface);
    if (is_zero(bumps.amplitude[k])) {
        return kZero;
    }
    F wave = bump_wave(bumps.wave_kind[k], g.x, g.z, bumps.frequency[k]);
    if (bumps.speed_scaled[k]) {
        wave *= w.speed_ramp;
    }
    return wave * bumps.amplitude[k];
}

void touch_ground(Wheel& w, const Ground& g, const SurfaceBumps& bumps) {
    // A miss leaves the wheel's last height, surface and flags standing and only flattens the
    // bump.
    if (g.miss) {
        w.bump = kZero;
        return;
    }
    w.ground0 = g.height;
    w.ground = g.height;
    w.surface = static_cast<std::uint8_t>(surface_index(g));
    w.x25 = g.x32;
    w.surface_flags = g.flags;
    w.bump = bump_under(w, g, bumps);
}

}  // namespace

bool soft_material(const Ground& ground, const SurfaceBumps& bumps) {
    return bumps.soft[surface_slot(ground.material)] != 0;
}

F bump_wave(int kind, F x, F z, F frequency) {
    const F wave = ee::sin(frequency * x) + ee::cos(frequency * z);
    // Squaring loses the sign, so it is put back: -1.5 becomes -2.25. The plain wave stays within
    // 2 of zero, the squared one within 4.
    return kind == kSquaredWave ? negated_if(negative(wave), wave * wave) : wave;
}

GroundCounts ground_contact(Car& car, const CourseGround& ground, const SurfaceBumps& bumps,
                            bool mark_pit) {
    for (int i = 0; i < kWheels; ++i) {
        const Vec3& hub = car.w[i].hub;
        car.g[i].x = car.pos.x + hub.x;
        car.g[i].h = car.pos.z + hub.z;
        car.g[i].z = -(car.pos.y + hub.y);
    }
    ground.query(car.g, car.behaviour);
    for (int i = 0; i < kWheels; ++i) {
        touch_ground(car.w[i], car.g[i], bumps);
    }

    const GroundCounts counts = ground_counts(car, bumps);
    car.road_seg = car.g[0].seg;
    // Cleared on each call, so with mark_pit false the flag ends up off whatever the wheels touch.
    car.x535 &= ~kCarInPitLane;
    if (mark_pit && counts.marked_wheels > 0) {
        car.x535 |= kCarInPitLane;
    }
    return counts;
}

GroundCounts ground_counts(const Car& car, const SurfaceBumps& bumps) {
    constexpr std::uint8_t kPitLaneMark = 0x01;
    GroundCounts counts;
    for (const Ground& g : car.g) {
        // A wheel that missed adds to neither count, so one miss keeps both below the four that
        // course_out asks for.
        if (!g.miss) {
            counts.marked_wheels += g.flags & kPitLaneMark;
            counts.soft_wheels += soft_material(g, bumps);
        }
    }
    return counts;
}

bool in_pit_stretch(const CourseOut& rule, F distance) {
    if (rule.has_stretch != 1) {
        return false;
    }
    // A stretch across the start line is stored with its end beyond the lap's length.
    if (distance < rule.lap_length * kHalf) {
        distance += rule.lap_length;
    }
    // Both ends lie outside. On a lap of 5000 with a stretch from 4800 to 5200, a distance of 100
    // has become 5100 and is inside, as is 4900.
    return rule.stretch_start < distance && distance < rule.stretch_end;
}

void course_out(Car& car, const CourseOut& rule, const GroundCounts& counts) {
    if (rule.active != 1 || car.course_out != 0 || car.control != kControlPad) {
        return;
    }
    std::int32_t level = 0;
    if (counts.marked_wheels == kWheels && in_pit_stretch(rule, car.f3e4)) {
        level = std::max(rule.stretch_level, 0);
    }
    // The two levels do not add up: the higher one wins, and a negative stretch_level counts as
    // zero.
    if (counts.soft_wheels == kWheels) {
        level = std::max(level, rule.soft_level);
    }

    if (level == kLevelCounted) {
        ++car.off_count;
    } else {
        car.off_count = level == kLevelAtOnce ? 255 : 0;
    }
    if (car.off_count != 0) {
        car.course_out = kCarLeftCourse;
    }
}

namespace {

/// The plane of a tyre's effect, a twentieth of a metre above the ground's.
F effect_plane(const Ground& g, F twentieth) {
    // Raising a plane takes its normal's upward part times the rise off the constant: on level
    // ground, with normal.y at 1, plane_d falls by 0.05.
    return g.plane_d - g.normal.y * twentieth;
}

}  // namespace

TyreEffect tyre_effect_request(const Car& car, int wheel) {
    const Wheel& w = car.w[wheel];
    const Ground& g = car.g[wheel];
    return {
        .wheel = static_cast<std::uint32_t>(wheel),
        .surface = w.surface,
        .x = car.pos.x + w.hub.x,
        .height = w.ground0,
        .z = -(car.pos.y + w.hub.y),
        .heading = car.heading + w.steer,
        .attr_a = g.attr_a,
        .normal = g.normal,
        .plane_d = effect_plane(g, kTwentieth(car.behaviour)),
        .smoke_emit = w.smoke_emit,
        .slip_ratio = w.slip_ratio,
        .hub_vx = w.hub_vx,
        .rim_speed = w.rim_speed,
        .flags = g.flags,
    };
}

PerWheel<TyreEffect> tyre_effect_requests(const Car& car) {
    PerWheel<TyreEffect> effects;
    for (int i = 0; i < kWheels; ++i) {
        effects[i] = tyre_effect_request(car, i);
    }
    return effects;
}

// Builds the request afresh at each call, so it shows the car as it stands then, and the car must
// outlive this object.
TyreEffect TyreEffectRequests::operator[](int wheel) const {
    return tyre_effect_request(*car_, wheel);
}

}  // namespace trov::sim::exact
