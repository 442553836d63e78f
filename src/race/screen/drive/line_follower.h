#pragma once

#include <cstdint>

#include "pad/control_inputs.h"

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race_screen {

/// What the line follower is asked to do.
struct LineDrive {
    float speed = 0;  ///< The target speed in km/h; what corners leave of it.
    /// Pod stops: 0 none, 1 at every chance, any other value on odd laps only.
    std::int32_t pod_stops = 0;
    bool automatic = true;
};

/// A developer's driver that follows the course's AI line at a target speed, slowing for corners
/// and, when asked, stopping in a pod race's zone. No pedal and no steering without a race or for
/// a car it does not have. Main thread.
sim::ControlInputs line_inputs(const sim::exact::ExactRace* race, int car, const LineDrive& drive);

}  // namespace trov::race_screen
