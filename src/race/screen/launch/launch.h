#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/documents/ini.h"
#include "disc/release/language.h"
#include "menu/flow/game_request.h"
#include "race/screen/launch/debug_preset.h"
#include "race/screen/launch/race_entries.h"
#include "sim/event/event_start.h"
#include "sim/field/source/car_source.h"
#include "sim/spec/engine_condition.h"

namespace trov {
class Vfs;
struct GameRandom;
}  // namespace trov

namespace trov::data {
class CarDatabase;
struct Event;
struct ModEventRace;
}  // namespace trov::data

namespace trov::race_screen {

/// A licence test's fixed car and its paint (-1 for none).
struct MenuLicence {
    std::string car;
    std::int32_t paint = -1;
};

/// What launched the race screen: nothing but its own selection page, the developer preset
/// (`TROV_RACE`), a menu (the camera editor's too) or the online session.
enum class LaunchKind : std::uint8_t { select_page, preset, menu, online };

/// What the race screen was asked for and the concrete race it made of it: course, car, event,
/// opponents and rules. It reads the disc only through what it is handed and needs no GPU, so
/// every rule here can be tried without a window. Owned by the race screen; main thread only.
class Launch {
public:
    Launch() : Launch(read_preset()) {}
    explicit Launch(DebugPreset preset)
        : plan(preset),
          preset_(std::move(preset)),
          kind_(preset_.present ? LaunchKind::preset : LaunchKind::select_page) {}

    /// The developer preset as `TROV_RACE` gave it.
    const DebugPreset& preset() const { return preset_; }

    /// A menu or the online session launches the race, in place of the developer preset.
    void launched_by(LaunchKind kind) { kind_ = kind; }
    LaunchKind kind() const { return kind_; }
    /// The launch names its race, which starts at once, without the selection page.
    bool names_race() const { return kind_ != LaunchKind::select_page; }

    /// The lists of what this disc can race.
    void list_entries(const data::CarDatabase& database, const Vfs& vfs);
    /// A menu's request made concrete: its course, car, event, opponents, rules and aids. Every
    /// miss falls back to the default course or car. `options` is the configuration.
    void resolve_launch(const data::CarDatabase& database, const Vfs& vfs,
                        const IniDocument& options, GameRandom& random);
    /// The preset's time trial, car and event, and the chosen entries. `random` draws the
    /// opponents of an event that lists too few.
    void resolve_preset(const data::CarDatabase& database, GameRandom& random,
                        text::Language language);

    const CourseEntry* course() const;
    const CarEntry* car() const;
    /// Whether a run of this launch races a field of cars, rather than the player alone.
    bool races_field() const;
    /// A menu asked for a free run, which counts no laps whatever its event's record says.
    bool menu_free_run() const;
    /// The wheels that a menu's or an online race's request fits on the player's car (a garage
    /// car's own, bought at the wheel shop); empty for the car's stock wheels.
    std::string player_wheel() const;
    /// The player drives the request's garage car as it stands now: a page of the car's settings
    /// opened over the race may have changed it. Nothing changes for a car of no garage.
    void take_request_car();
    /// A menu or the online session launched the race, which then has no selection page of its
    /// own: it shows its loading picture, and a race that cannot start its failure page.
    bool from_outside() const { return from_menu || online_race; }

    /// The race as this launch resolved it, which every part of the race reads.
    LaunchPlan plan;
    menu::flow::GameRequest request;
    bool from_menu = false;
    bool online_race = false;
    /// An online race of a scripted session: one that cannot start ends the run as failed.
    bool online_scripted = false;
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
    std::vector<std::uint32_t> opponent_colors;  ///< Colour ids by opponent.
    std::vector<std::int32_t> opponent_paints;   ///< Paint indexes by opponent; -1 for none.
    std::vector<std::string> opponent_names;     ///< Whose drivers drive them.
    bool wide_grid = false;                      ///< Up to 31 opponents, whatever the event says.
    bool no_rubber_band = false;                 ///< The opponents never wait for the player.
    std::int32_t grid_place = -1;  ///< The player's place on the grid; -1 behind everyone.
    /// How the mod event whose race this is lines its opponents up; `none` for any other race.
    enum class ModGrid : std::uint8_t { none, drawn, listed };
    ModGrid mod_grid = ModGrid::none;
    std::int32_t player_paint = -1;  ///< The paint or colour id the launch fixes; -1 for none.
    /// The demonstration's own car was drawn from the event's pool without a colour, so it is
    /// painted like an opponent.
    bool demo_own_car = false;
    std::int32_t laps = 0;
    std::int32_t machine_test_kind = 0;
    bool go_timing = false;  ///< A machine test times the run.
    race::EventStart event_start;
    bool split_screen = false;

    bool attract_demo = false;      ///< The menus asked for a demonstration or a preview.
    bool career_preview = false;    ///< It is a career preview.
    double demo_time_limit = 0;     ///< Seconds; 0 for none.
    std::string demo_car;           ///< The car that the demonstration drives, as drawn.
    bool license_pace_car = false;  ///< A licence test behind the event's third car.

    // The engine of the player's car, when the launch carries one.
    bool has_condition = false;
    sim::EngineCondition start_condition;
    bool condition_carried = false;  ///< The run's condition has gone back to the career.
    float garage_odometer = 0;
    bool wear = false;  ///< The run wears the engine.

    std::int32_t second_aids = -1;   ///< The second player's aids level; -1 keeps the options.
    std::int32_t second_paint = -1;  ///< -1 leaves it to the battle.
    bool second_manual = false;
    std::string demo_name;  ///< A theater demonstration's.

    bool aids_fixed = false;
    bool fixed_asm = true;
    bool fixed_tcs = true;

private:
    void resolve_menu_course(const Vfs& vfs, const data::Event* event);
    void resolve_menu_car(const data::CarDatabase& database, const data::Event* event,
                          const MenuLicence& licence);
    void take_menu_opponents(const data::CarDatabase& database, const data::Event* event,
                             const std::string& code, GameRandom& random);
    /// A mod event's race orders its grid its own way and may place the player on it.
    void take_mod_grid(const data::ModEventRace& race);
    std::int32_t event_opponent_count(const data::Event& event, const std::string& code) const;
    void take_pace_car(const data::Event* event);
    void take_demonstration(const data::CarDatabase& database, const data::Event* event,
                            const std::string& code, GameRandom& random);
    void take_machine_test(const std::string& code);
    void take_condition();
    void take_player_source(const data::CarDatabase& database, const data::Event* event,
                            const MenuLicence& licence);
    void take_demo_car(const data::CarDatabase& database, const Vfs& vfs);
    void take_arcade_car(const data::CarDatabase& database);
    void take_battle(const data::CarDatabase& database);
    void take_menu_controls(const IniDocument& options);
    void take_time_trial(const data::CarDatabase& database, text::Language language);
    void take_preset_car(const data::CarDatabase& database);
    void draw_event_opponents(const data::CarDatabase& database, GameRandom& random);

    DebugPreset preset_;
    LaunchKind kind_ = LaunchKind::select_page;
};

/// The kind of run that a start of this launch drives, named in capitals ("TIME TRIAL",
/// "ARCADE", "2P BATTLE", "LICENSE"): the title of the screen's selection page.
std::string drive_title(const Launch& launch);

/// A car name as the database knows it, also with a leading "_"; empty when unknown.
std::string resolve_car_name(const data::CarDatabase& database, const std::string& name);

/// The event code of a request; a course "ttNN" names the time trial "ATNN0001".
std::string effective_event_code(const menu::flow::GameRequest& request);

/// The kind of machine test that an event code asks for, when it is one.
std::optional<std::int32_t> machine_test_code(const std::string& code);

/// The car and paint of a licence test.
MenuLicence menu_licence(const data::CarDatabase& database, const data::Event* event,
                         text::Language language);

}  // namespace trov::race_screen
