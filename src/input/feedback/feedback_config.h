#pragma once

#include <string>

namespace trov {

struct IniDocument;

/// The player's force-feedback settings: the section "ffb".
struct ForceFeedbackConfig {
    bool enabled = true;
    /// Adaptive and rumbling triggers.
    bool triggers = true;
    bool wheel = true;
    /// Reverses the wheel's steering force.
    bool invert = false;
    /// Scales every wheel force, 0..2. The other amounts are 0..1.
    float strength = 1.0f;
    float spring = 0.6f;
    float trigger_force = 0.6f;
    float throttle_buzz = 0.5f;
    float steering = 1.0f;
    /// How much understeer lightens the wheel.
    float understeer = 0.5f;
    /// "auto", "modern", or "zv3" for the game's own force and a fixed spring.
    std::string wheel_mode = "auto";

    static ForceFeedbackConfig load(const IniDocument& doc);
    void save(IniDocument& doc) const;

    bool operator==(const ForceFeedbackConfig&) const = default;
};

/// What one player's car feels like this frame. Amounts are 0..1 unless noted.
struct ForceFeedbackState {
    float speed_kmh = 0.0f;
    float brake = 0.0f;
    /// Vibration of locking wheels.
    float brake_buzz = 0.0f;
    /// The game's own steering force, -1..1.
    float steer_force = 0.0f;
    float impact = 0.0f;
    /// Vibration of spinning wheels.
    float throttle_feel = 0.0f;
    /// How far the front tyres have let go.
    float understeer = 0.0f;
    /// How much of the centring spring is lost.
    float spring_cut = 0.0f;
    /// The race's own options for this player.
    bool triggers_on = true;
    bool wheel_on = true;
};

}  // namespace trov
