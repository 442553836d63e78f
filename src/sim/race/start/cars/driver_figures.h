#pragma once

#include "course/driver_sets.h"
#include "sim/car/car.h"
#include "sim/race/start/start_race.h"

namespace trov::sim::exact {

/// The bytes of a driver set. Plain numbers are percentages unless they say otherwise.
struct DriverFigures {
    std::uint8_t braking;
    std::uint8_t corner_speed;
    std::uint8_t speed_offset;  ///< km/h above 100
    std::uint8_t yaw_gain;      ///< units of 5 percent
    std::uint8_t sat_throttle, sat_brake;
    std::uint8_t look_speed;          ///< units of 2 km/h, from which the lookahead is longest
    std::uint8_t look_min, look_max;  ///< metres
    std::uint8_t a_gain, a_threshold;
    std::uint8_t tcs_lat_a;  ///< tenths
    std::uint8_t tcs_lat_b;
    std::uint8_t tcs_gain;  ///< tenths
    std::uint8_t front_weight, corner_bonus;
    std::uint8_t steer_rate;   ///< tens of degrees a second
    std::uint8_t bonus_ticks;  ///< tens
    std::uint8_t pit_speed;    ///< km/h; 0 is 80
    std::uint8_t aid_wheels;   ///< two bits each for the aids a, d, c and e
    std::uint8_t d_gain, c_gain, c_threshold, e_gain;
    std::uint8_t tcs_scale;        ///< 0 is 100
    std::uint8_t run_up_distance;  ///< tens of metres, for a time trial
    std::uint8_t run_up_speed;     ///< units of 5 km/h
    std::uint8_t unused[5];
};

/// The course's set for a drive class, or else the program's for this kind of course.
DriverFigures driver_set(const StartRace& race, int drive_class);

/// Sets the figures of a car's AI, and the aids that it drives with.
void apply_driver_set(Car& car, const DriverFigures& set);

}  // namespace trov::sim::exact
