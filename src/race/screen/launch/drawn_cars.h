#pragma once

#include "sim/view/vehicle_state.h"

namespace trov::race_screen {

/// Where the players' cars are drawn this frame, and where each stood before the last tick. A
/// frame draws a car between the two; a film, a photo, the camera editor or a run behind the menus
/// may show it elsewhere for a while. Owned by the run; main thread only.
class DrawnCars {
public:
    const sim::VehicleState& player() const { return player_; }
    const sim::VehicleState& previous() const { return previous_; }
    const sim::VehicleState& second() const { return second_; }
    const sim::VehicleState& second_previous() const { return second_previous_; }

    /// A tick begins: the car's state before it steps.
    void keep_previous(const sim::VehicleState& state) { previous_ = state; }
    void keep_second_previous(const sim::VehicleState& state) { second_previous_ = state; }
    /// The car stands at `state`: drawn there, and stepped from there.
    void stand(const sim::VehicleState& state);
    void stand_second(const sim::VehicleState& state);
    /// The car is drawn at `state`, which need not be where the race has it.
    void show(const sim::VehicleState& state) { player_ = state; }
    void show_second(const sim::VehicleState& state) { second_ = state; }
    /// The car is drawn `fraction` of the way from its previous state to `now`.
    void place_between(const sim::VehicleState& now, float fraction);
    /// Player two's car, likewise.
    void place_second_between(const sim::VehicleState& now, float fraction);

    /// Photo mode, a film's samples and the camera editor are lent the player's car for a frame:
    /// they move it to the moment they draw and put it back as it was handed.
    sim::VehicleState& lend_player() { return player_; }
    sim::VehicleState& lend_previous() { return previous_; }

private:
    sim::VehicleState player_;
    sim::VehicleState previous_;
    sim::VehicleState second_;
    sim::VehicleState second_previous_;
};

}  // namespace trov::race_screen
