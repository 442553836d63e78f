/*
 * Keeps the hardest knocks each player's car takes between two frames and hands them once a frame
 * to the input manager's force feedback, slot 0 for player one and slot 1 for player two.
 * after_tick() may run several times before a frame() and only raises the stored peaks; frame()
 * uses them and then clears them. Seats are built from the run and the options and point into the
 * run's data, so they are for immediate use.
 */
#include "race/screen/drive/wheel_feedback.h"

#include <algorithm>
#include <cmath>

#include "input/input_manager.h"
#include "race/controls/rumble_model.h"
#include "race/screen/launch/run.h"
#include "race/screen/world/race_options.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

// Only the size counts, not the direction: a stored 3 and an impulse of -5 leave 5.
void raise(float& largest, float impulse) {
    largest = std::max(largest, std::abs(impulse));
}

// feel() dereferences all three pointers unchecked, so a seat must pass here first. One of the two
// options is enough.
bool feels(const WheelFeedback::Seat& seat) {
    return seat.state && seat.telemetry && seat.inputs && !seat.finished &&
           (seat.vibration || seat.force_feedback);
}

}  // namespace

WheelFeedback::Seat WheelFeedback::player_seat(const Run& run, const RaceOptions& options) {
    const race::RaceVehicle* car = run.player_vehicle();
    return {car ? &car->state() : nullptr,
            car ? &car->telemetry() : nullptr,
            &run.tally().player_inputs(),
            run.finished(),
            options.vib1,
            options.force_feedback_1p};
}

std::optional<WheelFeedback::Seat> WheelFeedback::second_seat(const Run& run,
                                                              const RaceOptions& options) {
    if (!run.has_second()) {
        return std::nullopt;
    }
    return Seat{&run.field()->second().state(),
                run.field()->second().telemetry(),
                &run.tally().second_inputs(),
                run.second_finished(),
                options.vib2,
                options.force_feedback_2p};
}

void WheelFeedback::after_tick(float wall, float car, float second_wall, float second_car) {
    raise(impulses_[0].wall, wall);
    raise(impulses_[0].car, car);
    raise(impulses_[1].wall, second_wall);
    raise(impulses_[1].car, second_car);
}

ForceFeedbackState WheelFeedback::feel(const Seat& seat, const Impulses& impulses) {
    ForceFeedbackState state =
        race::feedback(*seat.state, *seat.telemetry, *seat.inputs, impulses.wall, impulses.car);
    state.triggers_on = seat.vibration;
    state.wheel_on = seat.force_feedback;
    return state;
}

void WheelFeedback::frame(InputManager& input, const Seat& player, const Seat* second, bool held) {
    if (!held && feels(player)) {
        input.feedback.set_force_feedback(0, feel(player, impulses_[0]));
    }
    if (!held && second && feels(*second)) {
        input.feedback.set_force_feedback(1, feel(*second, impulses_[1]));
    }
    // Cleared even when held or skipped, so that old knocks are not felt in the next driven frame.
    impulses_ = {};
}

}  // namespace trov::race_screen
