#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/hud/data/hud_data.h"
#include "race/hud/events/hud_run.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class CameraRig;
class RaceField;
struct CarSetup;
struct LicenseRun;
struct LicenseTimes;
}  // namespace trov::race

namespace trov::race_screen {

class Launch;
class LapEvents;
class Run;
class RunMode;

/// `solo_icon_car` while no pole message names a car.
inline constexpr std::int32_t kNoIconCar = -100;

/// Everything a frame's HUD record is filled from. The references outlive the call.
struct HudSources {
    const Run& run;
    const RunMode& mode;
    const Launch& launch;
    const LapEvents& lap_events;
    const race::CarSetup& player_setup;
    const race::LicenseTimes& medal_times;
    const race::LicenseRun& license_run;
    race::HudRun hud_run = race::HudRun::race;
    std::int32_t forced_mode = -1;  ///< The developer preset's HUD mode; negative none.
    /// Two players' halves stand one above the other; false without a window to ask.
    bool split_horizontal = false;
    bool speed_in_miles = false;
    bool two_player_replay = false;
    bool ghost_running = false;     ///< The run has a whole-run or lap ghost.
    double machine_test_time = -1;  ///< The machine test's stored final time.
    double flying_start_time = -1;  ///< The race clock at the flying start signal.
    double pod_sit_timer = -1;      ///< Since player one's pod-race disqualification; -1 none.
    std::int32_t solo_icon_car = kNoIconCar;  ///< The car of a free practice's pole line.
    std::string course_label;
};

/// The HUD's picture of one frame for one player (0 or 1): the car's meters and the inputs it
/// was driven with, the laps and times, the place in the field, the countdown and the other cars
/// on the map. The camera is that player's.
race::HudData hud_data(const HudSources& sources, const race::CameraRig& camera, int player);
/// The same into `data`, which starts afresh but keeps the room of its texts and lists, so that
/// a HUD filled every frame allocates nothing. Its event messages stay as they were, for the
/// caller to copy this frame's over.
void hud_data(const HudSources& sources, const race::CameraRig& camera, int player,
              race::HudData& data);

/// What the HUD asks of a run to know which kind it is.
struct HudRunFacts {
    bool split_screen = false;
    bool go_timing = false;
    std::int32_t machine_test_kind = 0;
    bool licence = false;
    bool free_session = false;
    bool has_field = false;
    bool from_menu = false;
    std::string mode;  ///< The menu request's.
};

/// The run as the HUD sees it: a split screen, a machine test, a licence test and a free
/// session come before a race on a field; a run that no menu asked for is a time trial, and a
/// menu's free run is one.
race::HudRun hud_run_of(const HudRunFacts& facts);

/// The countdown the HUD shows at a field's race time `t`: the seconds left in the last three,
/// 0 for a second after the start signal (a rolling start's signal comes 5 s in), else -1.
double field_countdown(double t, bool rolling_start);

/// The same for a solo run. A standing start `counts_down`: `left` is what remains of it and 0
/// shows while the race `clock` is in its first second. Otherwise a flying start shows 0 for a
/// second from its signal at `flying_start` (negative none).
double solo_countdown(bool counts_down, double left, double clock, double flying_start);

/// A free session's record time in seconds, from its milliseconds; -1 when it holds none.
double session_record_seconds(std::uint32_t ms);

/// The speedometer's top speed of a car: its last gear at the rev limit on the rear tyres, in
/// km/h; 0 without gears or final drive.
float hud_top_speed_kmh(const race::CarSetup& setup);

/// The opponents' top speeds on a replay's HUD, worked out once for each opponent's car. Main
/// thread only.
class OpponentTopSpeeds {
public:
    /// Works out every opponent's of the field whose car it has not worked out yet.
    void prepare(const data::CarDatabase& database, const race::RaceField& field);
    /// Opponent `opponent`'s of the field, in km/h.
    float of(const data::CarDatabase& database, const race::RaceField& field, int opponent);

private:
    struct Known {
        std::string label;
        float kmh = -1;
    };
    std::vector<Known> known_;
};

}  // namespace trov::race_screen
