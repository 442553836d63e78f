// The releases of the game, and the places where their code differs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace trov::sim {

/// A release's program, in order of age: code may compare these with < and >.
enum class Program : std::uint8_t {
    ntsc_u = 0,
    pal = 1,
    ntsc_j = 2,
    vexlin1 = 3,
    vexlin2 = 4,
    vexlin3 = 5,
    vexlin4 = 6,
    vexlin5 = 7,
};

inline constexpr std::size_t kProgramCount = 8;

constexpr bool is_vexlin(Program program) {
    return program >= Program::vexlin1;
}

/// The Vexlin edition's last two releases, whose compiler chopped constants instead of rounding.
constexpr bool is_late(Program program) {
    return program >= Program::vexlin4;
}

constexpr bool is_50_hz(Program program) {
    return program == Program::pal || program == Program::vexlin4;
}

/// A place where one release computes something differently from another. Race records store the
/// numbers.
enum class Rule : std::uint8_t {
    rubber_band = 0,
    ilink_catch_up_cap = 1,
    ai_oversteer_indicator = 2,
    pad_vibration = 3,
    wheel_force = 4,
    licence_test_stop = 5,
    lap_record = 6,
    machine_test_top_speed = 7,
    records_lock = 8,
    lap_time = 9,
    sector_time = 10,
    sector_difference = 11,
    lap_difference = 12,
    angle_wrap = 13,
    run_up_start = 14,
    battle_start = 15,
    battle_catch_up = 16,
    battle_tyre_wear = 17,
    car_draw_mode = 18,
    replay_lap_start_restore = 19,
    collision_commit = 20,
    wall_friction = 21,
    wall_push_out = 22,
    free_run_lap_check = 23,
    atan2f = 24,
    float_to_double = 25,
    engine_condition_factor = 26,
    slip_angle_direction = 27,
    spec_builder = 28,
    collision_outline = 29,
    computer_driver_spread = 30,
    moving_start = 31,
    ground_height_off_road = 32,
    gear_part_spec = 33,
    drive_layout = 34,
    driveline_block = 35,
    awd_coupling_gain = 36,
    ai_driveline_class = 37,
    axle_step = 38,
    pad_clutch_request = 39,
    pad_control_frame = 40,
    driver_input_phase = 41,
    ai_outputs = 42,
    ai_decision = 43,
    ai_traffic_step = 44,
    ai_braking = 45,
    ascc = 46,
    tyre_effects = 47,
    pair_closing_speed = 48,
    ai_contact_intensity = 49,
    finish_run_on = 50,
    parameter_converter = 51,
    aids_choice = 52,
    pad_recorder_store = 53,
    stuck_nudge = 54,
    soft_doubles = 55,
    layout7_step = 56,
    special1_mood = 57,
    special1_stop_count = 58,
    special2_wing = 59,
    flying_start = 60,
    stop_zone = 61,
    pod_race_rule = 62,
    pod_race_line = 63,
    special1_springs = 64,
    collision_report = 65,
    pass_by_states = 66,
    licence_test_judge = 67,
    leaf_maker = 68,
    spark_emission = 69,
};

inline constexpr std::size_t kRuleCount = 70;

/// The release's display name; "NTSC-U" for an unknown value.
const char* program_name(Program program);

/// What messages call the rule; "?" for an unknown value.
const char* rule_name(Rule rule);

}  // namespace trov::sim
