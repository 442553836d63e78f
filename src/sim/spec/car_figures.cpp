// What follows from a finished spec sheet.

#include <algorithm>
#include <cmath>
#include <span>

#include "core/maths/numeric.h"
#include "data/database/parts.h"
#include "sim/spec/car_spec.h"

namespace trov::sim {
namespace {

constexpr float kPowerSampleRpm = 50;

// In metres per second, as the caller's speeds are km/h divided by 3.6: 5.555556 is 20 km/h.
constexpr float kRollingSpeeds[] = {0,         1.1111112f, 5.555556f, 16.11111f,
                                    32.22222f, 55.555557f, 85.55556f, 111.111115f};
constexpr float kRollingValues[] = {0, 0, 0.01f, 0.015f, 0.032f, 0.072f, 0.144f, 0.255f};

// Linear between neighbouring points and flat beyond both ends. `xs` must ascend. Halfway between
// 5.555556 and 16.11111, the rolling table gives 0.0125.
float interpolate(std::span<const float> xs, std::span<const float> ys, float x) {
    const std::size_t count = std::min(xs.size(), ys.size());
    if (count == 0) {
        return 0;
    }
    if (count == 1 || x <= xs[0]) {
        return ys[0];
    }
    if (x >= xs[count - 1]) {
        return ys[count - 1];
    }
    std::size_t i = 1;
    while (i + 1 < count && x > xs[i]) {
        ++i;
    }
    const float span = xs[i] - xs[i - 1];
    return std::fma(ys[i] - ys[i - 1], span > 0 ? (x - xs[i - 1]) / span : 1.0f, ys[i - 1]);
}

float driven_radius(const CarSpec& spec) {
    float radius = spec.tire_radius_r;
    if (spec.drive_type == data::kDriveFF) {
        radius = spec.tire_radius_f;
    } else if (spec.drive_type == data::kDrive4WD) {
        radius = (spec.tire_radius_f + spec.tire_radius_r) / 2;
    }
    // The floor keeps later divisions by the radius away from zero.
    return std::max(radius, 0.05f);
}

float resistance(const CarSpec& spec, float speed) {
    const float rolling = interpolate(kRollingSpeeds, kRollingValues, speed) * 0.1f;
    // Downforce grows with the square of the speed and adds to the weight that the tyres carry, so
    // it raises rolling resistance as well.
    const float load =
        std::fma((spec.downforce_f + spec.downforce_r) * speed, speed, spec.mass * 9.8f);
    return std::fma(rolling, load, speed * (spec.drag * speed));
}

}  // namespace

float CarSpec::torque_at(float rpm) const {
    return interpolate(curve_rpm, curve_torque, rpm);
}

float CarSpec::peak_torque() const {
    float peak = 0;
    for (const float torque : curve_torque) {
        peak = std::max(peak, torque);
    }
    return peak;
}

float CarSpec::peak_power_rpm() const {
    float best = 0;
    float result = redline_rpm;
    // Sampled upwards from idle, so on a tie the lowest rpm wins. If no sample gives positive
    // power, the redline is returned.
    for (float rpm = idle_rpm; rpm <= redline_rpm; rpm += kPowerSampleRpm) {
        if (const float power = rpm * torque_at(rpm); power > best) {
            best = power;
            result = rpm;
        }
    }
    return result;
}

float CarSpec::peak_power_kw() const {
    const float rpm = peak_power_rpm();
    // kOneRpm turns rpm into radians per second, so the product is in watts before the last
    // factor.
    return ((rpm * torque_at(rpm)) * kOneRpm) * 0.001f;
}

float showroom_top_speed(const CarSpec& spec) {
    if (spec.ratios.empty() || spec.curve_rpm.empty()) {
        return 0;
    }
    const float radius = driven_radius(spec);
    // Road speed in m/s with the last gear at the redline. At 7000 rpm, an overall ratio of 3.2
    // and a radius of 0.32 give about 73.3 m/s.
    const float geared_limit =
        (spec.redline_rpm * kOneRpm) / ((spec.ratios.back() * spec.final_drive) / radius);
    const std::int64_t limit_kmh = saturate_cast(geared_limit * 3.6f);
    const float shift_rpm = spec.shift_rpm > 0 ? spec.shift_rpm : spec.redline_rpm - 500;

    float top_speed = geared_limit;
    std::size_t gear = 0;
    // The step grows with the limit to keep the loop near 500 rounds at most: 1 km/h for a limit
    // of 250, 2 for 600.
    for (std::int64_t kmh = 0; kmh < limit_kmh; kmh += limit_kmh / 500 + 1) {
        const float speed = static_cast<float>(kmh) / 3.6f;
        const float leverage = (spec.ratios[gear] * spec.final_drive) / radius;
        const float engine_speed = speed * leverage;
        // The search goes on after a failure, since a higher gear may pull again. The last speed
        // at which drive beats resistance is the result.
        if (resistance(spec, speed) < spec.torque_at(engine_speed / kOneRpm) * leverage) {
            top_speed = speed;
        }
        // At most one shift per step, and it counts from the next speed on.
        if (gear + 1 < spec.ratios.size() &&
            shift_rpm < std::trunc(engine_speed * 60 / 6.2831855f)) {
            ++gear;
        }
    }
    return top_speed;
}

}  // namespace trov::sim
