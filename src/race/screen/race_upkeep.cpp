/*
 * Reads the gear hint and the dirt level off the player's car and passes a touched pylon on to the
 * solo field. All three stand aside while a replay plays, and the pylon report during a
 * demonstration too.
 */
#include "core/log.h"
#include "race/screen/race_screen.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {
namespace {

/// What a solo field is told of a car that touched a pylon.
constexpr int kPylonHit = 2;

}  // namespace

void RaceScreen::update_gear_hint() {
    // Reset first, so that without a car or in a replay no earlier hint lingers.
    gear_hint = -1;
    gear_hint_flag = false;
    if (run.player_vehicle && !mode.replay_playing) {
        bool braking = false;
        gear_hint = run.player_vehicle->gear_hint(braking);
        gear_hint_flag = braking;
    }
}

void RaceScreen::update_dirt() {
    if (!run.player_vehicle || mode.replay_playing) {
        return;
    }
    const float dirt = run.player_vehicle->telemetry().dirt;
    // A negative reading keeps the last level.
    if (dirt >= 0) {
        dirt_level = dirt;
    }
}

void RaceScreen::report_pylon_touch(bool touched) {
    const bool solo = !run.field && run.solo_field;
    if (!touched || !solo || mode.replay_playing || mode.demo_playing) {
        return;
    }
    // Every touch reported here reaches the field; pylon_logged limits only the log line below.
    race::exact_report_hit(*run.solo_field, 0, kPylonHit);
    if (pylon_logged) {
        return;
    }
    pylon_logged = true;
    const sim::VehicleState& state = run.player_vehicle->state();
    log_message(LogLevel::info, "Race: pylon touched at (%.1f %.1f %.1f), %.0f km/h",
                state.position.x, state.position.y, state.position.z, state.speed_kmh);
}

}  // namespace trov::race_screen
