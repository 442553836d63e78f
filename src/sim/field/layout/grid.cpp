#include "sim/field/layout/grid.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "sim/event/grid_order.h"
#include "sim/field/layout/race_plan.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/race_course.h"

namespace trov::race {
namespace {

using sim::exact::Conductor;

constexpr int kCourseGridSlots = 8;

bool can_make_grid(const sim::exact::RaceCourse& course, Conductor mode) {
    const bool open_mode = mode == Conductor::single_player || mode == Conductor::battle_ilink ||
                           mode == Conductor::free_practice;
    const sim::exact::AiCourse& ai = course.ai_course;
    return open_mode && !course.query->slots.empty() &&
           !ai.points(ai.resolve(sim::exact::line::racing)).empty();
}

Grid empty_grid(const sim::exact::RaceCourse& course, const FieldConfig& config) {
    Grid grid;
    if (config.pit_grid && can_make_grid(course, config.options.mode)) {
        grid.kind = sim::exact::kMadeGrid;
        grid.slots = sim::exact::kMaxCars;
    } else {
        grid.slots = std::min<std::size_t>(course.query->slots.size(), kCourseGridSlots);
    }
    if (grid.slots < human_count(config.options.mode)) {
        throw FieldError("the course has no start grid for the race");
    }
    return grid;
}

std::vector<std::string> listed_labels(const data::CarDatabase& db, const FieldConfig& config) {
    const Conductor mode = config.options.mode;
    if (is_solo(mode)) {
        return {};
    }
    const data::Event* event = config.event_id.empty() ? nullptr : db.event(config.event_id);
    const bool own_list = mode == Conductor::licence_pace_car || mode == Conductor::battle_split;
    return config.opponents.empty() && event && !own_list ? event->entries : config.opponents;
}

void cut_to_room(std::vector<std::string>& labels, const FieldConfig& config, int slots) {
    labels.resize(std::min<std::size_t>(labels.size(), std::max(config.max_opponents, 0)));
    const int taken = human_count(config.options.mode) + config.remotes.size();
    const int room = std::max(slots - taken, 0);
    if (std::ssize(labels) > room) {
        log_message(LogLevel::warning, "Race (exact): %zu opponents on a %d-slot grid: %d race",
                    labels.size(), slots, room);
        labels.resize(room);
    }
}

ExactCarSource source_of(const FieldConfig& config, std::size_t i, const std::string& label) {
    if (i < config.opponent_sources.size() && !config.opponent_sources[i].label.empty()) {
        return config.opponent_sources[i];
    }
    return {.label = label};
}

DriverOverrides overrides_of(const data::CarDatabase& db, const FieldConfig& config,
                             std::size_t i) {
    if (i < config.opponent_overrides.size() && config.opponent_overrides[i].valid) {
        return config.opponent_overrides[i];
    }
    const data::Event* event =
        i < config.opponent_events.size() ? whole_event(db, config.opponent_events[i]) : nullptr;
    if (!event) {
        return {};
    }
    return {sim::exact::driver_overrides(sim::exact::race_config(event->record)), true};
}

std::vector<Grid::Opponent> equip(const data::CarDatabase& db, const FieldConfig& config,
                                  const std::vector<std::string>& labels) {
    std::vector<Grid::Opponent> opponents;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::string error;
        if (const auto equipment = exact_equipment(db, source_of(config, i, labels[i]), &error)) {
            opponents.push_back({labels[i], *equipment, overrides_of(db, config, i)});
        } else {
            log_message(LogLevel::warning, "Race (exact): opponent %s: %s", labels[i].c_str(),
                        error.c_str());
        }
    }
    return opponents;
}

void place_players(Grid& grid, const FieldConfig& config) {
    const int wanted = config.player_slot < 0 ? grid.opponents.size() : config.player_slot;
    grid.player_slot = std::min(wanted, grid.slots - 1);
    grid.second_slot = grid.player_slot + (grid.player_slot + 1 < grid.slots ? 1 : -1);
}

std::vector<std::int32_t> free_slots(const Grid& grid, const FieldConfig& config) {
    std::vector<std::int32_t> slots(grid.slots);
    std::iota(slots.begin(), slots.end(), 0);
    std::erase(slots, grid.player_slot);
    if (human_count(config.options.mode) == 2) {
        std::erase(slots, grid.second_slot);
    }
    for (const FieldConfig::Remote& remote : config.remotes) {
        std::erase(slots, remote.slot);
    }
    return slots;
}

/// Each opponent's place among the opponents.
std::vector<std::int32_t> places_of(const Grid& grid, const data::CarDatabase& db,
                                    const sim::exact::ProgramData& program,
                                    const FieldConfig& config) {
    std::vector<std::int32_t> values(grid.opponents.size());
    if (!config.grid_by_power) {
        std::iota(values.begin(), values.end(), 0);
        return values;
    }
    std::ranges::transform(grid.opponents, values.begin(), [&](const Grid::Opponent& opponent) {
        return exact_grid_figure(db, program, opponent.equipment, config.power_hp);
    });
    return zv_grid_places(values);
}

/// Places the player and the opponents on the given slots, the player's first. `whose` names the
/// grid in the warning when the slots do not fit the field.
void take_given_grid(Grid& grid, const std::vector<std::int32_t>& slots, const char* whose) {
    const std::set<std::int32_t> distinct(slots.begin(), slots.end());
    const std::size_t cars = grid.opponents.size() + 1;
    if (slots.size() != cars || distinct.size() != cars || *distinct.begin() < 0 ||
        *distinct.rbegin() >= grid.slots) {
        log_message(LogLevel::warning,
                    "Race (exact): %s grid (%zu slots) does not fit the field (%zu cars); the "
                    "event's grid",
                    whose, slots.size(), cars);
        return;
    }
    grid.player_slot = slots.front();
    for (std::size_t i = 0; i < grid.opponents.size(); ++i) {
        grid.opponents[i].slot = slots[i + 1];
    }
}

void log_power_order(const Grid& grid) {
    std::vector<std::string> places;
    for (const Grid::Opponent& opponent : grid.opponents) {
        places.push_back(strprintf("%s %d", opponent.label.c_str(), opponent.slot + 1));
    }
    log_message(LogLevel::info, "Race (exact): the grid by weight per power (place 1 pole): %s",
                join(places, ", ").c_str());
}

}  // namespace

Grid lay_out_grid(const data::CarDatabase& db, const sim::exact::ProgramData& program,
                  const sim::exact::RaceCourse& course, const FieldConfig& config) {
    Grid grid = empty_grid(course, config);
    std::vector<std::string> labels = listed_labels(db, config);
    cut_to_room(labels, config, grid.slots);
    grid.opponents = equip(db, config, labels);

    place_players(grid, config);
    const std::vector<std::int32_t> slots = free_slots(grid, config);
    const std::vector<std::int32_t> places = places_of(grid, db, program, config);
    for (std::size_t i = 0; i < places.size(); ++i) {
        grid.opponents[i].slot = slots.at(places[i]);
    }
    if (!config.practice_grid.empty() && human_count(config.options.mode) == 1) {
        take_given_grid(grid, config.practice_grid, "the practice's");
    }
    if (!config.local_slots.empty() && human_count(config.options.mode) == 1) {
        take_given_grid(grid, config.local_slots, "the online race's");
    }
    if (config.grid_by_power) {
        log_power_order(grid);
    }
    return grid;
}

const data::Event* whole_event(const data::CarDatabase& db, const std::string& id) {
    const data::Event* event = id.empty() ? nullptr : db.event(id);
    return event && event->record.size() > data::event_field::kStartType ? event : nullptr;
}

}  // namespace trov::race
