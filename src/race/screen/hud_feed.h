#pragma once

#include <cstdint>
#include <string>

#include "race/hud/data/hud_data.h"
#include "race/hud/events/hud_run.h"

namespace trov::race {
class CameraRig;
struct CarSetup;
struct LicenseRun;
struct LicenseTimes;
}  // namespace trov::race

namespace trov::race_screen {

class Launch;
class LapEvents;
class Run;
struct RunMode;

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
    bool split_horizontal = true;
    bool speed_in_miles = false;
    bool two_player_replay = false;
    bool ghost_running = false;     ///< A whole-run or lap ghost is shown.
    bool licence_failed = false;    ///< The time trial failed in the licence manner.
    double machine_test_time = -1;  ///< The machine test's stored final time.
    double flying_start_time = -1;  ///< The race clock at the flying start signal.
    double standing_countdown = 0;  ///< A solo run's standing start: its whole countdown.
    double run_start_clock = 0;     ///< The race clock when a licence run's timing began.
    std::string course_label;
};

/// The HUD's picture of one frame for one player (0 or 1): the car's meters, the laps and times,
/// the place in the field, the countdown and the other cars on the map. The camera is that
/// player's.
race::HudData hud_data(const HudSources& sources, const race::CameraRig& camera, int player);

/// The countdown the HUD shows at a field's race time `t`: the seconds left in the last three,
/// 0 for a second after the start signal (a rolling start's signal comes 5 s in), else -1.
double field_countdown(double t, bool rolling_start);

/// The same for a solo run: `countdown` is what is left of a standing start, `clock` the race
/// clock since it ended, `flying_start` the clock at a flying start's signal (negative none).
double solo_countdown(double standing, double countdown, double clock, double flying_start);

/// A free session's record time in seconds, from its milliseconds; -1 when it holds none.
double session_record_seconds(std::uint32_t ms);

/// The speedometer's top speed of a car: its last gear at the rev limit on the rear tyres, in
/// km/h; 0 without gears or final drive.
float hud_top_speed_kmh(const race::CarSetup& setup);

}  // namespace trov::race_screen
