/*
 * Picks what each mode does at five moments: the start of a full step, a car's first crossing of
 * the line, its later crossings, the split line and the clock. The crossings share car.x530, the
 * moment a lap is timed from: race_mode_lap subtracts it from the line's time, and moves it on
 * where the next lap is timed afresh. The lap handlers also read course_out, so it is cleared
 * after they have run. Times and records go out through lap_time, sector_time and new_record,
 * whose order matters because lap_time can lower record_lap.
 */
#include "sim/race/flow/step/race_modes.h"

#include "sim/car/arithmetic.h"
#include "sim/car/start/start_states.h"
#include "sim/race/flow/step/ghost.h"
#include "sim/race/flow/step/licence.h"
#include "sim/race/flow/step/logger.h"
#include "sim/race/flow/step/pod_race.h"
#include "sim/race/flow/step/timing.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

constexpr F kKmhPerMetreASecond = ee::bits(0x40666666);  // 3.6
constexpr F kMilesPerKilometre = ee::bits(0x3F1F136A);   // 0.62139
constexpr int kRunOnSeconds = 3;

void count_own_start_down(FlowStep& step, Car& car) {
    // Acts once, on the call that takes ai_hold from 1 to 0: a hold of 3 lets the car go on the
    // third call. A hold already at 0 does nothing, so the run is not announced again.
    if (car.ai_hold > 0 && --car.ai_hold == 0) {
        pit_exit(car, step.plan);
        step.emit(Kind::run_started, 0);
    }
}

void end_trial_off_course(FlowStep& step, Car& car) {
    // The & binds tighter than &&, so the mask is tested first, and either flag is enough. A
    // finished car is left alone, so its run is not ended a second time.
    if (car.course_out & (kCarTouched | kCarLeftCourse) && !step.inputs.unjudged && !car.finished) {
        if (car.index == 0) {
            step.emit(Kind::left_course, 0);
        }
        step.end_run(car, RunEnd::stop_straight);
    }
}

/// A race that the AI has driven for the player goes on a little past the finish.
void start_run_on(FlowStep& step, int index) {
    if (index == 0 && step.inputs.player_drive == kPlayerByAi) {
        // When steps is 60, this gives 181.
        step.flow.run_on = step.inputs.behaviour.steps * kRunOnSeconds + 1;
    }
}

void show_solo_lap(FlowStep& step, int index, int lap, std::uint32_t time) {
    // The difference must come before lap_time, which may write this very lap into record_lap.
    // Against a record of 90000, a lap of 89500 differs by -500; asked afterwards, it would be
    // compared with itself and give 0.
    if (!step.cars[index].course_out &&
        (step.player_drives() || step.follows(Rule::lap_difference) == Program::ntsc_j)) {
        show_difference(step, index, time, step.flow.record_lap);
    }
    lap_time(step, index, lap, time);
}

/// A ghost's recording holds one lap, and so does a logged one.
void hand_over_after_recording(FlowStep& step, Car& car) {
    if (car.ghost || step.inputs.keep_marks) {
        drive_on(car, step.plan);
    }
}

void begin_free_run(FlowStep& step, int index, const Crossing& line) {
    Car& car = step.cars[index];
    if (index == 0) {
        if (car.driver_kind != kDriverOwn) {
            pit_exit(car, step.plan);
            // Cancels what is left of the countdown. Otherwise count_own_start_down would reach 0
            // later and announce the run a second time.
            car.ai_hold = 0;
            step.emit(Kind::run_started, 0);
        }
        begin_recorded_lap(step, 0, line, loaded_ghost(step.inputs.solo));
    }
    hand_over_after_recording(step, car);
}

void free_run_lap(FlowStep& step, int index, int lap, std::uint32_t time, const Crossing& line) {
    show_solo_lap(step, index, lap, time);
    if (index == 0) {
        // The argument is evaluated first, so the finished recording is closed before the next one
        // begins, and what closing returns is handed to the new one.
        begin_recorded_lap(step, lap, line, close_recorded_lap(step, time));
    }
    hand_over_after_recording(step, step.cars[index]);
}

void time_trial_lap(FlowStep& step, int index, int lap, std::uint32_t time) {
    Car& car = step.cars[index];
    step.end_run(car, RunEnd::cool_down);
    if (!car.ghost) {
        start_run_on(step, index);
        step.emit_timed(Kind::finished, index);
        // Must precede show_solo_lap: once lap_time has lowered record_lap to this time the two
        // are equal, and where ties do not count the record would be missed.
        new_record(step, car.index, time);
    }
    show_solo_lap(step, index, lap, time);
}

void licence_lap(FlowStep& step, int index, int lap, std::uint32_t time) {
    const RaceFlowInputs& in = step.inputs;
    if (in.finish_kind == kFinishAfterLaps &&
        static_cast<std::uint32_t>(lap) == in.race_laps_to_run) {
        licence_end(step, index, time);
    } else {
        // Sectors are numbered from 0 through the whole run, as race_mode_sector does for a
        // licence. With 3 sectors a lap, the end of lap 2 is sector 2 * 3 - 1 = 5.
        const int sectors = sector_count(step.mode(), in.config_laps, *in.course);
        sector_time(step, index, lap, lap * sectors - 1, time);
    }
}

void practice_lap(FlowStep& step, int index, int lap, std::uint32_t time) {
    if (!step.cars[index].course_out) {
        show_difference(step, index, time, step.flow.record_lap);
        // Compared before lap_time can replace record_lap. A tie gives no notice.
        if (time < step.flow.record_lap) {
            step.emit_timed(Kind::notice, index, RaceEvent::kUnderRecord);
        }
    }
    lap_time(step, index, lap, time);
}

/// The first finish of a split-screen battle ends it for the other player too.
void hand_other_players_to_ai(FlowStep& step, const Car& winner) {
    for (Car& car : step.cars) {
        if (&car != &winner && car.control == kControlPad) {
            // Changed before the call to replan, so that the new plan is made for a car already
            // under the AI.
            car.control = kControlAi;
            step.plan.replan(car);
        }
    }
}

void race_lap(FlowStep& step, int index, int lap, std::uint32_t time, const Crossing& line) {
    const RaceFlowInputs& in = step.inputs;
    const bool split_screen = step.mode() == Conductor::battle_split;
    lap_time(step, index, lap, time);

    // A limit of 0 means that the number of laps does not end the race.
    const bool laps_done =
        in.race_laps_to_run != 0 && static_cast<std::uint32_t>(lap) == in.race_laps_to_run;
    // Once the car in first place has finished, another car ends at its next line, however many
    // laps it has done: in a race of 5, one that completes lap 4 then finishes with 4. The time
    // limit is not consulted in split screen.
    const bool flag_is_out =
        step.cars[step.order[0]].finished || (!split_screen && in.out_of_time(line.time));
    if (!laps_done && !flag_is_out) {
        return;
    }
    step.emit_timed(Kind::finished, index);
    step.end_run(step.cars[index], RunEnd::cool_down);
    if (split_screen) {
        hand_other_players_to_ai(step, step.cars[index]);
    } else {
        start_run_on(step, index);
    }
}

F in_speed_units(F speed, int units) {
    // A speed of 50 becomes 180 for units 0 and about 111.9 for units 1; other values leave it in
    // metres a second.
    switch (units) {
    case 0:
        return speed * kKmhPerMetreASecond;
    case 1:
        return speed * kKmhPerMetreASecond * kMilesPerKilometre;
    default:
        return speed;
    }
}

void report_top_speed(FlowStep& step, int index) {
    const Car& car = step.cars[index];
    if (car.ghost && step.follows(Rule::machine_test_top_speed) == Program::pal) {
        return;
    }
    if (!records_locked(car, step.inputs)) {
        // Kept as the raw bits of metres a second; the conversion to other units is made for the
        // event alone.
        step.flow.entry(index).top_speed = car.max_speed.bits;
    }
    step.emit_timed(Kind::top_speed, index);
    // This is the event emitted just above, so nothing may be emitted between the two lines.
    step.events.back().speed = in_speed_units(car.max_speed, step.inputs.speed_units);
}

bool end_machine_test(FlowStep& step, int index, std::uint32_t time) {
    Car& car = step.cars[index];
    // Done before the unjudged test, so the speed at the line counts towards the maximum even when
    // the run goes on.
    car.max_speed = ee::max(car.max_speed, car.speed_abs);
    if (step.inputs.unjudged) {
        return false;
    }
    step.end_run(car, RunEnd::cool_down);
    if (machine_test_line(step.inputs.config_laps) == kTopSpeedLine) {
        report_top_speed(step, index);
    } else {
        if (!car.ghost) {
            // Compared before lap_time, which can lower record_lap to this same time.
            new_record(step, index, time);
        }
        lap_time(step, index, car.laps, time);
    }
    if (index == 0) {
        step.emit_timed(Kind::finished, 0);
    }
    return true;
}

/// A run that is timed from a standing start opens its first mark as the countdown ends.
void start_logger_at_standstill(FlowStep& step) {
    const RaceFlowInputs& in = step.inputs;
    const bool timed_from_grid = step.mode() == Conductor::machine_test ||
                                 (step.mode() == Conductor::licence && !in.licence_at_line);
    // Testing for exactly 1, and not for any hold above 0, keeps the mark from being opened again
    // on each earlier tick.
    if (in.hold != 1 || !in.keep_marks || !timed_from_grid) {
        return;
    }
    for (int i = 0; i < std::ssize(step.cars); ++i) {
        if (pad_drives(step.cars[i])) {
            // No line has been crossed here, so a crossing with a fraction of one and defaults
            // elsewhere takes its place.
            logger_start(step, i, 0, {.fraction = kOne});
        }
    }
}

}  // namespace

void race_mode_start(FlowStep& step) {
    if (step.cars.empty()) {
        return;
    }
    switch (step.mode()) {
    case Conductor::single_player:
        rolling_start(step, step.cars[0]);
        break;
    case Conductor::time_trial:
        end_trial_off_course(step, step.cars[0]);
        break;
    case Conductor::free_run:
        count_own_start_down(step, step.cars[0]);
        break;
    default:
        break;
    }
}

void rolling_start(FlowStep& step, Car& car) {
    if (step.inputs.start_type == kStartRolling) {
        count_own_start_down(step, car);
    }
}

void race_mode_first_crossing(FlowStep& step, int index, const Crossing& line) {
    Car& car = step.cars[index];
    switch (step.mode()) {
    case Conductor::time_trial:
        if (car.control == kControlPad) {
            pit_exit(car, step.plan);
            step.emit(Kind::run_started, index);
        }
        break;
    case Conductor::licence:
    case Conductor::licence_pace_car:
        // Returning leaves x530 as it was, so the run is not timed afresh from this line.
        if (!step.inputs.licence_at_line) {
            return;
        }
        pit_exit(car, step.plan);
        if (index == 0) {
            step.emit(Kind::run_started, 0);
        }
        break;
    case Conductor::free_run:
        begin_free_run(step, index, line);
        break;
    case Conductor::free_practice:
        if (index == 0) {
            step.emit_timed(Kind::notice, 0, RaceEvent::kRunBegins);
        }
        break;
    default:
        return;  // The first lap is timed from the start signal.
    }
    car.x530 = line.time;
}

void race_mode_lap(FlowStep& step, int index, int lap, const Crossing& line) {
    Car& car = step.cars[index];
    const std::uint32_t time = line.time - car.x530;
    switch (step.mode()) {
    case Conductor::time_trial:
        if (!step.inputs.unjudged) {
            time_trial_lap(step, index, lap, time);
            car.x530 = line.time;
        }
        return;
    case Conductor::licence:
    case Conductor::licence_pace_car:
        // Returns without moving x530 or clearing course_out, because a licence run is timed as a
        // whole: the time given for lap 2 includes lap 1.
        licence_lap(step, index, lap, time);
        return;
    case Conductor::free_run:
        free_run_lap(step, index, lap, time, line);
        break;
    case Conductor::free_practice:
        practice_lap(step, index, lap, time);
        break;
    case Conductor::single_player:
    case Conductor::battle_split:
    case Conductor::battle_ilink:
        // A lost lap moves neither x530 nor course_out, so its time runs on into the next. Timed
        // from 10000, with the line at 100000 refused, a crossing at 190000 gives a lap of 180000.
        if (!pod_line(step, index)) {
            return;
        }
        race_lap(step, index, lap, time, line);
        break;
    default:
        return;
    }
    clear_course_out(car);
    car.x530 = line.time;
}

bool race_mode_split(FlowStep& step, int index, std::uint32_t time) {
    if (step.mode() == Conductor::machine_test) {
        return end_machine_test(step, index, time);
    }
    // Outside a machine test, the split line ends a run just for a licence that is set to finish
    // there; otherwise false lets the car go on.
    if (!is_licence(step.mode()) || step.inputs.finish_kind != kFinishAtSplit) {
        return false;
    }
    licence_end(step, index, time);
    return true;
}

void race_mode_clock(FlowStep& step) {
    if (is_licence(step.mode())) {
        judge_licence(step);
    }
    if (step.mode() == Conductor::single_player || step.mode() == Conductor::battle_split) {
        judge_pod_stops(step);
    }
    start_logger_at_standstill(step);
    race_clock(step.flow, step.inputs);
}

}  // namespace trov::sim::exact
