#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/spec/car_settings.h"

namespace trov::sim {

inline constexpr float kOneRpm = 0.10471976f;  // rad/s

/// A turbine kit's boost curve: up to two stages, each a parabola that peaks at its knee.
struct TurboSpec {
    std::uint8_t boost_on = 0;
    float boost_cap = 1.0f;  ///< the largest torque multiplier
    std::uint8_t kit_fitted = 0;
    float peak_0 = 0, knee_0 = 0, rate_0 = 0;
    std::uint8_t stage1_on = 0;
    float peak_1 = 0, knee_1 = 0, rate_1 = 0;
};

/// A car's spec sheet in host floats, for screens and estimates; races never read it. Lengths are
/// in metres, engine speeds in rpm and torque in newton metres.
struct CarSpec {
    std::string label;
    std::string name;
    float mass = 1400;         ///< with driver and fuel
    std::uint32_t weight = 0;  ///< as the catalogue gives it
    float front_share = 0.55f;
    float wheelbase = 2.6f, length = 4.5f, width = 1.75f, height = 1.35f;
    float front_reach = 0, rear_reach = 0;  ///< from the car's reference point to its ends
    float power_ps = 0;
    float track_f = 1.5f, tire_radius_f = 0.32f, tire_width_f = 0.225f, ride_height_f = 0;
    float track_r = 1.5f, tire_radius_r = 0.32f, tire_width_r = 0.225f, ride_height_r = 0;
    std::vector<float> curve_rpm;  ///< strictly increasing
    std::vector<float> curve_torque;
    float idle_rpm = 900;
    float redline_rpm = 7000;
    float shift_rpm = 0;  ///< 0: none given
    TurboSpec turbo;
    std::uint8_t electric = 0;
    std::vector<float> ratios;
    float reverse_ratio = 3.3f;
    float final_drive = 4.0f;
    std::uint8_t drive_type = 0;
    float drag = 0;  ///< this and the downforces are newtons per (m/s)^2
    float downforce_f = 0, downforce_r = 0;

    /// Linear between the curve's points and flat beyond its ends.
    float torque_at(float rpm) const;
    float peak_torque() const;
    float peak_power_rpm() const;
    float peak_power_kw() const;
};

/// The sheet of a car, a variant or an arcade car with its stock setup. On failure these return
/// none and replace `*error`, if given.
std::optional<CarSpec> build_car_spec(const data::CarDatabase& db, const std::string& label,
                                      std::string* error = nullptr);
std::optional<CarSpec> build_car_spec(const data::CarDatabase& db, const std::string& car_label,
                                      const data::PartIds& parts, std::string* error = nullptr);
std::optional<CarSpec> build_car_spec(const data::CarDatabase& db, const std::string& car_label,
                                      const data::PartIds& parts, const CarSettings& settings,
                                      std::string* error = nullptr);

/// Completes the ratios of a gearbox, in which a value not above 0 is unknown, in geometric steps.
std::vector<float> fill_ratios(std::vector<float> ratios, int gears);

/// The speed in m/s at which drag and rolling resistance catch up with the engine.
float showroom_top_speed(const CarSpec& spec);

}  // namespace trov::sim
