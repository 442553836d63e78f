/*
 * Builds a race from its setup: it checks the setup, settles the race's configuration, then fills
 * the rules, the flow, the particles, the cars and the recorders in that order. The later stages
 * read what the earlier ones worked out, above all `constants` and `config_bytes`. The finished
 * object holds pointers to its own members and to parts of the course and program that it keeps
 * alive.
 */
#include "sim/race/exact_race.h"

#include <algorithm>

#include "sim/car/image/image.h"
#include "sim/program/program_data.h"
#include "sim/race/flow/step/pod_race.h"
#include "sim/race/start/cars/electric_drive.h"
#include "sim/race/start/cars/start.h"

namespace trov::sim::exact {
namespace {

constexpr float kRandomSeed = 0.1f;

// It runs inside the first member's initialiser, so the later ones may follow the setup's pointers
// without asking again.
const RaceSetup& checked(const RaceSetup& setup) {
    if (!setup.program || !setup.cars || !setup.course) {
        throw std::runtime_error(
            "ExactRace: the setup needs the program's tables, the cars and the course");
    }
    if (setup.entries.empty() || setup.entries.size() > kMaxCars) {
        throw std::runtime_error("ExactRace: a race has 1 to 32 cars");
    }
    return setup;
}

RaceConfig config_of(const RaceSetup& setup) {
    RaceConfig config = setup.race_config ? *setup.race_config : race_config(setup.event);
    // A negative count keeps the configuration's own laps. The count is stored in one byte.
    if (setup.laps >= 0) {
        config[config_at::kLaps] = static_cast<std::uint8_t>(setup.laps);
    }
    // This comes last so that it overrides the setup's laps as well. Only the lowest bit of either
    // word counts.
    if ((setup.demo_run | setup.open_race) & 1) {
        config[config_at::kLaps] = 0;
        store_le<std::uint16_t>(config, config_at::kTimeLimit, 0);
    }
    return config;
}

}  // namespace

ExactRace::ExactRace(const RaceSetup& setup)
    : course(checked(setup).course),
      program(std::make_shared<const ProgramData>(*setup.program)),
      mode(setup.mode),
      course_category(setup.course_category),
      logger_run(setup.logger_run != 0),
      draw_word(setup.draw_word),
      config_bytes(config_of(setup)),
      start{.type = setup.start_type, .seconds = setup.countdown},
      proximity(setup.entries.size()),
      pass_by(setup.entries.size()) {
    // The rules come first: the flow takes its mood tables from `constants`, and the cars their
    // wear.
    set_up_rules(setup);
    set_up_flow(setup);
    set_up_particles(setup);
    set_up_cars(setup);
    set_up_recorders(setup);
}

void ExactRace::set_up_rules(const RaceSetup& setup) {
    const Behaviour& rules = program->behaviour;
    const bool catch_up = rubber_band_answer(mode, config_bytes, setup.battle_catch_up,
                                             rules.follows(Rule::battle_catch_up));
    const bool wear = wear_answer(mode, config_bytes, course_category, setup.battle_wear,
                                  rules.follows(Rule::battle_tyre_wear));

    // This replaces all of `constants`, so the pointers below can only be set after it.
    constants = race_inputs(*program, mode, config_bytes, wear, course_category);
    constants.ground = course->ground.get();
    constants.course_out = course_out_rule(mode, course_category, course->ai_course,
                                           rules.follows(Rule::licence_test_judge));
    // These point at this race's own members, so they see `gaps` each time `gap_matrix` refills
    // it.
    constants.later.rival = &pass_by.state;
    constants.later.gaps = &gaps;
    constants.later.course_length = course->query->length;

    catch_up_ = {rubber_band_params(config_bytes, catch_up), rubber_band_mode(mode, config_bytes),
                 rubber_band_cap(mode)};
    pit_inputs = {.pits_on = course->ai_course.has_pit_lane == 1,
                  .force_stop = mode == Conductor::free_practice,
                  .wear = constants.prep.wear};
}

void ExactRace::set_up_flow(const RaceSetup& setup) {
    // The values read from `config_bytes` already have the overrides of `config_of`, so an open
    // race gets a lap count and a time limit of 0 here.
    flow_inputs = {
        .conductor = mode,
        .course = course->query.get(),
        .split_line = ee::from_host(course->road.length),
        .start_type = setup.start_type,
        .race_laps_to_run = race_laps(mode, config_bytes, setup.multiplayer_laps),
        .licence_at_line = config_bytes[config_at::kRunUp] != 0,
        .config_laps = config_bytes[config_at::kLaps],
        .finish_kind = config_bytes[config_at::kLicenceKind],
        .time_limit = read_u16(config_bytes, config_at::kTimeLimit),
        .player_drive = setup.player_driver,
        .hud_durations = hud_messages(*program),
        .machine_lines = machine_sectors(*program),
        .unjudged = (setup.demo_run & 1) != 0,
        .no_records = (setup.open_race & 1) != 0,
        .no_grading = (setup.no_grading & 1) != 0,
        .logger_run = setup.logger_run != 0,
        .keep_marks = setup.keep_marks != 0,
        .licence_limits = setup.license_times,
        .mood_tables = constants.later.tables,
        .speed_units = setup.speed_units,
        .behaviour = program->behaviour,
    };
    // The leading reference times belong to the sectors and the last one to the whole lap.
    std::copy_n(setup.reference_times.begin(), kMaxSectors, flow.record_sectors.begin());
    flow.record_lap = setup.reference_times.back();
    flow.entries = setup.records;
    // Missing records are filled with empty ones and surplus ones dropped, so that every car has
    // exactly one entry.
    flow.entries.resize(setup.entries.size());
    // It reads `finish_kind` from the inputs set above.
    flow.stop_zone = stop_zone_setup(*program, program->behaviour, flow_inputs.finish_kind,
                                     course->query->length, setup.entries.size());

    // Room for what a race usually sees, so that its steps do not allocate.
    events.reserve(16 * setup.entries.size());
    flow_list.reserve(setup.entries.size());
    for (EntryRecords& entry : flow.entries) {
        entry.lap_times.reserve(EntryRecords::kMaxLapTimes);
    }
}

void ExactRace::set_up_particles(const RaceSetup& setup) {
    // Smoke, leaves, sparks and the second half of the tick all draw from this one generator, so a
    // draw added or moved changes what the others get.
    random.init(kRandomSeed);
    spark_points = setup.spark_points;
    spark_points.resize(setup.entries.size());
    // When no car has spark points, `spark_frame` can skip its loop over the cars.
    any_spark_points = !std::ranges::all_of(spark_points, &std::vector<SparkPoint>::empty);
    sparks.reset();
    sparks.rules = spark_rules(program->behaviour);
    if (setup.tyre_effects & 1) {
        smoke_.emplace(*program, course->env0);
        sparks.set_leaves(program->behaviour);
        // A car adds at most one puff per wheel each time the cars advance, so this is room for
        // two advances: 48 puffs for six cars.
        puffs.reserve(2 * 4 * setup.entries.size());
    }
}

void ExactRace::set_up_cars(const RaceSetup& setup) {
    const StartRace race = {
        .database = setup.cars,
        .query = course->query.get(),
        .ai_course = &course->ai_course,
        .driver_sets = &course->driver_sets,
        .program = program.get(),
        .config = config_bytes,
        .wear = constants.prep.wear,
        .course_category = course_category,
        .player_drive = setup.player_driver,
        .start_type = setup.start_type,
        .mode = mode,
        .battle_gap = setup.battle_handicap,
        .pits = has_pits(mode),
        .image_head = setup.image_head,
        .image_base = setup.image_base,
        .image_word_8 = setup.image_word_8,
        .slot_variant = setup.slot_variant,
        .grid_kind = setup.made_grid,
        .collision_view = course->collision.get(),
    };
    // The started images and `later` states are matched to the cars by index, as are the setup's
    // entries.
    const StartImages started = start_cars(race, setup.entries);
    order = started.order;
    cars.resize(setup.entries.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Car& car = cars[i];
        car.behaviour = program->behaviour;
        electric_drive(setup.cars, setup.entries[i].equipment).apply_to(car);
        load_image(car, started.images[i].data());
        car.later = started.later[i];
    }
    // The gaps and the bodies are worked out from the loaded cars, so they follow the loop. The
    // gaps must be there before the first step, which reads them through `constants` before it
    // renews them.
    gap_matrix(cars, course->query->length, gaps);
    contacts.build_bodies(cars, *course->collision);
    // New elements are zero, so no car starts out posed.
    posed_.resize(cars.size());
    car_inputs_.resize(cars.size());
}

// Without recorders `ghost_car` stays -1, and `device_frame` passes each pad through unchanged.
void ExactRace::set_up_recorders(const RaceSetup& setup) {
    if (!setup.solo_recorders) {
        return;
    }
    recorders = *setup.solo_recorders;
    recorders->set_layout(later_store(program->behaviour));
    ghost_car = setup.shadow_index;
    no_ghost = (setup.no_ghost & 1) != 0;
    flow.recorder_events.reserve(6);
}

}  // namespace trov::sim::exact
