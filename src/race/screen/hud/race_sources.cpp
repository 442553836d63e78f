/*
 * Gathers, for one moment of the race, what its cameras, views, HUD and overlays need to know of
 * the run, so that each of them gets a small struct instead of asking every part itself. Several
 * results borrow rather than own: they carry pointers into the arguments, or functions that
 * capture them by reference, and must not outlive those arguments. The view that `logger_view_of`
 * returns is made to be passed on to `view_facts`.
 */
#include "race/screen/hud/race_sources.h"

#include <utility>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/race_music/race_music.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "race/screen/analyzer/logger_layout.h"
#include "race/screen/hud/logger_replay.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/playback.h"
#include "race/screen/runs/ghosts.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/world/world.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

/// The race's own text of that name in the disc's language, else the fallback.
std::function<std::string(const char* name, const char* fallback)> race_text(RaceSetup& setup,
                                                                             const Vfs* vfs) {
    // The setup is captured by reference and looked up at each call, so the returned function is
    // valid only as long as the setup is. The file system is captured as a plain pointer, which
    // may be null and is handed on as it is.
    return [&setup, vfs](const char* name, const char* fallback) {
        return setup.text(vfs, name, fallback, true);
    };
}

}  // namespace

// Null stands both for no application and for one whose file system is not set, so a caller needs
// a single test. The application keeps ownership.
const Vfs* vfs_of(const App* app) {
    return app ? app->vfs.get() : nullptr;
}

AudioEngine* audio_of(const App* app) {
    return app ? app->audio.get() : nullptr;
}

const PadState& player_pad(const App& app, int player) {
    // Static because the function returns a reference: an ordinary local would be gone by the time
    // the caller reads it.
    static const PadState kNone;
    return app.input ? app.input->players[player].race_pad : kNone;
}

CameraRun camera_run(const Run& run, const World& world, const RunMode& mode, const Launch& launch,
                     race::RaceMusic& music, AudioEngine* audio, bool cut_logging) {
    CameraRun filmed;
    DirectedRun& directed = filmed.directed;
    directed.field = run.field();
    directed.player = run.player_vehicle();
    // An address inside the run's drawn cars, not a copy, so the result must be used before the
    // run goes away.
    directed.player_drawn = &run.drawn().player();
    directed.track = run.track();
    directed.player_visual = world.player_visual();
    directed.opponent_visuals = world.opponent_visuals();
    directed.markers = &music.markers;
    directed.fraction = run.tick_fraction();
    directed.countdown = run.countdown();
    directed.replay_playing = mode.replay_playing();
    directed.attract_demo = mode.attract_demo();
    directed.menu_backdrop = mode.menu_backdrop();
    // Wider than `replay_playing`: a demo counts too unless its preview is running, and a career
    // preview counts either way. During a career preview both this and `demo_view` are set.
    directed.replay_view = mode.replay_playing() ||
                           (mode.demo_playing() && !mode.preview_running()) ||
                           mode.career_preview();
    directed.demo_view = mode.career_preview();
    directed.two_player = launch.split_screen;
    directed.cut_logging = cut_logging;
    // Without an audio engine `step_music` stays an empty function, while `markers` above is set
    // all the same. The function holds the music by reference and the engine by pointer.
    if (audio) {
        directed.step_music = [&music, audio] { music.step_markers(*audio); };
    }
    filmed.time_to_start = run.time_to_start();
    filmed.live = mode.live();
    filmed.demo_playing = mode.demo_playing();
    // The second car is asked for only when the run has one; otherwise both fields keep their
    // defaults.
    if (run.has_second()) {
        filmed.second_drawn = &run.drawn().second();
        filmed.second_visual = world.second_visual();
    }
    return filmed;
}

ViewFacts view_facts(const Launch& launch, const RunMode& mode, const Run& run,
                     const Cameras& cameras, const Ghosts& ghosts, std::uint64_t frame,
                     double frame_dt, const LoggerView& logger) {
    ViewFacts facts;
    facts.watched = mode.replay_playing() || mode.watched();
    facts.replay_playing = mode.replay_playing();
    const bool demo = mode.demo_playing() && !mode.preview_running();
    // Both a demo outside its running preview and a launch with the action "go_preview" turn the
    // player's mirror off. The action is tested separately because the demo test lets a running
    // preview through.
    facts.player_mirror = !demo && launch.request.action != "go_preview";
    const race::RaceField* field = run.field();
    const std::int32_t followed = cameras.direction().followed_car;
    // The field is tested first, since a run may have none, and then the index against the
    // opponents there are. A valid opponent is shifted by two: opponent 0 becomes 2 and opponent 3
    // becomes 5, so 0 and 1 never mean an opponent here. An index out of range leaves the default.
    if (field && followed >= 0 && followed < field->opponents().count()) {
        facts.followed = 2 + followed;
    }
    facts.frame = frame;
    facts.frame_dt = frame_dt;
    facts.ghost = ghosts.visible();
    // Either source is enough: the run's own ghost car, or a logger ghost marked exact. With the
    // default `logger` argument only the first can count.
    facts.run_ghost =
        ghosts.car_shown(run_facts(launch, mode, run), mode, launch, run) || logger.ghost.exact;
    facts.logger_ghost = logger.ghost.recorded;
    facts.covered_from = logger.covered_from;
    facts.fraction = run.tick_fraction();
    return facts;
}

LoggerView logger_view_of(const LoggerReplay& logger, const RunMode& mode, const Run& run,
                          const SDL_FRect& frame) {
    const Playback& playback = mode.playback();
    LoggerView seen;
    // While the logger does not run, the view keeps its defaults, which cover nothing of the
    // picture.
    if (!logger.running()) {
        return seen;
    }
    const bool plays = playback.playing();
    seen.ghost = logger_ghost(logger.session(), plays, playback.tick(), run.tick_fraction(),
                              run.fixed_step().step);
    const LoggerLayout layout = logger_layout(logger.page(), frame);
    // A blank layout leaves `covered_from` at 0, which readers take as no cover. With
    // `open_bottom` at 300, the page covers everything from 300 down.
    if (!layout.blank) {
        seen.covered_from = layout.open_bottom;
    }
    return seen;
}

PodRun pod_run(const Run& run, const Launch& launch, const RunMode& mode, RaceSetup& setup,
               const Vfs* vfs) {
    // Designated initialisers must follow the order in which the struct declares its members, here
    // and in the other returns of this kind; moving a member there means moving its line here.
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .database = setup.database,
            .vfs = vfs,
            .text = race_text(setup, vfs)};
}

SoloRun solo_run(const Run& run, const Launch& launch, const RunMode& mode,
                 const LapEvents& lap_events, RaceSetup& setup, const Vfs* vfs,
                 render::GpuContext* gpu) {
    // The run's kind is worked out once, as the struct is built, while texts and car names are
    // looked up through the setup whenever their functions are called.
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
            .course_name = setup.course_name,
            .vfs = vfs,
            .gpu = gpu};
}

// Takes the lap events as non-const, unlike `solo_run`, which only lends them for reading.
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

TitleFacts title_facts(const RaceSetup& setup, const Launch& launch, const RunMode& mode,
                       const Run& run, float start_speed) {
    return {.course_label = setup.course_label,
            .start_speed = start_speed,
            .run_kind = run_kind(launch, mode, run),
            .has_field = run.field() != nullptr,
            .has_event = !launch.event_id.empty()};
}

LapEventTick lap_event_tick(const Run& run, const Launch& launch, const RunMode& mode,
                            const SoloRuns& solo, const RaceSetup& setup) {
    LapEventTick in;
    in.field = run.field();
    in.track = run.track();
    // With a field the lap events tell only a battle from any other race.
    if (run.field()) {
        // `hud_run` is left out when there is a field: a split screen makes it a battle, anything
        // else a race.
        in.run = launch.split_screen ? race::HudRun::battle : race::HudRun::race;
    } else {
        in.run = hud_run(launch, run);
    }
    // A replay is tested before a watched run, so a run that is both counts as a replay. When
    // neither holds, `play` keeps its default.
    if (mode.replay_playing()) {
        in.play = race::HudPlay::replay;
    } else if (mode.watched()) {
        in.play = race::HudPlay::silent;
    }
    // Zero already counts as over: the tick on which the time to start reaches 0 is the first with
    // the countdown done.
    in.countdown_over = run.time_to_start() <= 0;
    in.free_run = run_kind(launch, mode, run) == race::RunKind::free_run;
    in.laps = run.terms().laps;
    in.replay_playing = mode.replay_playing();
    in.two_displays = run.has_second();
    in.race_clock = run.race_clock();
    in.licence_end = {.at = solo.licence_end_time(),
                      .failed = solo.licence_fail_shown(),
                      .time = solo.license_run().time};
    // Machine crossings, top speed and the speed unit are filled in only for a launch with
    // `go_timing`; otherwise they keep their defaults. The crossings are a pointer into `solo`,
    // which has to outlive the tick's struct.
    if (launch.go_timing) {
        in.machine_crossings = &solo.machine_crossings();
        in.top_speed_kmh = run.tally().top_speed_any();
        in.speed_in_miles = setup.speed_in_miles;
    }
    return in;
}

// `draw_icon` is taken by value and moved into the result. An empty function stays empty, and the
// panel then draws no icons.
ResultPanelRun result_panel_run(
    const Launch& launch, const RaceSetup& setup, const Run& run, const RunMode& mode,
    std::function<void(std::int32_t car, const SDL_FRect& rect, std::size_t slot)> draw_icon) {
    ChampionshipPoints points;
    points.before = launch.request.points;
    points.table = launch.request.points_table;
    points.language = setup.language;
    return {.run = run,
            .mode = mode,
            .source = result_source(launch, setup, run),
            .points = points,
            .draw_icon = std::move(draw_icon)};
}

// Needs a non-const run because it lends out the run's own clock: what is done through
// `fixed_step` acts on the run itself. The finished flag and the race clock are read at the time
// of the call.
OnlineRun online_run(Run& run) {
    return {.field = run.field(),
            .track = run.track(),
            .fixed_step = &run.lend_clock_to_online(),
            .finished = run.finished(),
            .race_clock = run.race_clock()};
}

EditorRace editor_race(Cameras& cameras, Run& run, const World& world, const View& view,
                       const EditorHost* editor) {
    const SDL_FRect& shown = view.last_view_rect;
    // The mirror is placed within the rectangle the view was last drawn in, so it follows the
    // picture on screen; the editor's camera takes part only when there is an editor.
    const SDL_FRect mirror =
        mirror_rect(shown, false, view.settings.original_res, editor ? &editor->camera() : nullptr);
    // The race time comes from the field's clock where there is a field and from the run's own
    // clock otherwise. `bind_camera` looks up the player's visual when it is called, not now, and
    // so needs the world to be still alive.
    return {
        .camera = cameras.lend_player_rig(),
        .drawn_state = run.lend_drawn_player(),
        .previous_state = run.lend_drawn_previous(),
        .player = run.player_vehicle(),
        .track = run.track(),
        .race_time = run.field() ? run.field()->race_time() : run.race_clock(),
        .view = {shown.x, shown.y, shown.w, shown.h},
        .mirror = {mirror.x, mirror.y, mirror.w, mirror.h},
        .bind_camera = [&world](race::CameraRig& rig) { bind_car(rig, world.player_visual()); }};
}

// Keeps the address of `course_label`, so the caller must pass a string that lives until the line
// is written, not a temporary.
RaceLogs::PerfSources perf_sources(const World& world, const View& view, const AudioEngine* audio,
                                   const std::string& course_label) {
    return {.course_loaded = world.course_scene() != nullptr,
            .main_view = view.main.get(),
            .audio = audio,
            .course_label = &course_label};
}

}  // namespace trov::race_screen
