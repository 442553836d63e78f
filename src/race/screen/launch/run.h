#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "pad/control_inputs.h"
#include "race/clock/fixed_step.h"
#include "race/replay/replay.h"
#include "race/screen/launch/drawn_cars.h"
#include "race/screen/launch/field_rules.h"
#include "race/screen/results/finish_rank.h"
#include "race/track/race_track.h"
#include "sim/build/mode_rules.h"
#include "sim/field/field_config.h"
#include "sim/field/race_field.h"
#include "sim/view/vehicle_state.h"

namespace trov {
struct IniDocument;
class Vfs;
}  // namespace trov

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
struct EventStart;
}

namespace trov::race_screen {

class Launch;
struct RaceSetup;
class RunMode;

/// What the field build reads besides the launch.
struct FieldRequest {
    const data::CarDatabase* database = nullptr;
    const Vfs* vfs = nullptr;
    std::shared_ptr<const Bytes> course_bytes;
    const IniDocument* config = nullptr;
    bool automatic = true;         ///< The player's gearbox.
    bool wheel = false;            ///< A wheel and pedals steer.
    bool original_analog = false;  ///< The game's own response to sticks and pressures.
    bool second_automatic = true;
    bool second_wheel = false;
    float dirt = 0;                  ///< The player's car's dirt.
    sim::EngineCondition condition;  ///< The player's car's engine, as the last run left it.
    /// The replay being played, whose recorded laps and battle the field repeats.
    const race::Replay* replay = nullptr;
    /// A replay's race, which the field plays back in place of a live one.
    std::shared_ptr<const sim::exact::RaceRecord> playback;
    /// A whole run driven again beside the player.
    std::shared_ptr<const sim::exact::RaceRecord> ghost;
    /// What free practice left: the grid by its best laps, and each car's best in milliseconds
    /// (the player's first).
    std::vector<std::int32_t> practice_grid;
    std::vector<std::uint32_t> practice_times;
    /// Where each car's sparks fly from, by model.
    race::SparkPointSource spark_points;
    /// A solo run's ghost is drawn, and the game's option lets a best lap become the ghost.
    bool ghost_shown = true;
    bool ghost_switch = true;
    bool speed_in_miles = false;  ///< The race reports speeds in mph.
    /// An online race's field: who races where, and which cars are the other machines'.
    std::function<void(race::FieldConfig&)> online_field;
    /// What the data logger's analysis race adds to every field built while its replay plays.
    std::function<void(race::ExactFieldOptions&)> logger_options;
};

/// Whether a run's first lap, and its lap clock, count from the start signal rather than from
/// the first crossing of the line: a licence test without a flying start counts its lap from
/// the signal; a machine test and a race on a field count both.
struct LapFromGo {
    bool lap = false;
    bool clock = false;
};
LapFromGo lap_from_go(const Launch& launch, bool has_field);

/// A solo run's flying start: the car runs up to the line at the event's own speed, and the run
/// is timed from the line.
bool flying_start(const race::EventStart& start);

/// How a run ends, as a solo run's judge or the pause tells it.
struct RunFinish {
    std::int32_t place = 0;  ///< 1 for a solo run that passed; 0 for one that failed.
    /// The run left the course and ends as a licence test does, recording no further laps.
    bool off_course = false;
    bool freeze_lap = false;         ///< The lap clock stops where the finish found it.
    std::optional<float> top_speed;  ///< The fastest speed the simulation measured, in km/h.
};

/// The course as a track and the exact race on it: the field of an event race or the solo field of
/// a time trial, its clocks, laps and finish. It knows no GPU and no window, so a whole race can be
/// run by it alone. The field is declared after the track, so it goes first. Owned by the race
/// screen; main thread only.
class Run {
public:
    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    /// Throws FormatError for a course without a road.
    void build_track(const Vfs& vfs, ByteSpan course_file, const std::string& course);

    /// The disc program's tables, taken once.
    bool load_program_data(const Vfs& vfs, std::string& failure);
    /// The course's stop line has a pit box, where free practice begins and ends; false without
    /// a disc or the program's tables, or for a course file that the race cannot read.
    bool has_pit_box(const Vfs* vfs, ByteSpan course_file, const std::string& course);
    /// The next run is free practice on the race's course, when its stop line has a pit box;
    /// false, and logged, when it has none.
    bool begin_free_session(const Vfs* vfs, ByteSpan course_file, const std::string& course);
    /// Free practice ends: its best laps, by the names that `setup` shows, make the grid of the
    /// race that follows.
    void end_free_session(const RaceSetup& setup);
    /// Builds the field of a new run, dropping the last. False with the reason in `failure`.
    bool build_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                     std::string& failure);
    void drop_field();

    /// How the run's exact race is raced, before the field's own choices.
    race::ExactFieldOptions exact_options(const Launch& launch, const RunMode& mode,
                                          const FieldRequest& request) const;
    /// The split-screen battle of the current settings.
    race::ReplayBattle live_battle(const Launch& launch, const data::CarDatabase& database,
                                   const IniDocument* config) const;

    /// The solo mode of a run without an event race; none for an event race.
    std::optional<sim::exact::Conductor> solo_conductor(const Launch& launch) const;

    /// Back to the start of a run: clocks, laps and finish.
    void reset_run_state(const Launch& launch);
    /// The race clock counts again from 0, as when a watched film starts over.
    void restart_clock() { race_clock_ = 0; }
    /// The clocks follow a field's race time: the countdown before its start, the clock after.
    void follow_field_clock(double race_time);
    /// The clocks follow the solo field's exact race, when one runs.
    void follow_solo_clock();
    /// The seconds the run's field waits before its start signal; 0 without a field.
    double pre_start_time() const;
    /// The player's car on its grid pose with its start speed, in metres a second.
    float start_speed_ms(const Launch& launch) const;

    /// A second player races in the field.
    bool has_second() const { return field && field->second().present(); }
    /// Player two has crossed the finish.
    bool second_finished() const { return has_second() && field->second().finish() >= 0; }
    /// The field that runs: the race field, else the solo field; null before a build.
    race::RaceField* active_field() const { return field ? field.get() : solo_field.get(); }
    /// Seconds to the start signal; negative once the race runs.
    double time_to_start() const;
    int car_count() const;

    struct StepNews {
        bool lap_completed = false;  ///< The last of `lap_times` is new.
        bool lap_started = false;    ///< The player's first lap has just started.
        bool finished = false;       ///< The player has just finished.
    };

    /// Follows the race after one step of `t` seconds: clocks, laps, top speeds and the finish.
    StepNews after_step(double t, const RunMode& mode);
    /// Adds one step's distance to each opponent's trip.
    void count_opponent_trip(const race::RaceField& running, double t);

    /// The race is built and runs.
    bool loaded() const { return loaded_; }
    void mark_loaded() { loaded_ = true; }
    /// The race stops and its field goes; the track stays until it is dropped.
    void unload();
    /// The screen leaves the course: its track goes, and free practice with the grid it left.
    void leave_course();

    /// The seconds since the start signal; 0 before it.
    double race_clock() const { return race_clock_; }
    /// The seconds to the start signal while the run counts down to it; 0 after.
    double countdown() const { return countdown_; }
    /// The player has crossed the finish, or the run ended otherwise.
    bool finished() const { return finished_; }
    /// The player's place at the finish; 0 before, and for a solo run that failed.
    std::int32_t finish_position() const { return finish_position_; }
    /// The run failed and ends as a licence test does: a time trial that left the course. It
    /// records no further laps.
    bool licence_style() const { return licence_style_; }
    /// The run ends as `finish` says.
    void finish(const RunFinish& finish);
    /// The place that the player's finish earned, where the field's own count is not the last
    /// word, as in an online race.
    void take_finish_place(std::int32_t place) { finish_position_ = place; }
    /// The session's record sectors and lap, as a solo run's exact race last had them.
    void take_session_bests(const std::array<std::uint32_t, 5>& times) {
        session_best_times = times;
    }
    /// The player's car drawn between its last two ticks, by the fixed step's remainder.
    void place_drawn_car();

    std::unique_ptr<race::RaceTrack> track;
    std::shared_ptr<const sim::exact::ProgramData> program_data;
    std::unique_ptr<race::RaceField> field;
    std::unique_ptr<race::RaceField> solo_field;
    race::RaceVehicle* player_vehicle = nullptr;
    std::shared_ptr<sim::exact::SoloRecorders> solo_recorders;
    race::FixedStep fixed_step;

    bool event_race = false;
    bool free_session = false;   ///< Free practice on the race's course, without a lap count.
    FreePractice free_practice;  ///< The best laps and grid that free practice leaves.
    std::vector<std::string> race_opponents;  ///< The last race field's, for its free practice.
    std::int32_t laps = 0;
    race::ReplayBattle battle;
    bool career_run = false;  ///< The field is a career's, gridded by weight per power.
    /// What a build that failed while a replay played asks to tell the player; empty otherwise.
    std::string failure_toast;
    float start_speed = 0;  ///< km/h
    bool rolling_start = false;
    double time_limit = 0;
    std::int32_t start_kind = 0;

    // The run.
    DrawnCars drawn;
    /// Each player's inputs as the car used them in the last tick.
    sim::ControlInputs player_inputs;
    sim::ControlInputs second_inputs;
    /// An online race's: by opponent, the name of the player who drives it; empty for a CPU car.
    std::vector<std::string> online_names;
    std::string online_own_name;       ///< The name this machine's player goes by online.
    std::int32_t second_position = 0;  ///< Player two's place at its finish; 0 before.
    /// Of two players, which one finished first: player one's entry or player two's.
    std::array<bool, 2> first_finisher = {};
    double run_start_clock = 0;  ///< The race clock when a licence test's lap started.
    /// The session's record sectors and lap, in milliseconds, which each solo run starts from.
    std::array<std::uint32_t, 5> session_best_times = {sim::exact::kNoTime, sim::exact::kNoTime,
                                                       sim::exact::kNoTime, sim::exact::kNoTime,
                                                       sim::exact::kNoTime};
    double after_finish_time = 0;
    std::vector<double> lap_times;
    float top_speed = 0;
    float top_speed_any = 0;
    double odometer = 0;
    std::vector<double> opponent_trip;  ///< Metres each opponent has driven this run.
    bool lap_started_before = false;
    std::int32_t lap_ticks = 0;
    std::int32_t lap_start_tick = 0;

private:
    bool loaded_ = false;
    double race_clock_ = 0;
    double countdown_ = 0;
    bool finished_ = false;
    std::int32_t finish_position_ = 0;
    bool licence_style_ = false;

    bool build_event_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                           std::string& failure);
    bool build_solo_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                          std::string& failure);
    void take_practice_field(const Launch& launch, const FieldRequest& request,
                             race::FieldConfig& config) const;
    void take_event_start(const Launch& launch, const FieldRequest& request,
                          race::FieldConfig& config);
    void take_career_rule(const Launch& launch, const FieldRequest& request,
                          race::FieldConfig& config);
    void take_battle(const Launch& launch, const FieldRequest& request, race::FieldConfig& config);
    void decide_laps(const Launch& launch, const FieldRequest& request);
    void take_run_options(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                          race::FieldConfig& config) const;
    void bind_field(race::RaceField& built);
    /// Player two's finish, once the field reports it.
    void take_second_finish();
};

}  // namespace trov::race_screen
