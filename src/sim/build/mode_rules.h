// The race modes, and which of a race's services run in each.
#pragma once

#include <cstdint>

#include "sim/build/race_config.h"
#include "sim/car/tick_records.h"
#include "sim/program/rule.h"

namespace trov::sim::exact {

struct AiCourse;
struct Car;

enum class Conductor : std::uint8_t {
    single_player = 0,
    time_trial = 1,
    licence = 2,
    free_run = 3,
    battle_split = 4,
    battle_ilink = 5,
    machine_test = 6,
    free_practice = 7,
    licence_pace_car = 8,
};

constexpr bool is_licence(Conductor mode) {
    return mode == Conductor::licence || mode == Conductor::licence_pace_car;
}

constexpr bool is_battle(Conductor mode) {
    return mode == Conductor::battle_split || mode == Conductor::battle_ilink;
}

/// "?" for an unknown value.
const char* conductor_name(Conductor mode);

/// Whether the field catches up. A battle writes the players' `setting` into the configuration;
/// `program` is the one that `Rule::battle_catch_up` follows.
bool rubber_band_answer(Conductor mode, RaceConfig& config, int setting, Program program);
/// How the field is scaled; -1 in the modes without catch-up.
int rubber_band_mode(Conductor mode, const RaceConfig& config);
bool rubber_band_cap(Conductor mode);

/// Whether tyres wear. A battle writes the players' `setting` into the configuration; `program` is
/// the one that `Rule::battle_tyre_wear` follows.
bool wear_answer(Conductor mode, RaceConfig& config, std::uint8_t course_category, int setting,
                 Program program);

bool has_pits(Conductor mode);
/// Here and below, `judge` is the program that `Rule::licence_test_judge` follows.
int pit_mode(Conductor mode, std::uint8_t course_category, Program judge);
/// 0 for an index outside the pit line.
ee::F pit_box_heading(const AiCourse& course, int index);

CourseOut course_out_rule(Conductor mode, std::uint8_t course_category, Program judge);
/// The same with the course's length and pit stretch.
CourseOut course_out_rule(Conductor mode, std::uint8_t course_category, const AiCourse& course,
                          Program judge);

/// Fails the player's timed run for touching a car (`kind` 2) or hitting a wall hard (`kind` 0).
void hit_course_out(Car& car, Conductor mode, int kind, ee::F strength);

/// Every constant block of a race. Throws what `statics` throws.
RaceInputs race_inputs(const ProgramData& program, Conductor mode, const RaceConfig& config,
                       bool wear_on, std::uint8_t course_category);

}  // namespace trov::sim::exact
