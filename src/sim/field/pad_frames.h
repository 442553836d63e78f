#pragma once

#include "pad/control_inputs.h"
#include "pad/pad_state.h"
#include "sim/field/field_config.h"
#include "sim/program/pad_frame.h"

// The two ways from a player's controls to the frame that drives a car.

namespace trov::race {

sim::exact::PadFrame exact_inputs_frame(const sim::ControlInputs& inputs, bool reverse);

/// Through the game's own pad reader. Unless the player wants the original response, steering and
/// pedals then get the values that make the car follow them in proportion.
sim::exact::PadFrame pad_frame(const PadState& pad, const ExactHuman& human,
                               const sim::exact::ProgramData& program,
                               const sim::exact::PadConstants& constants);

}  // namespace trov::race
