/*
 * Decides what each race mode allows: catch-up help, tyre wear, pit stops and the judging of cars
 * that leave the course. For battles, `rubber_band_answer` and `wear_answer` also write their
 * settings into the race configuration, whereas the other modes get a fixed answer. `race_inputs`
 * gathers the constants for a race and reads wear and grip values from that same configuration, so
 * the answers have to be given before it is called.
 */
#include "sim/build/mode_rules.h"

#include <algorithm>

#include "sim/build/constant_blocks.h"
#include "sim/car/car.h"
#include "sim/car/special/pod.h"
#include "sim/collide/body.h"
#include "sim/course/ai_course.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

using namespace config_at;

constexpr int kLight = 1;
constexpr int kStrong = 2;

/// Some releases offer a battle setting only as off or on.
int setting_level(int setting, bool has_levels) {
    // Without levels, any setting other than 0 becomes the strong one. Callers say whether levels
    // exist, and catch-up and wear differ in which programs have them.
    return has_levels || setting == 0 ? setting : kStrong;
}

// Writes the bytes one after another from `offset`; the list has to fit in the rest of the
// configuration.
void put(RaceConfig& config, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::ranges::copy(bytes, &config[offset]);
}

bool set_battle_catch_up(RaceConfig& config, int level) {
    const bool on = level == kLight || level == kStrong;
    // `rubber_band_mode` hands this byte back later, so 255 is what a battle without catch-up
    // reports.
    config[kCatchUpMode] = on ? 0 : 255;
    if (level == kStrong) {
        put(config, kSpeedUp, {20, 10, 20});
    } else if (level == kLight) {
        put(config, kSpeedUp, {15, 20, 100});
    } else {
        put(config, kSpeedUp, {0, 0, 0});
    }
    return on;
}

bool set_battle_wear(RaceConfig& config, int level) {
    if (level == kStrong) {
        put(config, kWearEnd, {21, 30, 9, 2, 6, 4, 0, 15, 5});
    } else if (level == kLight) {
        put(config, kWearEnd, {42, 30, 9, 2, 6, 8, 0, 30, 5});
    } else {
        // Switching wear off clears eight bytes, fewer than the nine that the other levels write.
        put(config, kWearEnd, {0, 0, 0, 0, 0, 0});
        put(config, kWearSecondKnee, {0, 0});
    }
    return level != 0;
}

bool is_judged_run(Conductor mode) {
    return mode == Conductor::time_trial || is_licence(mode);
}

bool always_catches_up(Conductor mode) {
    return mode == Conductor::single_player || mode == Conductor::licence_pace_car;
}

}  // namespace

const char* conductor_name(Conductor mode) {
    constexpr std::array kNames = {
        "single player",         "time trial",      "licence",      "free run",
        "battle (split screen)", "battle (i.LINK)", "machine test", "free practice",
        "licence (pace car)",
    };
    // The names have to stay in the order of the enumeration's values. A negative value turns into
    // a huge index here, so it also ends up as "?".
    const auto index = static_cast<std::size_t>(mode);
    return index < kNames.size() ? kNames[index] : "?";
}

bool rubber_band_answer(Conductor mode, RaceConfig& config, int setting, Program program) {
    if (is_battle(mode)) {
        // Here the levels exist in every program but `ntsc_j`; for wear it is the other way round.
        return set_battle_catch_up(config, setting_level(setting, program != Program::ntsc_j));
    }
    return always_catches_up(mode);
}

int rubber_band_mode(Conductor mode, const RaceConfig& config) {
    // -1 marks a mode without catch-up. In a battle the byte is the one stored by
    // `rubber_band_answer`, which therefore has to run first.
    return is_battle(mode) || always_catches_up(mode) ? config[kCatchUpMode] : -1;
}

bool rubber_band_cap(Conductor mode) {
    return mode == Conductor::battle_ilink;
}

bool wear_answer(Conductor mode, RaceConfig& config, std::uint8_t course_category, int setting,
                 Program program) {
    // Tested before the mode, so a battle on dirt has no wear and its configuration is left
    // untouched.
    if (dirt_course(course_category)) {
        return false;
    }
    if (is_battle(mode)) {
        return set_battle_wear(config, setting_level(setting, program == Program::ntsc_j));
    }
    return mode == Conductor::single_player || mode == Conductor::free_practice;
}

bool has_pits(Conductor mode) {
    return mode == Conductor::single_player || is_battle(mode) || mode == Conductor::machine_test ||
           mode == Conductor::free_practice;
}

int pit_mode(Conductor mode, std::uint8_t course_category, Program judge) {
    // A time trial is barred from the pits except on dirt. A licence test is barred on any course,
    // unless the judge is a vexlin program.
    const bool barred = mode == Conductor::time_trial ? !dirt_course(course_category)
                                                      : is_licence(mode) && !is_vexlin(judge);
    return barred ? 3 : 0;
}

ee::F pit_box_heading(const AiCourse& course, int index) {
    const std::vector<AiPoint>& stops = course.lines[line::stops];
    // The sign is tested before the cast, which would turn a negative index into a large one. An
    // index outside the list gives a heading of zero.
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < stops.size();
    return inside ? stops[index].heading : ee::kZero;
}

CourseOut course_out_rule(Conductor mode, std::uint8_t course_category, Program judge) {
    // Free runs and machine tests are watched as well, but neither the stretch nor soft ground is
    // judged in them.
    const bool judges_soft_ground =
        mode == Conductor::time_trial || (is_licence(mode) && !is_vexlin(judge));
    return {
        .active =
            is_judged_run(mode) || mode == Conductor::free_run || mode == Conductor::machine_test,
        .stretch_level = is_judged_run(mode),
        .soft_level = judges_soft_ground && !dirt_course(course_category),
    };
}

CourseOut course_out_rule(Conductor mode, std::uint8_t course_category, const AiCourse& course,
                          Program judge) {
    CourseOut rule = course_out_rule(mode, course_category, judge);
    const std::vector<AiPoint>& stops = course.lines[line::stops];
    rule.lap_length = course.length;
    // Needs at least six stops. The stretch runs from the second stop to the last but one, so with
    // six it lies between stops 1 and 4.
    rule.has_stretch = stops.size() > 5;
    if (rule.has_stretch) {
        rule.stretch_start = stops[1].distance;
        rule.stretch_end = stops[stops.size() - 2].distance;
    }
    return rule;
}

void hit_course_out(Car& car, Conductor mode, int kind, ee::F strength) {
    using collide::exact::Response;
    // Applies to car 0 alone, in a time trial or licence test, until it has finished.
    if (!is_judged_run(mode) || car.index != 0 || car.finished) {
        return;
    }
    // Strength times inverse mass scales the hit to the car: 12000 on a car of mass 1000 gives 12,
    // which is hard, while exactly 10 is not. Contact of kind `kPair` counts however light it is.
    const bool hard = strength * car.p.inv_mass > ee::F(10);
    if (kind == Response::kPair || (kind == Response::kWall && hard)) {
        car.course_out |= kCarTouched;
    }
}

RaceInputs race_inputs(const ProgramData& program, Conductor mode, const RaceConfig& config,
                       bool wear_on, std::uint8_t course_category) {
    const Program judge = program.behaviour.follows(Rule::licence_test_judge);
    RaceInputs inputs;
    inputs.prep.slipstream = slipstream(program);
    inputs.prep.wear = wear_params(config, program, wear_on);
    inputs.prep.condition = condition(program);
    inputs.aids = aid_tunables(program, course_category);
    inputs.statics = statics(program);
    inputs.gears = gear_settings(program);
    inputs.brake_heat = brake_heat_consts(program);
    inputs.bumps = surface_bumps(program);
    inputs.steer_feel = steer_feel(program);
    inputs.effect_tables = effect_tables(program);
    inputs.engine_sound = sound_scales(program);
    inputs.pad = pad_constants(program);
    // This overload knows nothing of the course's shape. Lap length and stretch come from the one
    // that takes an `AiCourse`.
    inputs.course_out = course_out_rule(mode, course_category, judge);
    inputs.later.tables = mood_tables(program);
    inputs.grip_table = read_le<GripTable>(config, kSpeedOffsets);
    inputs.kind7_ride = kind7_ride(program);
    return inputs;
}

}  // namespace trov::sim::exact
