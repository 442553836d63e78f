/*
 * Judges licence tests, from the watch on the course limits and the stop box to the grade.
 * judge_licence looks at the unfinished cars and sends them either to licence_out, which fails
 * them, or to judge_stop, which times the halt and goes on to licence_end. licence_end ends the
 * run before it decides whether the car is graded at all. Only a run that the player drives writes
 * the result into the flow.
 */
#include "sim/race/flow/step/licence.h"

#include <algorithm>

#include "course/road.h"
#include "sim/car/arithmetic.h"
#include "sim/race/flow/step/logger.h"
#include "sim/race/flow/step/timing.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// 1.5 km/h is about 0.4167 m/s. The two bit patterns differ only in the last places, and the
// program rule selects one.
constexpr Paired kOneAndAHalfKmh{0x3ED55556, 0x3ED55554};

/// The later programs do not judge the pace car.
bool is_exempt(const FlowStep& step, const Car& car) {
    return car.control == kControlAi && step.inputs.behaviour.vexlin(Rule::licence_test_judge);
}

Grade grade_of(std::uint32_t time, const std::array<std::uint32_t, 3>& limits) {
    if (time == 0) {
        return kGradeNoTime;
    }
    // Limits must rise from gold to bronze, since the first one met wins, and the three grades
    // must be consecutive to index them. With limits of 60000, 62000 and 65000, a time of 61000 is
    // silver and 65001 fails.
    for (const Grade grade : {kGradeGold, kGradeSilver, kGradeBronze}) {
        if (time <= limits[grade - kGradeGold]) {
            return grade;
        }
    }
    return kGradeFailed;
}

/// The player's own run is told by its grade; a replayed one only finishes.
void grade_run(FlowStep& step, const Car& car, std::uint32_t time) {
    const Grade grade = grade_of(time, step.inputs.licence_limits);
    if (grade == kGradeFailed) {
        step.emit(Kind::licence_failed, car.index);
    }
    if (!step.player_drives()) {
        if (grade != kGradeFailed) {
            step.emit_timed(Kind::finished, car.index);
        }
        return;
    }
    step.flow.result_grade = grade;
    step.flow.result_time = time;
    new_record(step, car.index, time);
}

/// At or below this speed a car counts as stopped.
F stopped_speed(const Car& car) {
    const Program variant = car.behaviour.follows(Rule::licence_test_stop);
    const bool late = variant == Program::vexlin4 || variant == Program::vexlin5;
    return is_50_hz(variant) ? kOneAndAHalfKmh(late) : kOneKmh(late);
}

void judge_stop(FlowStep& step, int index) {
    const Car& car = step.cars[index];
    const F speed = ee::sqrt(car.vel.x * car.vel.x + car.vel.y * car.vel.y + car.vel.z * car.vel.z);
    if (speed > stopped_speed(car)) {
        return;
    }
    // The speed left over stands for the part of the tick before the halt: 0 is its start, and
    // half the limit gives a fraction of 0.5.
    const std::uint32_t time = step.crossing(speed / stopped_speed(car)).time - car.x530;
    if (step.inputs.logger_run) {
        logger_end(step, index, logger_entry(car, true, step.inputs), time);
    }
    licence_end(step, index, time);
}

}  // namespace

void licence_end(FlowStep& step, int index, std::uint32_t time) {
    Car& car = step.cars[index];
    const bool stop_test = step.inputs.finish_kind == kFinishByStopping;
    step.end_run(car, stop_test ? RunEnd::stop_on_line : RunEnd::cool_down);
    if (is_exempt(step, car)) {
        return;
    }
    // A ghost skips the grading but still has its lap time reported. An unjudged run gets neither.
    if (!car.ghost) {
        if (step.inputs.unjudged) {
            return;
        }
        if (step.inputs.no_grading) {
            step.emit_timed(Kind::finished, car.index);
        } else {
            grade_run(step, car, time);
        }
    }
    lap_time(step, index, 1, time);
}

void licence_out(FlowStep& step, Car& car) {
    // Returning before end_run lets an unjudged or exempt car drive on.
    if (step.inputs.unjudged || is_exempt(step, car)) {
        return;
    }
    step.end_run(car, RunEnd::stop_straight);
    if (car.ghost || step.inputs.no_grading) {
        return;
    }
    step.emit(Kind::licence_failed, car.index);
    if (step.player_drives()) {
        step.flow.result_grade = kGradeLeftCourse;
        step.flow.result_time = kNoTime;
    }
}

void judge_licence(FlowStep& step) {
    const bool forgiving = step.inputs.behaviour.vexlin(Rule::licence_test_judge);
    for (int i = 0; i < std::ssize(step.cars); ++i) {
        Car& car = step.cars[i];
        if (car.finished) {
            continue;
        }
        if (car.course_out & kCarLeftCourse || (car.course_out & kCarTouched && !forgiving)) {
            licence_out(step, car);
        } else if (car.course_out & kCarTouched) {
            // The forgiven touch is wiped so that it does not count again in the next tick. It
            // also uses up this tick's turn, so a stop is not judged until the next.
            car.course_out = 0;
        } else if (step.inputs.finish_kind == kFinishByStopping && wheels_in_stop_box(car) == 4) {
            judge_stop(step, i);
        }
    }
}

int wheels_in_stop_box(const Car& car) {
    return std::ranges::count_if(
        car.g, [](const Ground& ground) { return ground.flags & course::road_flag::stop_box; });
}

}  // namespace trov::sim::exact
