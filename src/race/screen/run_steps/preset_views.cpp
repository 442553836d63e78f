#include "race/screen/run_steps/preset_views.h"

#include <optional>

#include "core/time/tick.h"
#include "pad/pad_state.h"
#include "race/screen/race_parts.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

namespace {

/// The replay seen from one of the rig's own views of the player's car.
void film_replay_from(RaceParts& parts, std::int32_t camera) {
    Run& run = parts.run;
    race::CameraRig& rig = parts.cameras.camera();
    rig.set_mode(static_cast<race::CameraMode>(camera));
    Cameras::bind_car(rig, parts.world.player_visual());
    rig.snap(run.drawn().player());
    rig.update(run.drawn().player(), run.player_vehicle()->setup(), PadState{}, kTickSeconds);
}

}  // namespace

void take_preset_replay_views(RaceParts& parts, const DirectedRun& run) {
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
    if (views.camera >= 0) {
        film_replay_from(parts, views.camera);
    }
    return views.option_rows;
}

}  // namespace trov::race_screen
