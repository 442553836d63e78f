/*
 * Applies the developer preset's choices to the cameras and the clock of what is playing. Views
 * that the preset leaves out change nothing.
 */
#include "race/screen/run_steps/preset_views.h"

#include <optional>

#include "race/screen/race_parts.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

namespace {

/// The replay seen from one of the rig's own views of the player's car.
void film_replay_from(RaceParts& parts, std::int32_t camera) {
    const Run& run = parts.run;
    // The player's car is read without a check, so a preset may name a camera only when the run
    // has one.
    parts.cameras.film_from_view(static_cast<race::CameraMode>(camera), parts.world.player_visual(),
                                 run.drawn().player(), run.player_vehicle()->setup());
}

}  // namespace

void take_preset_replay_views(RaceParts& parts, const DirectedRun& run) {
    // The clock restarts only when the preset names views.
    if (const std::optional<PresetViews> views = parts.presets.replay_views()) {
        parts.cameras.take_preset_views(views->mode, views->target, run);
        parts.run.restart_clock();
    }
}

std::int32_t take_preset_start_views(RaceParts& parts) {
    const PresetStartViews views = parts.presets.start_views();
    if (views.items) {
        parts.cameras.take_replay_items(*views.items);
    }
    // View 0 is a real view; a negative number leaves the camera alone.
    if (views.camera >= 0) {
        film_replay_from(parts, views.camera);
    }
    return views.option_rows;
}

}  // namespace trov::race_screen
