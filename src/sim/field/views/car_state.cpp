/*
 * Reads one simulated car into the vehicle state that the views use, turning its floats into host
 * floats and vectors such as the velocity into the host's axes. The body's axes are worked out
 * first, because both the orientation and the position rest on them; the wheels, engine and driver
 * values follow. Forward is minus z in the result, and steering has the opposite sign to the
 * simulation's. The setup must belong to the same car, since its centre of gravity is taken off
 * the position.
 */
#include <cmath>

#include "sim/car/special/look.h"
#include "sim/field/views/car_views.h"

namespace trov::race {
namespace {

using ee::to_host;
using sim::exact::Car;

// 60 / (2 * pi), from radians per second to turns per minute: 100 rad/s is about 955 rpm.
constexpr float kRpmPerRadian = 9.549296f;
constexpr float kKmhPerMs = 3.6f;

// The simulation's z is up and becomes the host's y, while its y becomes minus z: (1, 2, 3) turns
// into (1, 3, -2). This is a quarter turn about x and not a mirror image, so rotations keep their
// sense.
Vec3 host_vector(const sim::exact::Vec3& v) {
    return {to_host(v.x), to_host(v.z), -to_host(v.y)};
}

/// The body's axes in the world: the columns of its rotation.
struct BodyAxes {
    Vec3 x, y, z;
};

// The third axis points backwards, hence the minus on `fwd`. With x to the side and y up, this
// keeps the three a right-handed set, which the quaternion needs.
BodyAxes body_axes(const Car& car) {
    return {host_vector(car.lat), host_vector(car.up), -host_vector(car.fwd)};
}

/// w, x, y and z, by way of whichever is largest.
std::array<double, 4> raw_quaternion(const BodyAxes& axes) {
    const double m00 = axes.x.x, m01 = axes.y.x, m02 = axes.z.x;
    const double m10 = axes.x.y, m11 = axes.y.y, m12 = axes.z.y;
    const double m20 = axes.x.z, m21 = axes.y.z, m22 = axes.z.z;
    // A positive trace means that w is above one half and s above 2, so dividing by s loses no
    // accuracy. For an unturned car the trace is 3, s is 4 and w comes out as 1.
    if (const double trace = (m00 + m11) + m22; trace > 0) {
        const double s = 2 * std::sqrt(trace + 1);
        return {0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    }
    // Otherwise the largest diagonal element shows which of x, y and z is largest. A half turn
    // about x has the diagonal 1, -1, -1, so s is 4 and x is 1, where w would be 0 and useless as
    // a divisor.
    if (m00 > m11 && m00 > m22) {
        const double s = 2 * std::sqrt(((m00 + 1) - m11) - m22);
        return {(m21 - m12) / s, 0.25 * s, (m10 + m01) / s, (m02 + m20) / s};
    }
    if (m11 > m22) {
        const double s = 2 * std::sqrt(((m11 + 1) - m00) - m22);
        return {(m02 - m20) / s, (m10 + m01) / s, 0.25 * s, (m12 + m21) / s};
    }
    const double s = 2 * std::sqrt(((m22 + 1) - m00) - m11);
    return {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s};
}

Quat orientation_of(const BodyAxes& axes) {
    const auto [w, x, y, z] = raw_quaternion(axes);
    // The axes carry rounding errors, so the quaternion is scaled to unit length while still in
    // double and narrowed only afterwards.
    const double norm = std::sqrt(std::fma(z, z, std::fma(y, y, std::fma(w, w, x * x))));
    return {static_cast<float>(w / norm), static_cast<float>(x / norm),
            static_cast<float>(y / norm), static_cast<float>(z / norm)};
}

/// The car yaws about the world's vertical, but pitches and rolls about its own axes.
Vec3 angular_velocity(const Car& car) {
    const Vec3 yaw = {0, to_host(car.yaw_rate), 0};
    const Vec3 pitch = host_vector(car.lat) * to_host(car.pitch_rate);
    return (yaw + pitch) + host_vector(car.fwd) * to_host(car.roll_rate);
}

sim::WheelState wheel_state(const Car& car, int index) {
    const sim::exact::Wheel& w = car.w[index];
    const sim::exact::Ground& g = car.g[index];
    const float inv_radius = to_host(car.p.inv_tire_radius[sim::exact::axle_of(index)]);
    // `rate` is the rim speed over the tyre's radius: 30 at a radius of 0.3 gives 100.
    // `spin_delta` is the turn since the previous spin that the car stores. `surface` packs two
    // values into one, so flags 2 with material 5 give 517. Steer and suspension travel change
    // sign.
    return {.contact = {to_host(g.x), to_host(w.ground), to_host(g.z)},
            .steer = -to_host(w.steer),
            .spin = to_host(w.spin),
            .spin_delta = to_host(w.spin) - to_host(car.prev.spin[index]),
            .rate = to_host(w.rim_speed) * inv_radius,
            .susp = -to_host(w.susp),
            .slip_ratio = to_host(w.slip_ratio),
            .slip_dir = to_host(w.slip_dir),
            .load = to_host(w.load),
            .grounded = to_host(w.load) > 0,
            .surface = g.flags * 256u + g.material,
            .flap = to_host(w.flap),
            .camber = to_host(w.camber),
            .brake_heat = to_host(w.brake_heat)};
}

}  // namespace

void exact_state(const Car& car, const sim::VehicleSetup& setup, sim::VehicleState& out,
                 const sim::exact::MoodTables* moods) {
    const BodyAxes axes = body_axes(car);
    // The offset is in the body's axes and must be turned into the world before it is taken off.
    // For a level, unturned car with an offset of (0, 0.5, -0.1), the position lies 0.5 below the
    // centre of gravity and 0.1 further along z.
    const Vec3 cog = (axes.x * setup.cog.x + axes.y * setup.cog.y) + axes.z * setup.cog.z;
    out.position = host_vector(car.pos) - cog;
    out.orientation = orientation_of(axes);
    out.velocity = host_vector(car.vel);
    out.angular_velocity = angular_velocity(car);
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        out.wheels[wheel] = wheel_state(car, wheel);
    }
    out.rpm = to_host(car.omega) * kRpmPerRadian;
    // The simulation has a gear number of its own for reverse, which becomes -1 here; the others
    // pass unchanged.
    out.gear = car.gear == sim::exact::kReverseGear ? -1 : car.gear;
    out.throttle = to_host(car.throttle);
    out.speed_kmh = to_host(car.speedo) * kKmhPerMs;
    out.rev_limiter = car.rev_limiter != 0;
    out.steer = -to_host(car.steer_cmd);
    out.look = moods ? special_look(car, *moods) : sim::exact::SpecialLook();
}

}  // namespace trov::race
