/*
 * Keeps the ghost and the solo recordings in step with the player at the lap line.
 * close_recorded_lap judges the lap just driven and returns the snapshot for the ghost's next one,
 * which begin_recorded_lap can take. Work for the recorders is only queued in
 * flow.recorder_events, in order, whereas the ghost car itself is put back at once.
 */
#include "sim/race/flow/step/ghost.h"

#include <tuple>

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

using Kind = RecorderEvent::Kind;

constexpr int kGhostCar = 1;

// The result refers to the newest entry. Finish with it before more is queued, as growth may move
// the entries.
RecorderEvent& queue(FlowStep& step, Kind kind, std::uint32_t value = 0) {
    return step.flow.recorder_events.emplace_back(recorder_event(kind, value));
}

/// The ghost crossed the line at another point of its tick than the player has now. The difference
/// becomes how far it is drawn behind; a ghost that would have to be ahead takes an extra step.
void ghost_restart(FlowStep& step, int lap, F fraction, const Snapshot& snapshot) {
    Car& ghost = step.cars[kGhostCar];
    restore_car(ghost, snapshot, step.flow.clock);
    if (step.hooks.restore_body) {
        step.hooks.restore_body(ghost.index, snapshot);
    }
    ghost.laps = static_cast<std::int16_t>(lap);

    // If the player crossed at 0.75 of the tick and the ghost at 0.25, the ghost is drawn 0.5
    // behind. The other way round the lag is -0.5, so the ghost steps once more and is again drawn
    // 0.5 behind.
    const F lag = fraction - snapshot.frac;
    RecorderEvent& restart = queue(step, Kind::restart_ghost, lap);
    restart.restart = 1;
    restart.extra = negative(lag);
    if (negative(lag) && step.hooks.extra_step) {
        step.hooks.extra_step();
    }
    ghost.flow = negative(lag) ? lag + kOne : lag;
}

void lap_start(FlowStep& step, const Crossing& line) {
    take_snapshot(step, 0, line, queue(step, Kind::begin_lap).snapshot);
}

}  // namespace

void take_snapshot(FlowStep& step, int index, const Crossing& line, Snapshot& snapshot) {
    snapshot.car = step.cars[index];
    if (step.hooks.save_body) {
        step.hooks.save_body(index, snapshot);
    }
    // Only a byte is kept, so the rest has to stay below 256.
    snapshot.rest = static_cast<std::uint8_t>(line.rest);
    snapshot.frac = line.fraction;
    snapshot.phase = (clock_per_tick(step.inputs.behaviour) + step.flow.clock) % kClockPerMs;
}

void restore_car(Car& car, const Snapshot& snapshot, std::uint32_t clock) {
    // The assignment replaces the whole car, so its identity in the race is set aside first.
    const auto identity = std::tuple(car.index, car.control, car.ghost);
    car = snapshot.car;
    std::tie(car.index, car.control, car.ghost) = identity;
    car.x530 = (clock + snapshot.rest) / kClockPerMs;
}

const Snapshot* loaded_ghost(const SoloView& solo) {
    return solo.ghost_loaded ? solo.ghost_snapshot : nullptr;
}

const Snapshot* close_recorded_lap(FlowStep& step, std::uint32_t time) {
    const SoloView& solo = step.inputs.solo;
    if (!step.player_drives()) {
        return loaded_ghost(solo);
    }
    queue(step, Kind::close_lap);
    if (!solo.may_record) {
        return loaded_ghost(solo);
    }
    queue(step, Kind::set_lap_time, time);
    // A tie does not count as better. With a best of 90000 and a loaded ghost of 88000, a lap of
    // 89000 becomes the best but leaves the ghost as it is.
    if (time >= solo.best_time) {
        return loaded_ghost(solo);
    }
    queue(step, Kind::keep_best, time);
    step.flow.record_flag = 1;
    if (solo.ghost_loaded && time >= solo.ghost_time) {
        return loaded_ghost(solo);
    }
    step.flow.ghost_beaten = 1;
    queue(step, Kind::best_as_ghost, time);
    return solo.ghost_allowed ? solo.lap_snapshot : loaded_ghost(solo);
}

void begin_recorded_lap(FlowStep& step, int lap, const Crossing& line, const Snapshot* ghost) {
    // The ghost is index 1, hence the field of two. It goes first so that its event is queued
    // ahead of begin_lap.
    if (ghost && !step.inputs.logger_run && step.cars.size() == 2) {
        ghost_restart(step, lap, line.fraction, *ghost);
    }
    if (step.player_drives()) {
        lap_start(step, line);
    }
}

}  // namespace trov::sim::exact
