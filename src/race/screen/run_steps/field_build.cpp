/*
 * Builds the cars of a run in a fixed order: old models go, the run builds its field from a
 * request, and only then do the second car, the opponents, their paints and their sounds follow,
 * since each reads the field or the run's terms. `field_sources` gathers references to the race's
 * parts, so its result must not outlive them. A failed build skips the cars and sounds and ends in
 * toasts instead.
 */
#include "race/screen/run_steps/field_build.h"

#include "app/app.h"
#include "race/screen/hud/toast.h"
#include "race/screen/race_parts.h"
#include "race/screen/starts/field_request.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {

FieldSources field_sources(RaceParts& parts, OnlineRace& online) {
    return {.launch = parts.launch,
            .mode = parts.mode,
            .setup = parts.setup,
            .drivers = parts.drivers,
            .condition = parts.upkeep.condition(),
            .upkeep = parts.upkeep,
            .demo = parts.watched.demo(),
            .ghosts = parts.ghosts,
            .run = parts.run,
            .world = parts.world,
            .online = online,
            .logger = &parts.logger};
}

FieldOutcome build_run_field(App& app, RaceParts& parts, const FieldSources& sources,
                             Toast& toasts) {
    World& world = parts.world;
    Run& run = parts.run;
    Launch& launch = parts.launch;
    const RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    RaceSetup& setup = parts.setup;
    // Nothing read or built for this field outlives its build.
    struct LetGo {
        // The destructor ends the build on the way out, after the outcome has been settled,
        // whether or not the field was built.
        World& world;
        ~LetGo() { world.end_field_build(); }
    } let_go{world};
    world.drop_opponent_models();
    const FieldRequest request = field_request(app, sources);
    FieldOutcome outcome = run.build_field(launch, mode, request);
    const bool built = outcome.built();
    // Player two's camera falls back to the first car's points once its own model is gone. It
    // stays there if the field fails, if there is no second car or if that car's build fails.
    if (world.drop_second_model() && world.player_visual()) {
        cameras.mount_second(world.player_visual()->mounts());
    }
    if (built && run.has_second()) {
        if (world.build_second_car(*app.gpu, *app.vfs, setup, launch, run.terms().battle)) {
            // Player two's camera sits where its own car's points say.
            cameras.mount_second(world.second_visual()->mounts());
        }
    }
    if (built && run.field()) {
        // The field settles who races; a rebuilt run races the same cars in the same paints.
        launch.opponent_ids = run.field()->opponents().labels();
        parts.hud.prepare_field(setup.database, *run.field());
    }
    if (built) {
        // Free practice and a licence behind a pace car have opponents without a race field.
        cameras.forget_camera_car();
        // The active field is used because it also covers runs that have opponents but no race
        // field. A returned paint replaces the planned one, so a rebuild keeps it.
        if (const auto paint = world.build_field_cars(*app.gpu, *app.vfs, setup, launch,
                                                      *run.active_field(), parts.paints)) {
            launch.plan.paint = *paint;
        }
        parts.audio.load_opponent_sounds(app);
        parts.audio.load_engines(app, false);
        if (run.solo_conductor(launch) == sim::exact::Conductor::free_practice) {
            parts.solo.start_practice();
        }
    } else {
        // An event race is left out of this message even when it is being replayed.
        if (!run.terms().event_race && (mode.replay_playing() || mode.demo_playing())) {
            toasts.show("This replay cannot be played.");
        }
        // Models kept from before are dropped after a failure, so a later build does not start
        // from them.
        world.forget_kept_models();
        // This is separate from the replay's message, so a failed replay can show both toasts.
        if (!run.terms().failure_toast.empty()) {
            toasts.show(run.terms().failure_toast);
        }
    }
    return outcome;
}

}  // namespace trov::race_screen
