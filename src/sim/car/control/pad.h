#pragma once

#include <cstdint>

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/program/pad_frame.h"

// From a pad's frame to the controls of a car that a person drives.

namespace trov::sim::exact {

/// Sets the clutch request. The style whose brake pedal is the clutch also loses its brake here.
void pad_clutch(Car& car, const PadFrame& frame, std::uint8_t pedal_style);

/// Steering, pedals, and the reverse, shift and clutch requests.
void pad_controls(Car& car, const PadConstants& constants, const PadFrame& frame,
                  std::uint8_t course_category);

/// What the display shows of the pad. It only ever clears `full_throttle`; the caller sets it
/// first.
void pad_hud(Car& car, const PadFrame& frame);

/// `pad_controls`, and then the pedals reach the engine and the brakes.
void pad_input(Car& car, const PadConstants& constants, const PadFrame& frame,
               std::uint8_t course_category);

/// The whole input phase of a car that only its pad drives.
void driver_input_pad(Car& car, const PadConstants& constants, const PadFrame& frame,
                      std::uint8_t course_category);

/// Whether the pad drives the car this tick.
bool on_pad_path(const Car& car);

/// Sets the four wheels' brakes; `set_brake_pedal` the pedal too.
void set_brake(Car& car, ee::F level);
void set_brake_pedal(Car& car, ee::F level);

}  // namespace trov::sim::exact
