#pragma once

#include "sim/race/flow/step/flow_step.h"

// What each race mode makes of the start, the lines and the passing of time.

namespace trov::sim::exact {

/// The modes in which a car runs alone, or with a ghost, and cars pass through each other.
constexpr bool is_solo(Conductor mode) {
    return mode == Conductor::time_trial || mode == Conductor::licence ||
           mode == Conductor::free_run || mode == Conductor::machine_test;
}

/// A car's `ghost` value at the start: the second car of a solo run is its ghost.
constexpr std::uint8_t ghost_of(Conductor mode, int car_index) {
    if (!is_solo(mode) || car_index != 1) {
        return 0;
    }
    return mode == Conductor::free_run ? 2 : 1;
}

inline bool pad_drives(const Car& car) {
    return car.driver_kind == kDriverOwn && car.control == kControlPad;
}

/// Before the cars are visited; it concerns only the first.
void race_mode_start(FlowStep& step);

/// Counts down to the moment at which the player takes over a car that started moving.
void rolling_start(FlowStep& step, Car& car);

void race_mode_first_crossing(FlowStep& step, int index, const Crossing& line);

/// `lap` is the number of the lap that the crossing completes.
void race_mode_lap(FlowStep& step, int index, int lap, const Crossing& line);

/// Returns whether the split line, reached `time` into the lap, has ended the run.
bool race_mode_split(FlowStep& step, int index, std::uint32_t time);

/// After the cars have been visited in a full step: the judges, and then the clock.
void race_mode_clock(FlowStep& step);

}  // namespace trov::sim::exact
