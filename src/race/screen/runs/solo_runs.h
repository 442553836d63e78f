#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/hud/events/event_display.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/menus/overlays/machine_test.h"
#include "race/menus/overlays/time_trial_overlay.h"
#include "race/screen/launch/run.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "race/screen/results/run_end.h"
#include "race/screen/results/run_result.h"
#include "race/screen/runs/hud_feed.h"
#include "sim/event/license.h"

namespace trov {
class Ui;
class Vfs;
}  // namespace trov

namespace trov::data {
class CarDatabase;
}

namespace trov::render {
class GpuContext;
class PrizeView;
}  // namespace trov::render

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::text {
class GameFonts;
}

namespace trov::test {
struct SoloStage;
}

namespace trov::race_screen {

class LapEvents;
class Launch;
class Run;
class RunMode;

/// What a solo run reads of the race screen.
struct SoloRun {
    const Run& run;
    const Launch& launch;
    const RunMode& mode;
    const LapEvents& lap_events;
    const data::CarDatabase& database;
    race::RunKind kind = race::RunKind::plain_race;
    /// The race's own text of that name in the disc's language, else the fallback.
    std::function<std::string(const char* name, const char* fallback)> text;
    /// A car's name as the race's messages show it.
    std::function<std::string(const std::string& label)> car_name;
    const std::string& player_name;
    const std::string& course_name;  ///< Names a course time trial's list of records.
    /// Where the prize scene of a licence medal is read from and drawn with; null for none.
    const Vfs* vfs = nullptr;
    render::GpuContext* gpu = nullptr;
};

/// What a step of a solo run hands back to the race screen, which the screen carries out: the
/// messages and notices for the event display, the run's end, and what its ranking tells the
/// lap events and the pause.
struct SoloNews {
    /// The free practice's warm-up message shows 3 s after it is given, for 3 s.
    static constexpr float kQualifyDelay = 3;
    static constexpr float kQualifySeconds = 3;

    std::vector<std::string> messages;  ///< For the next tick's event display.
    /// The free practice's warm-up message, for the player's event display.
    std::optional<race::EventDisplay::Message> qualify_notice;
    bool start_signal = false;  ///< The player left the pits of a free practice.
    bool retry_locked = false;  ///< The finish's ranking locks the pause's retry.
    /// The session's record sectors and lap, which the run keeps.
    std::optional<std::array<std::uint32_t, 5>> session_bests;
    std::optional<RunFinish> finish;  ///< The run ended in this tick.
    bool new_best = false;            ///< The finish is a session record: the run's new best.
    std::optional<std::int64_t> lap_done_ms;  ///< A lap that the session's best splits count.
};

/// The runs with no field: the time trial, the licence test with its medal times, its result,
/// the best result of this screen and the medal's prize scene, the machine tests with their
/// marks, and the result each shows once it is over. Owned by the race screen, stepped after each
/// tick and drawn on the main thread.
class SoloRuns {
public:
    SoloRuns();
    ~SoloRuns();

    /// Reads the solo field after a tick, once the run's clocks follow it: in a live run, its
    /// notices and result.
    SoloNews step(const SoloRun& solo);
    /// Finds the machine test's marks crossed since the last tick, for the next lap events.
    void tick_machine_test(const Run& run, const Launch& launch, const RunMode& mode,
                           bool finished_before);
    /// Moves the prize scene once its medal's delay after the finish has passed.
    void tick_prize_scene(const Run& run, double t);
    /// Ranks a finished run against the records, into `news`: whether that locks the pause's
    /// retry, and what the lap events count.
    void rank_finish(const SoloRun& solo, double value, bool speed, std::int32_t retry_lock,
                     SoloNews& news);
    /// What the result needs of a solo run's end: whether it failed, and a licence test's outcome.
    void add_facts(ResultFacts& facts, const Run& run, const Launch& launch,
                   const data::CarDatabase& database) const;
    /// The medal the result presents: -1 without a finished licence test.
    std::int32_t presented_medal() const;
    /// A new run's licence test: its medal times and how its run is judged; none without one.
    void begin_licence(const Launch& launch, const data::CarDatabase& database);
    /// A new run's machine test starts with none of its marks crossed.
    void reset_machine_test(std::int32_t kind);
    /// A new run: no machine test time is stored.
    void begin_run() { machine_test_time_ = -1; }
    /// The machine test's stored final time; -1 for none.
    double machine_test_time() const { return machine_test_time_; }
    /// A free practice's field is built: its warm-up and pole messages are still to come.
    void start_practice();

    /// A solo run's result over the race once it is over.
    void draw_result(Ui& ui, const SoloRun& solo, text::GameFonts& fonts, bool mph,
                     double overlay_delay);

    /// The licence test's medal times; none without a licence test.
    const race::LicenseTimes& medal_times() const { return medal_times_; }
    /// How the licence test's run is judged, and how it ended.
    const race::LicenseRun& license_run() const { return license_run_; }
    /// The best medal of this screen's tries of the licence test, with its time; none before one.
    const std::optional<LicenceBest>& best_licence() const { return best_licence_; }
    /// The medal whose prize scene the licence test's end shows; -1 for none.
    std::int32_t prize_medal() const { return prize_medal_; }
    /// The race clock when the licence test ended; -1 before it has.
    double licence_end_time() const { return licence_end_time_; }
    /// The licence test's end shows its failure: no pass, or no medal.
    bool licence_fail_shown() const { return licence_fail_shown_; }
    /// The car a free practice's pole message is about; `kNoIconCar` for none.
    std::int32_t solo_icon_car() const { return solo_icon_car_; }
    /// The machine test's marks crossed in the last tick.
    const std::vector<race::MachineTest::Crossing>& machine_crossings() const {
        return machine_crossings_;
    }

private:
    void announce_practice(const SoloRun& solo, const sim::exact::ExactRace& race, SoloNews& news);
    void announce_pole(const SoloRun& solo, std::int32_t car, SoloNews& news);
    void take_result(const SoloRun& solo, const sim::exact::ExactRace& race, SoloNews& news);
    /// A time trial's finish, or its failure off the course, ranked or as a licence's end.
    void end_time_trial(const SoloRun& solo, const sim::exact::ExactRace& race, double t,
                        SoloNews& news);
    /// A machine test's finish, ranked by its time or by its top speed.
    void end_machine_test(const SoloRun& solo, const sim::exact::ExactRace& race, double t,
                          SoloNews& news);
    void license_end(const SoloRun& solo, race::LicenseRun::State state, double time,
                     std::int32_t medal, const std::string& reason, SoloNews& news);
    void load_prize_scene(const SoloRun& solo, std::int32_t medal);
    void draw_licence_result(Ui& ui, const SoloRun& solo, text::GameFonts& fonts,
                             const SDL_FRect& canvas);
    void draw_time_trial_result(Ui& ui, const SoloRun& solo, text::GameFonts& fonts, bool mph,
                                double overlay_delay, const SDL_FRect& canvas);

    friend struct trov::test::SoloStage;

    race::LicenseTimes medal_times_;
    race::LicenseRun license_run_;
    std::int32_t prize_medal_ = -1;
    double licence_end_time_ = -1;
    bool licence_fail_shown_ = false;
    bool qualify_announced_ = false;  ///< The free practice's warm-up message has been shown.
    std::int32_t solo_icon_car_ = kNoIconCar;
    double machine_test_time_ = -1;
    std::vector<race::MachineTest::Crossing> machine_crossings_;
    std::optional<LicenceBest> best_licence_;
    std::unique_ptr<render::PrizeView> prize_view_;
    race::LicenseResultOverlay licence_overlay_;
    race::TimeTrialOverlay time_trial_overlay_;
    std::int32_t record_place_ = -1;
    race::MachineTest machine_marks_;
    double machine_distance_ = -1;  ///< The race distance at the last tick; -1 before the first.
    double machine_clock_ = 0;
};

}  // namespace trov::race_screen
