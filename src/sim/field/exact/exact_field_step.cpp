/*
 * Runs one tick of the race: gather the controls, pass them through the tape, step the race, then
 * bring the views and news up to date. Everything after the race step depends on its having
 * succeeded.
 */
#include <algorithm>

#include "core/log/log.h"
#include "sim/field/exact/exact_field.h"
#include "sim/field/pad_frames.h"

namespace trov::race {

using namespace sim::exact;

void ExactField::step(const PlayerControls& first) {
    step_log_.begin_step();
    read_controls(first);
    cars.keep_previous_states();
    if (stopped_) {
        return;
    }
    // In a replay this overwrites the frames with the recorded ones, so it must come before the
    // race reads them.
    tape.pass(frames);
    // The news compares the cars before and after, so it has to look before the race moves.
    news.before_step(*cars.race);
    remotes.before_step();
    feed_logger();
    if (!advance_race()) {
        return;
    }
    tape.check_end();
    step_log_.end_step(*cars.race);
    cars.refresh();
    remotes.after_step(race_time());
    news.after_step(cars);
}

PadFrame ExactField::frame_of(const PlayerControls& controls, const ExactHuman& human) const {
    return controls.pad ? pad_frame(*controls.pad, human, *plan.program, pad_constants_)
                        : exact_inputs_frame(controls.inputs, controls.reverse);
}

void ExactField::read_controls(const PlayerControls& first) {
    // Cars without a human at the controls get a default frame, not one left over from the last
    // step.
    std::ranges::fill(frames, PadFrame());
    if (!tape.playing()) {
        frames[0] = frame_of(first, options.player);
        if (first.pad && !stopped_) {
            follow_transmission_choice(first.inputs.automatic);
        }
        if (second_.present()) {
            frames[1] = frame_of(second_.controls, options.second);
        }
    }
    second_.controls.spend();
}

void ExactField::follow_transmission_choice(bool automatic) {
    const Car& car = cars.race->cars.front();
    const std::uint8_t chosen = automatic ? kStyleAutomatic : kStyleManual;
    // A change goes on the tape only when the choice really differs, not at every step, and only
    // for a car under pad control with one of the styles up to `kStyleManual`.
    if (car.control == kControlPad && car.pedal_style <= kStyleManual &&
        car.pedal_style != chosen) {
        tape.change({.kind = RaceChange::Kind::pedal_style, .a = chosen});
    }
}

void ExactField::feed_logger() {
    for (int entry = 0; cars.race->flow_inputs.keep_marks && entry < cars.count(); ++entry) {
        cars.race->set_logger_input(entry, tape.frames(), false);
    }
}

bool ExactField::advance_race() {
    try {
        cars.race->step(frames);
        // Set only after a step succeeds, so until then `race_time` keeps giving the full
        // countdown.
        started_ = true;
    } catch (const std::exception& failure) {
        log_message(LogLevel::error, "Race (exact): the race step stopped: %s", failure.what());
        stopped_ = true;
    }
    return !stopped_;
}

}  // namespace trov::race
