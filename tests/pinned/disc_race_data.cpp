/*
 * Builds race setups for pinned scenarios from the data of a game disc. The constructor opens the
 * disc and loads the car tables and program data; setup() then looks up a scenario's course and
 * event, fills the grid, and adds players, recorders or a ghost and changed rules in turn. A setup
 * points into this object for its program, cars and changed config, so this object must outlive
 * it.
 */
#include "tests/pinned/disc_race_data.h"

#include <stdexcept>
#include <utility>

#include "core/bytes/bytes.h"
#include "disc/db/id_hash.h"
#include "disc/disc_facts.h"
#include "sim/build/race_config.h"
#include "sim/event/wear_scale.h"
#include "sim/field/program/program_cache.h"
#include "sim/program/program_data.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/start/start_race.h"
#include "sim/record/data_fingerprint.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"
#include "sim/spec/equipment.h"
#include "tests/pinned/pinned_scenarios.h"

namespace trov::test {
namespace {

using namespace sim::exact;

/// A course's own grid has this many places; a larger field is laid out by the program.
constexpr int kCourseGridSlots = 8;

// What the players of a split screen choose: two laps, with tyre wear and catch-up.
constexpr std::int32_t kBattleLaps = 2;
constexpr std::int32_t kBattleWear = 2;
constexpr std::int32_t kBattleCatchUp = 1;

/// The ghost's car.
constexpr int kGhost = 1;

/// The entry in grid slot `slot` drives the disc's car of number `car`, counted round.
StartEntry entry_of(const data::CarDatabase& cars, int car_number, int slot,
                    std::uint8_t course_category) {
    // Numbers past the end wrap: in a database of 10 cars, number 12 is the car at index 2.
    const data::Car& car = cars.cars.at(static_cast<std::size_t>(car_number) % cars.cars.size());
    StartEntry entry;
    entry.equipment = stock_equipment(cars, car.label, car.parts);
    // Tyres are chosen on top of the stock equipment, so this has to follow it.
    course_tires(cars, entry.equipment, course_category);
    entry.slot = slot;
    return entry;
}

/// A running start at `kmh` from `metres` before the line, in the event's own bytes.
void run_up(RaceConfig& config, int kmh, int metres) {
    // The speed is kept in a single byte, so it must lie within 0 to 255; the distance has 16
    // signed bits.
    config[config_at::kRunUp] = static_cast<std::uint8_t>(kmh);
    store_le<std::int16_t>(config, config_at::kStartDistance, static_cast<std::int16_t>(metres));
}

void drive_by_pad(StartEntry& entry) {
    entry.human = 1;
    entry.pad_driven = 1;
}

}  // namespace

// The file system reads from the opened disc's volume, so the disc has to be opened first and kept
// as long as the file system is used. Missing program data throws, so a finished object has its
// program.
DiscRaceData::DiscRaceData(const std::string& disc_path)
    : disc_(Disc::open(disc_path)), vfs_(&disc_->volume()) {
    cars_.load(vfs_);
    std::string error;
    program_ = race::exact_program_data(vfs_, &error);
    if (!program_) {
        throw std::runtime_error(disc_path + ": no program data: " + error);
    }
}

Bytes DiscRaceData::course_file(const std::string& name) const {
    // A missing file throws with the course's name, so callers get the bytes without having to
    // check.
    std::optional<Bytes> file = vfs_.read(course_file_path(vfs_, name));
    if (!file) {
        throw std::runtime_error("no course " + name);
    }
    return std::move(*file);
}

std::shared_ptr<const RaceCourse> DiscRaceData::course(const std::string& name) const {
    // Reads and builds the course anew on each call; nothing is kept here between calls.
    return RaceCourse::load(course_file(name), *program_);
}

std::uint64_t DiscRaceData::data_fingerprint(const RaceTerms& terms,
                                             const std::string& course) const {
    // Takes the raw bytes of the course file, not the loaded course, along with the cars and the
    // entries of the terms.
    return race::exact_data_fingerprint(cars_, terms.entries, course_file(course), nullptr);
}

RaceSetup DiscRaceData::setup(const PinnedScenario& scenario, const RaceRecord* ghost) {
    const ByteSpan* course_record =
        cars_.record(data::TableId::course, db::id_hash(scenario.course));
    const ByteSpan* event = cars_.record(data::TableId::event, db::id_hash(scenario.event));
    // An event is required, whereas a course without a record only falls back to category 0 below.
    if (!event) {
        throw std::runtime_error("no event " + scenario.event);
    }
    RaceSetup setup;
    setup.program = program_.get();
    setup.cars = &cars_;
    setup.course = course(scenario.course);
    setup.event = *event;
    setup.course_category = course_record ? race_course_category(*course_record) : 0;
    setup.mode = scenario.mode;
    setup.start_type = scenario.start;
    // 8 cars still fit the course's own grid; 9 need a made one.
    setup.made_grid = scenario.cars > kCourseGridSlots ? kMadeGrid : kCourseGrid;
    setup.player_driver = scenario.player_driver;
    // With first_car 5 and 3 cars, cars 5, 6 and 7 stand in slots 0, 1 and 2.
    for (int slot = 0; slot < scenario.cars; ++slot) {
        const int car = scenario.first_car + slot;
        setup.entries.push_back(entry_of(cars_, car, slot, setup.course_category));
    }
    if (scenario.from_the_back) {
        // Only the slots change places, not the entries. The first entry stays at the front of the
        // list, where add_players looks for the player, but starts from the last slot.
        std::swap(setup.entries.front().slot, setup.entries.back().slot);
    }
    add_players(scenario, setup);
    if (is_solo(scenario.mode)) {
        add_ghost(ghost, setup);
    }
    // Done last, and only on request: otherwise race_config is not set here and the event's own
    // bytes stand alone.
    if (scenario.wear_x > 0 || scenario.run_up_kmh > 0) {
        change_rules(scenario, setup);
    }
    return setup;
}

void DiscRaceData::add_players(const PinnedScenario& scenario, RaceSetup& setup) const {
    if (scenario.driven) {
        drive_by_pad(setup.entries.front());
    }
    if (scenario.second_driven) {
        // at() throws if a second player is asked for in a scenario with only one car.
        drive_by_pad(setup.entries.at(1));
    }
    if (is_battle(scenario.mode)) {
        setup.multiplayer_laps = kBattleLaps;
        setup.battle_wear = kBattleWear;
        setup.battle_catch_up = kBattleCatchUp;
    }
}

/// The solo modes keep the player's run, as the game does; a time trial with a ghost races the
/// recorded run beside it, from the player's place.
void DiscRaceData::add_ghost(const RaceRecord* ghost, RaceSetup& setup) const {
    const auto recorders = std::make_shared<SoloRecorders>(setup.mode == Conductor::free_run,
                                                           later_store(program_->behaviour));
    // A record without entries has no car to race, so it is treated like no ghost.
    if (ghost && !ghost->entries.empty()) {
        setup.entries.push_back(ghost_entry(*ghost));
        setup.draw_word = 1;
        // The ghost is appended, so index 1 is right only when the scenario itself has a single
        // car.
        setup.shadow_index = kGhost;
        recorders->run_to_ghost(run_recording_of(*ghost));
    }
    // The recorders start after the ghost's run has been handed to them, and with no ghost they
    // start all the same.
    recorders->start();
    setup.solo_recorders = recorders;
}

void DiscRaceData::change_rules(const PinnedScenario& scenario, RaceSetup& setup) {
    // The changes go into a config made from the event, stored under the scenario's name because
    // the setup keeps only a pointer to it. Setting up the same scenario again overwrites that
    // config, also for an earlier setup that still points to it.
    RaceConfig& config = configs_[scenario.name] = race_config(setup.event);
    if (scenario.wear_x > 0) {
        race::apply_wear_x(config, scenario.wear_x, cars_);
    }
    if (scenario.run_up_kmh > 0) {
        run_up(config, scenario.run_up_kmh, scenario.start_metres);
    }
    setup.race_config = &config;
}

}  // namespace trov::test
