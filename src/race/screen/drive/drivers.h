#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "pad/control_inputs.h"
#include "pad/pad_state.h"
#include "race/controls/control_mapper.h"
#include "race/controls/rumble_model.h"
#include "race/screen/drive/wheel_feedback.h"

namespace trov::race {
class RaceField;
class RaceTrack;
class RaceVehicle;
}  // namespace trov::race

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race_screen {

struct DebugPreset;

/// The inputs of one tick and what the car is handed with them.
struct TickInputs {
    sim::ControlInputs inputs;
    bool reverse = false;
    const PadState* pad = nullptr;  ///< The pad that drives the car, when the mapper did.
    bool neutral = false;
};

/// A developer script's inputs at a moment: "key:value@seconds" items separated by ";", where the
/// last item of each key whose time has come holds. `reverse` takes the "rev" key.
sim::ControlInputs scripted_inputs(std::string_view script, double seconds, bool automatic,
                                   bool& reverse);

/// Who drives each player's car: the pad through its mapper, a script, or nobody. It also keeps the
/// pads' rumble, the racing wheels' force feedback and the per-tick trace file. Owned by the race
/// screen, which asks it for each tick's inputs; main thread only.
class Drivers {
public:
    Drivers();
    ~Drivers();

    /// For a new run.
    void reset();
    /// Player one's inputs for a tick of `t` seconds. `neutral` says that no one may drive. The
    /// preset's line follower drives on `race`'s line, when there is one.
    TickInputs player_inputs(const PadState& pad, const DebugPreset& preset, bool neutral, double t,
                             const sim::exact::ExactRace* race = nullptr);

    /// Player two's inputs for a tick; the pad drives the car only through its mapper.
    TickInputs second_inputs(const PadState& pad, const DebugPreset& preset, bool neutral,
                             const sim::exact::ExactRace* race = nullptr);

    /// Player one's rumble after a tick that stepped `car` with `inputs`.
    void step_player_rumble(const race::RaceVehicle& car, const race::RaceTrack& track,
                            const sim::ControlInputs& inputs, double t);
    /// Hands player two's pad and reverse to the field for a tick; what was chosen, which the
    /// recording rounds before the second car steps with it.
    TickInputs hand_second(race::RaceField& field, const PadState& pad, const DebugPreset& preset,
                           bool neutral);
    /// Player two's rumble after a tick that stepped the second car with `inputs`.
    void step_second_rumble(const race::RaceField& field, const race::RaceTrack& track,
                            const sim::ControlInputs& inputs, double t);
    /// What a pad's rumble feels under a car: kerbs under its wheels, the ground off the road.
    static race::RumbleModel::Events rumble_events(const race::RaceTrack& track,
                                                   const sim::VehicleState& state);

    /// The buttons of player `player`'s pad (0 or 1) that are newly down since the last call.
    std::uint16_t newly_pressed(int player, std::uint16_t buttons);

    /// One line of `TROV_RACE_TRACE` for the tick, when tracing.
    void trace(bool replay, std::uint32_t tick, int driver_kind, const race::RaceVehicle& car);

    /// Player one's pad mapper, whose gearbox the menus show and change.
    const race::ControlMapper& controls() const { return controls_; }
    /// Player one drives with the automatic gearbox, or not.
    void choose_gearbox(bool automatic) { controls_.automatic = automatic; }
    void toggle_gearbox() { controls_.automatic = !controls_.automatic; }
    /// Player two's gearbox, as the launch's request has it.
    void choose_second_gearbox(bool automatic) { second_controls_.automatic = automatic; }
    /// Player two's pad mapper, whose gearbox each run takes from the request.
    const race::ControlMapper& second_controls() const { return second_controls_; }

    /// Each player's rumble, which the screen's tick steps and its frame plays.
    const race::RumbleModel& rumble() const { return rumble_; }
    const race::RumbleModel& second_rumble() const { return second_rumble_; }
    /// After a tick, the players' racing wheels feel its wall and car impulses (player two's are
    /// 0 without a second car).
    void feel_tick_impulses(float wall, float car, float second_wall, float second_car) {
        wheel_feedback_.after_tick(wall, car, second_wall, second_car);
    }
    /// Once a driven frame, the wheels and triggers are handed what they feel of the cars; `held`
    /// hands nothing on.
    void play_wheel_feedback(InputManager& input, const WheelFeedback::Seat& player,
                             const WheelFeedback::Seat* second, bool held) {
        wheel_feedback_.frame(input, player, second, held);
    }
    /// The seconds that the preset's script has run.
    double script_clock() const { return script_clock_; }

private:
    race::ControlMapper controls_;
    race::ControlMapper second_controls_;
    race::RumbleModel rumble_;
    race::RumbleModel second_rumble_;
    WheelFeedback wheel_feedback_;
    double script_clock_ = 0;

    struct TraceFile;
    std::array<std::uint16_t, 2> buttons_before_{};  ///< Each pad's buttons at the last call.
    std::unique_ptr<TraceFile> trace_;
};

}  // namespace trov::race_screen
