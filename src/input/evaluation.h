#pragma once

#include <vector>

#include "input/source_reader.h"

// Turns bindings and what their sources read into pad states and actions.

namespace trov {

struct EvaluationMode {
    /// Races want lighter trigger thresholds and the player's own steering dead zone.
    bool race = false;
    float steering_deadzone = 0.0f;
};

/// `ramps` carries the ramped values from one frame to the next.
PadState evaluate_profile(const SourceReader& reader, const Profile& profile,
                          std::vector<float>& ramps, double dt, EvaluationMode mode);

/// Updates the player's held and pressed actions. `reader` reads for the same player.
void evaluate_actions(InputPlayer& player, const SourceReader& reader);

/// A response curve that keeps 0 and full lock; above 1 it is finer around the centre.
float curved_steering(float x, float power);

/// Whether the profile can confirm and move through a menu with the devices at hand.
bool menus_drivable(const Profile& profile, bool gamepad, bool joystick, bool keyboard);

}  // namespace trov
