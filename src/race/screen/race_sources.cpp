/*
 * Gathers the state of the run, world, mode and launch into the small structs that the cameras,
 * views, pod race, solo runs, flying start and performance log take as input. Each function only
 * fills its struct and returns it; the decisions made here are which flags combine and which
 * optional parts are left at their defaults. Plain values are as they stood at the call, while
 * pointers and callbacks reach into the caller's objects, so a result must not outlive them.
 */
#include "race/screen/race_sources.h"

#include "audio/race_music/race_music.h"
#include "race/screen/ghosts.h"
#include "race/screen/launch.h"
#include "race/screen/race_facts.h"
#include "race/screen/race_setup.h"
#include "race/screen/run.h"
#include "race/screen/run_mode.h"
#include "race/screen/world.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

/// The race's own text of that name in the disc's language, else the fallback.
std::function<std::string(const char* name, const char* fallback)> race_text(RaceSetup& setup,
                                                                             const Vfs* vfs) {
    // Holds `setup` by reference and `vfs` as a bare pointer, so both must still exist whenever
    // the text is looked up, not just when the struct is made.
    return [&setup, vfs](const char* name, const char* fallback) {
        return setup.text(vfs, name, fallback, true);
    };
}

/// Where the cars are drawn between their last two ticks.
float tick_fraction(const Run& run) {
    // The time left over since the last tick as a share of one tick: a remainder of 0.005 s with a
    // step of 0.02 s gives 0.25. The step must not be zero.
    return static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
}

}  // namespace

CameraRun camera_run(const Run& run, const World& world, const RunMode& mode, const Launch& launch,
                     race::RaceMusic& music, AudioEngine* audio, bool cut_logging) {
    CameraRun filmed;
    DirectedRun& directed = filmed.directed;
    directed.field = run.field.get();
    directed.player = run.player_vehicle;
    directed.player_drawn = &run.drawn_state;
    directed.track = run.track.get();
    directed.player_visual = world.player_visual.get();
    directed.opponent_visuals = &world.opponent_visuals;
    directed.markers = &music.markers;
    directed.fraction = tick_fraction(run);
    directed.countdown = run.countdown;
    directed.replay_playing = mode.replay_playing;
    directed.attract_demo = mode.attract_demo;
    directed.menu_backdrop = mode.menu_backdrop;
    // A demo counts as a replay view unless it is the running preview; a career preview counts in
    // its own right, and alone sets `demo_view` below.
    directed.replay_view =
        mode.replay_playing || (mode.demo_playing && !mode.preview_running) || mode.career_preview;
    directed.demo_view = mode.career_preview;
    directed.two_player = launch.split_screen;
    directed.cut_logging = cut_logging;
    // Without audio the callback stays unset. Otherwise it keeps the address of `music` and the
    // audio pointer, and steps the markers only when called.
    if (audio) {
        directed.step_music = [&music, audio] { music.step_markers(*audio); };
    }
    filmed.time_to_start = run.time_to_start();
    filmed.live = mode.live();
    filmed.demo_playing = mode.demo_playing;
    // The second car's fields are filled only for a run that has one, so they keep their defaults
    // otherwise.
    if (run.has_second()) {
        filmed.second_drawn = &run.second_drawn_state;
        filmed.second_visual = world.second_visual.get();
    }
    return filmed;
}

ViewFacts view_facts(const Launch& launch, const RunMode& mode, const Run& run,
                     const Cameras& cameras, const Ghosts& ghosts, std::uint64_t frame,
                     double frame_dt) {
    ViewFacts facts;
    facts.watched = mode.replay_playing || mode.watched();
    facts.replay_playing = mode.replay_playing;
    const bool demo = mode.demo_playing && !mode.preview_running;
    facts.player_mirror = !demo && launch.request.action != "go_preview";
    const race::RaceField* field = run.field.get();
    const std::int32_t followed = cameras.direction.followed_car;
    // The followed index is checked against the field before use, so a negative or outdated one
    // leaves `followed` at its default. Opponent 0 becomes 2, opponent 3 becomes 5.
    if (field && followed >= 0 && followed < field->opponents()) {
        facts.followed = 2 + followed;
    }
    facts.frame = frame;
    facts.frame_dt = frame_dt;
    facts.ghost = ghosts.visible;
    facts.run_ghost = ghosts.car_shown(run_facts(launch, mode, run), mode, launch, run);
    facts.fraction = tick_fraction(run);
    return facts;
}

PodRun pod_run(Run& run, const Launch& launch, const RunMode& mode, RaceSetup& setup,
               const Vfs* vfs) {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .database = setup.database,
            .vfs = vfs,
            .text = race_text(setup, vfs)};
}

SoloRun solo_run(Run& run, const Launch& launch, const RunMode& mode, LapEvents& lap_events,
                 RaceSetup& setup, const Vfs* vfs, render::GpuContext* gpu) {
    // The kind is worked out now, from the launch, mode and run as they stand; a struct kept
    // across a change of mode would still carry the old kind.
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .lap_events = lap_events,
            .database = setup.database,
            .kind = run_kind(launch, mode, run),
            .text = race_text(setup, vfs),
            .car_name =
                [&setup](const std::string& label) { return setup.car_display_name(label, false); },
            .player_name = setup.player_setup.name,
            .vfs = vfs,
            .gpu = gpu};
}

FlyingStartRun flying_start_run(const Run& run, const Launch& launch, const RunMode& mode,
                                LapEvents& lap_events, RaceSetup& setup, const Vfs* vfs,
                                race::RaceSfx& sfx, VoiceMixer* mixer) {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .kind = run_kind(launch, mode, run),
            .text = race_text(setup, vfs),
            .lap_events = lap_events,
            .sfx = sfx,
            .mixer = mixer};
}

RaceLogs::PerfSources perf_sources(const World& world, const View& view, const AudioEngine* audio,
                                   const std::string& course_label) {
    // Passes on the address of the caller's label, so it must be a string that outlives the
    // result; a temporary would bind to the parameter and leave the pointer dangling.
    return {.course_loaded = world.course_scene != nullptr,
            .main_view = view.main.get(),
            .audio = audio,
            .course_label = &course_label};
}

}  // namespace trov::race_screen
