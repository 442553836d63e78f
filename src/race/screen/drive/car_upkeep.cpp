/*
 * Runs the per-tick chores for the player's car after the simulation has stepped. While a replay
 * plays, the gear hint is blank, the dirt stands still and no pylon is reported.
 */
#include "race/screen/drive/car_upkeep.h"

#include "core/log/log.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {
namespace {

/// What a solo field is told of a car that touched a pylon.
constexpr int kPylonHit = 2;

}  // namespace

void CarUpkeep::after_tick(Run& run, const RunMode& mode, bool pylon_touched) {
    update_gear_hint(run, mode);
    update_dirt(run, mode);
    report_pylon_touch(run, mode, pylon_touched);
}

void CarUpkeep::update_gear_hint(const Run& run, const RunMode& mode) {
    // Cleared first, so that no hint from an earlier tick lingers when there is no car or a replay
    // plays.
    gear_hint_ = -1;
    gear_hint_braking_ = false;
    if (run.player_vehicle() && !mode.replay_playing()) {
        bool braking = false;
        gear_hint_ = run.player_vehicle()->gear_hint(braking);
        gear_hint_braking_ = braking;
    }
}

void CarUpkeep::update_dirt(const Run& run, const RunMode& mode) {
    if (!run.player_vehicle() || mode.replay_playing()) {
        return;
    }
    const float dirt = run.player_vehicle()->telemetry().dirt;
    // A negative reading means unknown and leaves the last known dirt in place.
    if (dirt >= 0) {
        dirt_ = dirt;
    }
}

void CarUpkeep::report_pylon_touch(Run& run, const RunMode& mode, bool touched) {
    // A full field takes precedence: only a run without one counts as solo.
    const bool solo = !run.field() && run.solo_field();
    if (!touched || !solo || mode.replay_playing() || mode.demo_playing()) {
        return;
    }
    race::exact_report_hit(*run.solo_field(), 0, kPylonHit);
    // Each touch is reported to the field above, but only the first of a run is logged.
    if (pylon_logged_) {
        return;
    }
    pylon_logged_ = true;
    const sim::VehicleState& state = run.player_vehicle()->state();
    log_message(LogLevel::info, "Race: pylon touched at (%.1f %.1f %.1f), %.0f km/h",
                state.position.x, state.position.y, state.position.z, state.speed_kmh);
}

}  // namespace trov::race_screen
