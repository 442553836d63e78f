#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ini.h"
#include "menu/flow/game_request.h"
#include "race/screen/debug_preset.h"
#include "race/screen/race_entries.h"
#include "sim/event/event_start.h"
#include "sim/field/source/car_source.h"

namespace trov {
class Vfs;
struct GameRandom;
}  // namespace trov

namespace trov::data {
class CarDatabase;
struct Event;
}  // namespace trov::data

namespace trov::race_screen {

/// What the race screen was asked for and the concrete race it made of it: course, car, event,
/// opponents and rules. It reads the disc only through what it is handed and needs no GPU, so
/// every rule here can be tried without a window. Main thread only.
class Launch {
public:
    Launch() : preset(read_preset()) {}
    explicit Launch(DebugPreset preset_in) : preset(std::move(preset_in)) {}

    /// The lists of what this disc can race.
    void list_entries(const data::CarDatabase& database, const Vfs& vfs);
    /// A menu's request made concrete: its course, car, event, opponents, rules and aids. Every
    /// miss falls back to the default course or car. `options` is the configuration.
    void resolve_launch(const data::CarDatabase& database, const Vfs& vfs,
                        const IniDocument& options);
    /// The preset's time trial, car and event, and the chosen entries. `random` draws the
    /// opponents of an event that lists too few.
    void resolve_preset(const data::CarDatabase& database, GameRandom& random);

    const CourseEntry* course() const;
    const CarEntry* car() const;

    DebugPreset preset;
    menu::flow::GameRequest request;
    bool from_menu = false;
    bool online_race = false;
    bool from_theater = false;

    std::optional<race::ExactCarSource> player_source;
    std::optional<race::ExactCarSource> second_source;

    std::vector<CourseEntry> courses;
    std::vector<CarEntry> cars;
    std::int32_t course_index = 0;
    std::int32_t car_index = 0;

    std::string event_id;
    std::string time_trial_event;
    std::string license_event;
    std::vector<std::string> opponent_ids;
    std::vector<std::uint32_t> opponent_colors;
    std::int32_t laps = 0;
    std::int32_t machine_test_kind = 0;
    bool go_timing = false;  ///< A machine test times the run.
    race::EventStart event_start;
    bool split_screen = false;

    bool aids_fixed = false;
    bool fixed_asm = true;
    bool fixed_tcs = true;

private:
    void resolve_menu_course(const Vfs& vfs, const data::Event* event);
    void resolve_menu_car(const data::CarDatabase& database, const data::Event* event);
    void take_menu_controls(const IniDocument& options);
    void take_time_trial(const data::CarDatabase& database);
    void take_preset_car(const data::CarDatabase& database);
    void draw_event_opponents(const data::CarDatabase& database, GameRandom& random);
};

/// A car name as the database knows it, also with a leading "_"; empty when unknown.
std::string resolve_car_name(const data::CarDatabase& database, const std::string& name);

/// The event code of a request; a course "ttNN" names the time trial "ATNN0001".
std::string effective_event_code(const menu::flow::GameRequest& request);

/// The kind of machine test that an event code asks for, when it is one.
std::optional<std::int32_t> machine_test_code(const std::string& code);

}  // namespace trov::race_screen
