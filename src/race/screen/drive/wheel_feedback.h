#pragma once

#include <array>
#include <optional>

#include "input/feedback/feedback_config.h"

namespace trov {
class InputManager;
namespace sim {
struct ControlInputs;
struct VehicleState;
struct VehicleTelemetry;
}  // namespace sim
}  // namespace trov

namespace trov::race_screen {

class Run;
struct RaceOptions;

/// What the players' racing wheels and triggers feel of their cars: between two frames it keeps
/// each player's largest wall and car impulses, and once a frame it hands each player's pad the
/// force-feedback state of the car, unless that player's options turn both vibration and force
/// feedback off. The race screen owns one; main thread only.
class WheelFeedback {
public:
    /// One player's car as a frame ends.
    struct Seat {
        const sim::VehicleState* state = nullptr;
        const sim::VehicleTelemetry* telemetry = nullptr;
        const sim::ControlInputs* inputs = nullptr;
        bool finished = false;
        bool vibration = true;
        bool force_feedback = true;
    };

    /// After a tick: each player's largest impulses rise to those of the tick (player two's are
    /// 0 without a second car).
    void after_tick(float wall, float car, float second_wall, float second_car);
    /// Once a driven frame. `held` (a replay, a demonstration or a preview, or an online race
    /// while the window is away) hands nothing on. The impulses start again from 0.
    void frame(InputManager& input, const Seat& player, const Seat* second, bool held);

    /// Player one's car, or player two's; none without a second car.
    static Seat player_seat(const Run& run, const RaceOptions& options);
    static std::optional<Seat> second_seat(const Run& run, const RaceOptions& options);

private:
    struct Impulses {
        float wall = 0;
        float car = 0;
    };

    static ForceFeedbackState feel(const Seat& seat, const Impulses& impulses);

    std::array<Impulses, 2> impulses_{};
};

}  // namespace trov::race_screen
