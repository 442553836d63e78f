#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "race/clock/fixed_step.h"
#include "race/replay/replay.h"
#include "race/screen/launch/field_outcome.h"
#include "race/screen/results/finish_rank.h"
#include "race/track/race_track.h"
#include "sim/build/mode_rules.h"
#include "sim/field/field_config.h"
#include "sim/field/race_field.h"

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

namespace trov::test {
struct RunStage;
}

namespace trov::race_screen {

class Launch;
struct RaceSetup;
class RunMode;

/// An online race's players as its field was built: by opponent, the name of the player who drives
/// it (empty for a CPU car), and the name this machine's player goes by.
struct OnlineNames {
    std::vector<std::string> names;
    std::string own_name;
};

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
    /// An online race's field: who races where, and which cars are the other machines'. It hands
    /// back who sits in each seat.
    std::function<OnlineNames(race::FieldConfig&)> online_field;
    /// What the data logger's analysis race adds to every field built while its replay plays.
    std::function<void(race::ExactFieldOptions&)> logger_options;
};

/// A solo run's flying start: the car runs up to the line at the event's own speed, and the run
/// is timed from the line.
bool flying_start(const race::EventStart& start);

/// What the course's runs are and what the last field build decided of them.
struct RunTerms {
    bool event_race = false;    ///< The runs race the launch's field, rather than run solo.
    bool free_session = false;  ///< Free practice on the race's course, without a lap count.
    std::int32_t laps = 0;
    race::ReplayBattle battle;
    bool career_run = false;  ///< The field is a career's, gridded by weight per power.
    /// What a build that failed while a replay played asks to tell the player; empty otherwise.
    std::string failure_toast;
    float start_speed = 0;  ///< km/h
    bool rolling_start = false;
    double time_limit = 0;
    std::int32_t start_kind = 0;
};

/// The course as a track and the exact race on it: the field of an event race or the solo field of
/// a time trial, the fixed step that ticks it, and what its build decided. It knows no GPU and no
/// window. The field is declared after the track, so it goes first. Owned by the race screen's
/// run; main thread only.
class RunCourse {
public:
    RunCourse() = default;
    RunCourse(const RunCourse&) = delete;
    RunCourse& operator=(const RunCourse&) = delete;
    ~RunCourse();

    /// Throws FormatError for a course without a road.
    void build_track(const Vfs& vfs, ByteSpan course_file, const std::string& course);
    /// The course's track is `built`, dropping the field on the last; null leaves no track.
    void take_track(std::unique_ptr<race::RaceTrack> built);
    race::RaceTrack* track() const { return track_.get(); }

    /// The disc program's tables, read once and then cached: reading them changes nothing that the
    /// run's readers see, so a reader may ask for them.
    bool load_program_data(const Vfs& vfs, std::string& failure) const;
    const std::shared_ptr<const sim::exact::ProgramData>& program_data() const {
        return program_data_;
    }

    /// The runs that follow race the launch's field, or run solo.
    void choose_event_race(bool races_field) { terms_.event_race = races_field; }
    /// The next run is free practice on the race's course, when its stop line has a pit box;
    /// false, and logged, when it has none.
    bool begin_free_session(const Vfs* vfs, ByteSpan course_file, const std::string& course);
    /// Free practice ends: its best laps, by the names that `setup` shows, make the grid of the
    /// race that follows.
    void end_free_session(const RaceSetup& setup);
    /// The best laps and grid that free practice leaves.
    const FreePractice& free_practice() const { return free_practice_; }
    /// The screen leaves the course: its track goes, and free practice with the grid it left.
    void leave_course();

    /// Builds the field of a new run, dropping the last.
    FieldOutcome build_field(const Launch& launch, const RunMode& mode,
                             const FieldRequest& request);
    void drop_field();
    /// What the last build decided.
    const RunTerms& terms() const { return terms_; }

    /// How the run's exact race is raced, before the field's own choices.
    race::ExactFieldOptions exact_options(const Launch& launch, const RunMode& mode,
                                          const FieldRequest& request) const;
    /// The split-screen battle of the current settings.
    race::ReplayBattle live_battle(const Launch& launch, const data::CarDatabase& database,
                                   const IniDocument* config) const;
    /// The solo mode of a run without an event race; none for an event race.
    std::optional<sim::exact::Conductor> solo_conductor(const Launch& launch) const;

    /// The event race's field; null for a solo run and before a build.
    race::RaceField* field() const { return field_.get(); }
    /// The solo run's field; null for an event race and before a build.
    race::RaceField* solo_field() const { return solo_field_.get(); }
    /// The field that runs: the race field, else the solo field; null before a build.
    race::RaceField* active_field() const { return field_ ? field_.get() : solo_field_.get(); }
    /// The player's car in the field that runs; null before a build.
    race::RaceVehicle* player_vehicle() const { return player_vehicle_; }
    /// A second player races in the field.
    bool has_second() const { return field_ && field_->second().present(); }
    int car_count() const;
    /// The player's car on its grid pose with its start speed, in metres a second.
    float start_speed_ms(const Launch& launch) const;
    /// An online race's players, as its last build found them.
    const OnlineNames& online_names() const { return online_names_; }

    /// A saved run's best lap becomes the free run's ghost: in the recorders that keep its best
    /// laps across runs, which are made for it, and in the live field. False when there is no
    /// saved lap (null) or the recorders refuse it.
    bool take_saved_best_lap(const sim::exact::SoloRecorders* saved);
    /// The run's own best lap becomes its ghost: in the live field when it has one, else in the
    /// recorders that the next field is built with.
    void best_lap_to_ghost();
    /// The free runs' best laps are forgotten with their recorders.
    void forget_solo_recorders() { solo_recorders_.reset(); }

    /// The session's record sectors and lap, in milliseconds, which each solo run starts from.
    const std::array<std::uint32_t, 5>& session_best_times() const { return session_best_times_; }
    /// The session's record sectors and lap, as a solo run's exact race last had them.
    void take_session_bests(const std::array<std::uint32_t, 5>& times) {
        session_best_times_ = times;
    }
    /// A new session has no records yet.
    void forget_session_bests() { session_best_times_.fill(sim::exact::kNoTime); }

    /// Turns frame times into the field's ticks.
    const race::FixedStep& fixed_step() const { return fixed_step_; }
    /// How far the drawn frame lies between the last two ticks, from 0 to 1.
    float tick_fraction() const {
        return static_cast<float>(fixed_step_.remainder / fixed_step_.step);
    }
    /// A frame's `seconds` go to the fixed step: the ticks to run now, of which whole ticks beyond
    /// `most` are dropped.
    int advance_ticks(double seconds, int most) { return fixed_step_.advance(seconds, most); }
    /// The drawn frame lies on the last tick, with no time left over for the next.
    void start_clock_on_tick() { fixed_step_.start_on_tick(); }
    /// An online race's layer is lent the fixed step, which follows the session's clock in place
    /// of the frame's.
    race::FixedStep& lend_clock_to_online() { return fixed_step_; }

private:
    /// Tests stand fakes in for the track, the fields and the player's car.
    friend struct trov::test::RunStage;

    std::unique_ptr<race::RaceTrack> track_;
    /// Filled by the first `load_program_data`.
    mutable std::shared_ptr<const sim::exact::ProgramData> program_data_;
    std::unique_ptr<race::RaceField> field_;
    std::unique_ptr<race::RaceField> solo_field_;
    race::RaceVehicle* player_vehicle_ = nullptr;
    std::shared_ptr<sim::exact::SoloRecorders> solo_recorders_;
    race::FixedStep fixed_step_;
    RunTerms terms_;
    FreePractice free_practice_;
    std::vector<std::string> race_opponents_;  ///< The last race field's, for its free practice.
    OnlineNames online_names_;
    std::array<std::uint32_t, 5> session_best_times_ = {sim::exact::kNoTime, sim::exact::kNoTime,
                                                        sim::exact::kNoTime, sim::exact::kNoTime,
                                                        sim::exact::kNoTime};

    /// The recorders in which a free run keeps its best laps across runs, made when there are none
    /// yet.
    sim::exact::SoloRecorders& free_run_recorders();
    bool has_pit_box(const Vfs* vfs, ByteSpan course_file, const std::string& course) const;
    FieldOutcome build_event_field(const Launch& launch, const RunMode& mode,
                                   const FieldRequest& request);
    FieldOutcome build_solo_field(const Launch& launch, const RunMode& mode,
                                  const FieldRequest& request);
    void take_practice_field(const Launch& launch, const FieldRequest& request,
                             race::FieldConfig& config) const;
    void take_run_options(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                          race::FieldConfig& config) const;
    void bind_field(race::RaceField& built);
};

}  // namespace trov::race_screen
