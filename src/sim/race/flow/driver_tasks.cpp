/*
 * Gives a car its next AI task, mostly by pairing a value of `driver_kind` with a line requested
 * from the plan. When a run ends, `end_of_run_head` settles the manner of ending and whether the
 * car acts on it yet, and `end_of_run_drive` turns that manner into a task.
 */
#include "sim/race/flow/driver_tasks.h"

#include "sim/ai/driver_state.h"
#include "sim/car/start/start_states.h"
#include "sim/car/units.h"
#include "sim/course/ai_course.h"

namespace trov::sim::exact {
namespace {

// A range test, so it relies on no other task being numbered between pit entry and pit exit.
bool in_pits(const Car& car) {
    return car.driver_kind >= kDriverPitEntry && car.driver_kind <= kDriverPitExit;
}

bool take_task(Car& car, const AiPlan& plan, std::uint8_t task, int choice) {
    const bool immediate = choice == line::pit_lane || choice == line::stops;
    if (!plan.request_line(car, choice, immediate)) {
        return false;
    }
    car.driver_kind = task;
    return true;
}

}  // namespace

bool pit_exit(Car& car, const AiPlan& plan) {
    // Set before a line is requested, so it holds even when the result is false.
    car.ai.state = kAiDriving;
    if (car.control == kControlPad) {
        return take_task(car, plan, kDriverOwn, line::player);
    }
    // Only a car with a pit task is sent back to the racing line; any other changes task alone and
    // cannot fail.
    if (in_pits(car)) {
        return take_task(car, plan, kDriverOwn, line::racing);
    }
    car.driver_kind = kDriverOwn;
    return true;
}

bool pit_entry(Car& car, const AiPlan& plan) {
    if (!take_task(car, plan, kDriverPitEntry, line::pit_lane)) {
        return false;
    }
    car.x535 |= kCarWantsPit;
    return true;
}

bool pit_stop(Car& car, const AiPlan& plan) {
    return take_task(car, plan, kDriverPitStop, line::stops);
}

bool pit_leave(Car& car, const AiPlan& plan) {
    return take_task(car, plan, kDriverPitExit, line::pit_lane);
}

bool drive_on(Car& car, const AiPlan& plan) {
    // `pit_exit` puts a pad car on the player's line, so that car too needs the racing line here.
    if (in_pits(car) || (car.driver_kind == kDriverOwn && car.control == kControlPad)) {
        return take_task(car, plan, kDriverDriveOn, line::racing);
    }
    car.driver_kind = kDriverDriveOn;
    return true;
}

bool stop_on_line(Car& car, const AiPlan& plan) {
    return take_task(car, plan, kDriverStopOnLine, line::racing);
}

bool stop_lap(Car& car, const AiPlan& plan) {
    return take_task(car, plan, kDriverStopAfterLap, line::racing);
}

bool stop_straight(Car& car) {
    car.driver_kind = kDriverStopStraight;
    return true;
}

bool end_of_run_head(Car& car, RunEnd& how) {
    // Settled before the check on `finished`, so the caller gets a definite manner on every call.
    if (how == RunEnd::by_place) {
        how = car.x535 & kCarInPitLane ? RunEnd::stop_straight : RunEnd::drive_on;
    }
    // A car that finishes in the pits gets false the first time and true on the next call.
    if (car.finished) {
        return true;
    }
    car.finished = 1;
    return !in_pits(car);
}

void end_of_run_drive(Car& car, RunEnd how, const RaceConfig& config, std::uint8_t player_drive,
                      const AiPlan& plan) {
    if (car.control == kControlPad) {
        event_overrides(car, config, player_drive, car.p.drive_class);
    }
    switch (how) {
    case RunEnd::stop_on_line:
        stop_on_line(car, plan);
        break;
    case RunEnd::stop_straight:
        stop_straight(car);
        break;
    case RunEnd::cool_down:
        slow_down(car.ai, car.behaviour.follows(Rule::finish_run_on));
        [[fallthrough]];
    default:
        drive_on(car, plan);
        break;
    }
}

void end_of_run(Car& car, RunEnd how, const RaceConfig& config, std::uint8_t player_drive,
                const AiPlan& plan) {
    if (end_of_run_head(car, how)) {
        end_of_run_drive(car, how, config, player_drive, plan);
    }
}

// Scales the current speed, so a second call slows the car further.
void slow_down(Driver& driver, Program program) {
    const ee::F factor = kFourFifths(is_late(program));
    driver.speed_scale = driver.speed_scale * factor;
    // Under `is_vexlin` the throttle shrinks but stops at half; otherwise it becomes half
    // outright, even from a lower value.
    driver.throttle_scale =
        is_vexlin(program) ? ee::max(driver.throttle_scale * factor, ee::kHalf) : ee::kHalf;
}

}  // namespace trov::sim::exact
