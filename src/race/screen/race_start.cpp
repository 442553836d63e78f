// The start of a race: the course, the car and the field built from the launch, what the developer
// preset asks once the race has loaded, and a warp through a run's ticks.

#include "race/screen/race_screen.h"

#include <chrono>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "core/maths/random.h"
#include "core/process/environment.h"
#include "course/course_file.h"
#include "disc/release/units.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "game/paints/paint_registry.h"
#include "input/input_manager.h"
#include "menu/career/zv_mode_session.h"
#include "race/camera/car_camera_mounts.h"
#include "race/hud/data/hud_rows.h"
#include "race/scene/car/car_visual.h"
#include "race/scene/course/course_ahead.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/hud/icon_slots.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/menus/quick_menu_pages.h"
#include "race/screen/replays/recording/recorded_colors.h"
#include "race/screen/results/leave_plan.h"
#include "race/screen/run_steps/field_build.h"
#include "race/screen/run_steps/preset_views.h"
#include "race/screen/run_steps/race_pause.h"
#include "race/screen/starts/field_request.h"
#include "race/track/race_track.h"
#include "render/gpu/device/gpu_context.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"
#include "sim/field/source/course_cache.h"
#include "sim/race/race_course.h"

namespace trov::race_screen {

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The ground under a point for the cameras: none off the course's surfaces or on walls.
race::GroundProbe ground_probe_of(const RunCourse& run) {
    return [&run](float x, float z, float top) -> std::optional<float> {
        const race::RaceTrack* track = run.track();
        if (!track) {
            return std::nullopt;
        }
        const sim::SurfaceHit hit = track->query()->probe(x, z, top);
        if (!hit.hit || hit.normal.y < 0.05f) {
            return std::nullopt;
        }
        return hit.height;
    };
}

void log_camera_points(ByteSpan car_file, const std::string& model) {
    Vec3 in_car = race::kInCarMountFallback;
    Vec3 chase = race::kChaseMountFallback;
    if (!race::car_camera_points(car_file, in_car, chase)) {
        log_message(LogLevel::info, "Race: %s has no camera points (fallbacks)", model.c_str());
    }
    log_message(LogLevel::info,
                "Race: camera points in-car (%.2f %.2f %.2f) chase (%.2f %.2f %.2f)",
                double{in_car.x}, double{in_car.y}, double{in_car.z}, double{chase.x},
                double{chase.y}, double{chase.z});
}

/// The course file that the menus read ahead, else the disc's. Throws FormatError without one.
std::shared_ptr<const Bytes> course_file_of(const Vfs& vfs, const std::string& path,
                                            const race::CourseAhead* ahead) {
    if (ahead && ahead->file) {
        return ahead->file;
    }
    std::optional<Bytes> bytes = path.empty() ? std::nullopt : vfs.read(path);
    if (!bytes) {
        throw FormatError("missing " + path);
    }
    return std::make_shared<const Bytes>(std::move(*bytes));
}

/// The player's choice, else the running career's unit, else the disc's language decides.
bool speed_in_miles_for(const Vfs* vfs) {
    std::optional<bool> career;
    if (const game::ZvModeSession* session = game::zv_mode_session();
        session && session->mode.data) {
        career = session->mode.data->units.miles;
    }
    return race_speed_in_miles(speed_unit(), career,
                               vfs ? std::optional(vfs->language()) : std::nullopt);
}

/// A menu's race opens on its pre-race menu where the run's menus have one. A developer preset
/// beside a menu's launch chooses its own way into the race, unless it scripts the menu.
bool prerace_menu_first(const Launch& launch, const RunMode& mode, const Run& run, const Vfs* vfs) {
    const bool menu_race = launch.from_menu && !mode.attract_demo() && launch.demo_name.empty();
    return menu_race && menu_before_run(quick_menu_run(launch, run, vfs)) &&
           (!launch.preset().present || !launch.plan.qm.empty());
}

/// The course's file, the player's car set-up, its condition and its model, as the launch has
/// them or the replay brings them.
void take_race_setup(RaceParts& parts, const Vfs& vfs, const std::string& path,
                     const race::CourseAhead* ahead, const CarEntry& car,
                     const race::Replay* replay) {
    RaceSetup& setup = parts.setup;
    Launch& launch = parts.launch;
    setup.course_bytes = course_file_of(vfs, path, ahead);
    parts.world.take_car_folder(*setup.course_bytes);
    setup.player_setup = race::car_setup_from_database(setup.database, car.id);
    parts.upkeep.begin_launch(launch.request.condition, launch.request.has_condition);
    setup.model_override = launch.request.model;
    if (replay) {
        take_replay_launch(*replay, launch, setup.model_override);
        take_replay_setup(*replay, launch, setup);
        parts.paints.repeat_replay(replay->random_state);
    }
}

/// The player's car model file; a race cannot start without it.
std::shared_ptr<const Bytes> read_player_car(World& world, const Vfs& vfs,
                                             const std::string& model) {
    world.forget_files();
    std::shared_ptr<const Bytes> car_file = world.read_car(vfs, model);
    if (!car_file || car_file->empty()) {
        throw FormatError("car model cars/day/" + model + " is missing or empty");
    }
    return car_file;
}

/// The course's last parts: its map on the HUD, its effects, its ambience and its replay shots.
/// One that cannot be read ends them, and the race runs without the rest.
void load_course_extras(RaceParts& parts, App& app, const Vfs& vfs, const Bytes& course_bytes,
                        const std::string& name) {
    try {
        const course::CourseFile file = course::CourseFile::parse(course_bytes);
        parts.hud.begin_course(app.renderer, file.section(course_bytes, course::slot::map));
        parts.world.load_effects(*app.gpu, app.renderer, vfs, course_bytes, name);
        parts.audio.load_course_ambience(parts.run, course_bytes);
        parts.cameras.load_replay_shots(course_bytes);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: replay cameras: %s", error.what());
    }
}

/// The course's track, scenery, extras and the disc's fly-in over the start, and the view over it.
void build_course(RaceParts& parts, App& app, const Vfs& vfs, const CourseEntry& course,
                  race::CourseAhead* ahead, bool race_debug) {
    World& world = parts.world;
    Cameras& cameras = parts.cameras;
    const Bytes& course_bytes = *parts.setup.course_bytes;
    world.clear();
    parts.run.build_track(vfs, course_bytes, course.name);
    cameras.take_ground(ground_probe_of(parts.run));
    world.build_course(*app.gpu, course_bytes, course.name, parts.launch.plan.sheen, ahead);
    cameras.begin_course(vfs);
    parts.audio.forget_course_ambience();
    load_course_extras(parts, app, vfs, course_bytes, course.name);
    parts.view.start(app.config, race_debug);
    if (!parts.view.settings.car_shadows) {
        world.drop_car_shadows();
    }
}

/// The player's car: its camera mounts, its detail, its paint and, unless the demonstration
/// brings its own, its visual.
void build_player_car(RaceParts& parts, App& app, const Vfs& vfs, const Bytes& car_file,
                      const std::string& model) {
    World& world = parts.world;
    RaceSetup& setup = parts.setup;
    Launch& launch = parts.launch;
    log_camera_points(car_file, model);
    const std::vector<race::CarMount> mounts = race::car_camera_mounts(car_file);
    parts.cameras.mount_cars(mounts);
    world.take_car_detail(app.display.full_car_detail(), app.display.showroom_wheels());
    world.read_brake_parts(vfs);
    if (const auto paint = setup.player_paint(launch, parts.paints.colors(), model)) {
        launch.plan.paint = *paint;
    }
    if (!launch.demo_own_car) {
        world.build_player(*app.gpu, setup.database, vfs, car_file, model, setup.player_setup.label,
                           launch.plan.paint, launch.player_wheel());
        setup.note_driver_side(world.player_visual(), world.player_wheel());
    }
}

/// The session's music, its best times and its course, and whether it races a field.
void begin_session(RaceParts& parts, App& app, const CourseEntry& course) {
    parts.audio.begin_race(app);
    parts.lap_events.reset_session_best();
    parts.run.forget_session_bests();
    parts.setup.course_label = course.label;
    parts.setup.course_name = course.name;
    parts.run.choose_event_race(parts.launch.races_field());
}

/// A replay that can play here builds its own field as it starts; one that cannot is raced as the
/// launch's own race, and the player is told why.
bool replay_plays(RaceParts& parts, const race::Replay* replay, const App* app, Toast& toasts) {
    std::string refusal;
    const bool plays = replay && can_play(*replay, app, parts.run, &refusal);
    if (replay && !plays) {
        log_message(LogLevel::info, "Replay: %s", refusal.c_str());
        toasts.show(refusal);
        parts.setup.own_launch.restore(parts.launch);
        parts.setup.model_override = parts.launch.request.model;
    }
    return plays;
}

/// The cameras' TV points, the course's length and how far they see.
void aim_cameras(Cameras& cameras, const race::RaceTrack& track, float course_far) {
    cameras.take_track(track);
    cameras.set_reach(course_far);
}

void log_race_built(const RaceParts& parts, const CourseEntry& course, const CarEntry& car,
                    const std::string& model) {
    log_message(
        LogLevel::info, "Race: %s with %s (%s); track %s, %zu scenery meshes, %zu triangles",
        course.name.c_str(), car.id.c_str(), model.c_str(), parts.run.track()->backend_name(),
        parts.world.course_scene()->scenery_meshes, parts.world.course_scene()->scenery_triangles);
}

/// The results' and the HUD's pictures and texts in the race's language.
void load_hud(HudLayer& hud, App& app, const Vfs& vfs, const std::string& language) {
    hud.results.load(app, language);
    hud.load_once(vfs, app.renderer, language);
}

/// The attract demo's first view, from the director.
void pick_attract_view(RaceParts& parts, const App* app, bool race_debug) {
    Cameras& cameras = parts.cameras;
    cameras.pick_attract_view(camera_run(parts.run, parts.world, parts.mode, parts.launch,
                                         parts.audio.music, audio_of(app), race_debug)
                                  .directed);
}

/// What loading keeps until the race is built: the course built ahead, which goes once the
/// race's own is up, the player's car file and the model it was read for.
struct LoadedRace {
    std::unique_ptr<race::CourseAhead> ahead;
    std::shared_ptr<const Bytes> car_file;
    std::string model;
};

/// The race's setup, its course, the player's car and the session, from the disc.
LoadedRace load_course_and_car(RaceParts& parts, App& app, const CourseEntry& course,
                               const CarEntry& car, const race::Replay* replay, bool race_debug) {
    const Vfs& vfs = *app.vfs;
    const std::string path = course_path(vfs, course.name);
    LoadedRace loaded;
    // The menus may have built this course while their transition played.
    loaded.ahead = race::take_course_ahead(&vfs, path, course.name, parts.launch.plan.sheen);
    take_race_setup(parts, vfs, path, loaded.ahead.get(), car, replay);
    const RaceSetup& setup = parts.setup;
    loaded.model = setup.model_override.empty() ? car.model : setup.model_override;
    loaded.car_file = read_player_car(parts.world, vfs, loaded.model);
    build_course(parts, app, vfs, course, loaded.ahead.get(), race_debug);
    build_player_car(parts, app, vfs, *loaded.car_file, loaded.model);
    begin_session(parts, app, course);
    return loaded;
}

/// The engines' sounds, the attract demo's first view and the music's cues, once the car is there.
void ready_sounds_and_view(RaceParts& parts, App& app, const App* screen_app, bool race_debug) {
    parts.audio.load_engines(app, true);
    if (app.music_library) {
        // From the race's load on, no song of the disc's is measured and no list is written.
        app.music_library->racing();
    }
    if (parts.mode.attract_demo()) {
        pick_attract_view(parts, screen_app, race_debug);
    }
    parts.audio.music.restart_cues();
}

/// The cars of the race as their icons show them, the HUD's ways to each included.
std::vector<CarIcons::Car> icon_cars(const RaceParts& parts) {
    const Run& run = parts.run;
    const World& world = parts.world;
    const std::string& player_label = parts.setup.player_setup.label;
    std::vector<CarIcons::Car> cars;
    if (run.player_vehicle()) {
        cars.push_back({world.player_visual(), &run.player_vehicle()->setup(), &player_label});
    }
    if (run.has_second()) {
        const std::string& second = parts.launch.request.second.car;
        cars.push_back({world.second_visual() ? world.second_visual() : world.player_visual(),
                        &run.field()->second().setup(), second.empty() ? &player_label : &second});
    }
    if (const race::RaceField* field = run.active_field()) {
        const race::FieldOpponents& opponents = field->opponents();
        const race::CarVisualsView visuals = world.opponent_visuals();
        for (int car = 0; car < opponents.count() && car < visuals.size(); ++car) {
            cars.push_back({visuals.at(car), &opponents.setup(car), &opponents.label(car)});
        }
    }
    return cars;
}

/// What the result panel and the car icons would make at the finish, made with the race.
void prepare_results(RaceParts& parts, App& app) {
    const std::vector<CarIcons::Car> cars = icon_cars(parts);
    parts.hud.results.prepare(parts.hud.fonts(), cars.size());
    parts.view.icons.prepare(*app.gpu, parts.setup.database, cars,
                             parts.run.has_second() ? kTwoPlayerIconSlots : kOnePlayerIconSlots);
}

/// The cars drawn where they stand and the cameras settled on them, once loading is done.
void settle_after_loading(RaceParts& parts, const App* app, bool race_debug) {
    Run& run = parts.run;
    // Player two's car is drawn as the player's is, so a start that opens paused after a warp
    // shows it in front of its camera and its speed on the HUD.
    run.show_cars_where_they_stand();
    parts.cameras.settle_after_loading(camera_run(run, parts.world, parts.mode, parts.launch,
                                                  parts.audio.music, audio_of(app), race_debug));
}

/// The pause, the replay views and the replay options that the preset asks for at the start.
/// `screen_app` is the application that the screen was set up in.
void apply_preset_views(App& app, RaceParts& parts, const CaptureLayer& capture,
                        const App* screen_app, bool race_debug, bool replay_views_applied) {
    const DebugPreset& preset = parts.launch.plan;
    MenuStack& menus = parts.menus;
    if (preset.pause) {
        open_pause(app, parts, capture);
        if (preset.pause_sel >= 1) {
            menus.pause.page.set_cursor(preset.pause_sel);
        }
    } else {
        parts.mode.resume();
    }
    if (!replay_views_applied) {
        take_preset_replay_views(
            parts, camera_run(parts.run, parts.world, parts.mode, parts.launch, parts.audio.music,
                              audio_of(screen_app), race_debug)
                       .directed);
    }
    if (const std::int32_t rows = take_preset_start_views(parts); rows >= 0) {
        open_replay_options(app, parts);
        PresetRuns::step_down(menus.pause.replay_options, rows);
    }
}

}  // namespace

void RaceScreen::start(App& app, const race::Replay* replay) {
    failure.clear();
    begin_race();
    setup.speed_in_miles = speed_in_miles_for(app.vfs.get());
    if (!app.gpu) {
        failure.note("The time trial needs the 3D renderer (GPU unavailable)");
        return;
    }
    try {
        build_race(app, replay);
    } catch (const std::exception& error) {
        failure.note(error.what());
        log_message(LogLevel::warning, "Race: could not start: %s", error.what());
        run.unload();
        world.clear();
        run.take_track(nullptr);
    }
}

void RaceScreen::build_race(App& app, const race::Replay* replay) {
    RaceParts& parts = *this;
    const Clock::time_point began = Clock::now();
    const CourseEntry& course = *launch.course();
    const CarEntry& car = *launch.car();
    LoadedRace loaded = load_course_and_car(parts, app, course, car, replay, logs.race_debug());
    const bool plays = replay_plays(parts, replay, app_, toasts);
    if (!plays) {
        if (const FieldOutcome field =
                build_run_field(app, *this, field_sources(*this, online), toasts);
            !field.built()) {
            throw FormatError(*field.failure);
        }
    }
    aim_cameras(cameras, *run.track(),
                course_far(world.effects().sun.params, view.switches.no_far_plane));
    log_race_built(parts, course, car, loaded.model);
    loaded.ahead.reset();
    load_hud(hud, app, *app.vfs, setup.language);
    run.mark_loaded();
    if (plays) {
        start_playback(app, *replay);
    } else {
        restart(true);
    }
    if (!run.player_vehicle()) {
        return;
    }
    ready_sounds_and_view(parts, app, app_, logs.race_debug());
    prepare_results(parts, app);
    if (!replay) {
        if (prerace_menu_first(launch, mode, run, vfs_of(app_))) {
            open_prerace_menu(app);
        }
        if (launch.plan.prerace && !menus.quick.prerace_mode()) {
            open_prerace_menu(app);
        }
        if (launch.plan.demo) {
            carry_out(app, watched.start_demo());
        }
    }
    // Pipelines that the menus set aside while a movie played are being built again; the load
    // waits for them, so that the race's first frames do not.
    app.gpu->finish_restoring_pipelines();
    log_message(LogLevel::info, "Race: loaded in %.0f ms", milliseconds_since(began));
    // With the race debug switch: a couple of seconds on a neutral pad, then where the car came to
    // rest on the ground.
    const PadState neutral;
    for (int i = 0; i < logs.settle_ticks() && run.player_vehicle(); ++i) {
        tick(app, neutral);
    }
    logs.log_settled(run);
    if (launch.plan.warp > 0) {
        warp(app, launch.plan.warp);
    }
    const PresetStep preset_step = presets.after_loading();
    carry_out(app, preset_step);
    if (!run.player_vehicle()) {
        return;
    }
    settle_after_loading(parts, app_, logs.race_debug());
    apply_preset_views(app, *this, capture, app_, logs.race_debug(), preset_step.replay_views);
}

void RaceScreen::carry_out(App& app, const PresetStep& step) {
    if (step.watch) {
        if (run.finished()) {
            // A run that the warp drove to its finish is watched as the run just driven, so the
            // preset's leave counts its replay as the end of the run.
            replays.latch_run(mode);
        }
        watch_replay(app);
    }
    if (step.replay_views) {
        take_preset_replay_views(*this, camera_run(run, world, mode, launch, audio.music,
                                                   audio_of(app_), logs.race_debug())
                                            .directed);
    }
    if (step.warp > 0 && mode.playback().playing()) {
        warp(app, step.warp);
    }
    if (step.save) {
        toasts.show_if(presets.save(replay_dir(app)));
    }
    if (step.camera >= 0) {
        cameras.show_view(static_cast<race::CameraMode>(step.camera));
    }
    if (step.drive_warp > 0) {
        warp(app, step.drive_warp);
    }
    // The preset skips the results and the automatic replay, not the end of the run: the menu
    // offers what it offers after any finished run, its replay and its result included.
    const bool over = run.finished() || result.latch().latched;
    if (step.quick && run.player_vehicle() && over && wrap_up_run(app)) {
        open_quick_menu(app);
    }
}

void RaceScreen::warp(App& app, double seconds) {
    const auto ticks = static_cast<long>(seconds / run.fixed_step().step);
    const PadState neutral;
    for (long i = 0; i < ticks && run.player_vehicle(); ++i) {
        if (mode.playback().playing() && mode.playback().at_end()) {
            break;
        }
        cameras.step_warped_focus(
            camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug()),
            run.fixed_step().step);
        tick(app, neutral);
    }
    if (mode.playback().playing() && mode.playback().at_end() && run.active_field()) {
        Playback::log_race_check(race::exact_playback_matches(*run.active_field()));
    }
    if (run.player_vehicle()) {
        run.keep_previous_state();
        cameras.snap_player(run.drawn().previous());
    }
}

}  // namespace trov::race_screen
