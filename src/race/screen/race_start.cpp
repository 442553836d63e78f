// The start of a race and of each run: the course, the car and the field built from the launch, a
// restart and a warp; and leaving the screen, with free practice before a race, whose best laps may
// regrid it.

#include "race/screen/race_screen.h"

#include <cctype>
#include <chrono>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/environment.h"
#include "core/format_error.h"
#include "core/log.h"
#include "core/random.h"
#include "disc/units.h"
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
#include "race/screen/race_sources.h"
#include "race/screen/replays/recorded_colors.h"
#include "race/screen/results/leave_plan.h"
#include "race/track/race_track.h"
#include "render/gpu/gpu_context.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"
#include "sim/field/source/course_cache.h"
#include "sim/race/race_course.h"

namespace trov::race_screen {

namespace {

/// [race] analog_response, lower-cased: "linear" unless the player chose otherwise.
std::string analog_response(const IniDocument& config) {
    std::string value = config.get("race", "analog_response").value_or("linear");
    for (char& c : value) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return value;
}

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The ground under a point for the cameras: none off the course's surfaces or on walls.
race::GroundProbe ground_probe_of(const std::unique_ptr<race::RaceTrack>& track) {
    return [&track](float x, float z, float top) -> std::optional<float> {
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

}  // namespace

void RaceScreen::start(App& app, const race::Replay* replay) {
    failure.message.clear();
    // Each start begins from the launch's own race, whatever a replay watched before brought in.
    setup.own_launch.restore(launch);
    setup.setup_from_replay = false;
    world.paint_draw.replay_paint_draw = false;
    ghosts.forget(replays.kept, run);
    menus.quick.items = {};
    setup.speed_in_miles = speed_in_miles_for(app.vfs.get());
    if (!app.gpu) {
        failure.message = "The time trial needs the 3D renderer (GPU unavailable)";
        return;
    }
    try {
        build_race(app, replay);
    } catch (const std::exception& error) {
        failure.message = error.what();
        log_message(LogLevel::warning, "Race: could not start: %s", failure.message.c_str());
        unload_race();
    }
}

void RaceScreen::build_race(App& app, const race::Replay* replay) {
    const Clock::time_point began = Clock::now();
    const CourseEntry& course = *launch.course();
    const CarEntry& car = *launch.car();
    const Vfs& vfs = *app.vfs;
    const std::string path = course_path(vfs, course.name);
    // The menus may have built this course while their transition played.
    std::unique_ptr<race::CourseAhead> ahead =
        race::take_course_ahead(&vfs, path, course.name, launch.preset.sheen);
    setup.course_bytes = course_file_of(vfs, path, ahead.get());
    world.car_folder = World::car_folder_of(*setup.course_bytes);
    setup.player_setup = race::car_setup_from_database(setup.database, car.id);
    condition = {.kept = launch.request.condition, .carries = launch.request.has_condition};
    setup.model_override = launch.request.model;
    if (replay) {
        take_replay_launch(*replay, launch, setup.model_override);
        take_replay_setup(*replay);
    }

    const std::string model = setup.model_override.empty() ? car.model : setup.model_override;
    world.forget_files();
    const std::shared_ptr<const Bytes> car_file = world.read_car(vfs, model);
    if (!car_file || car_file->empty()) {
        throw FormatError("car model cars/day/" + model + " is missing or empty");
    }
    world.clear();
    run.build_track(vfs, *setup.course_bytes, course.name);
    cameras.camera.ground_query = ground_probe_of(run.track);
    cameras.second_camera.ground_query = cameras.camera.ground_query;
    world.build_course(*app.gpu, *setup.course_bytes, course.name, launch.preset.sheen,
                       ahead.get());
    world.load_effects(*app.gpu, app.renderer, vfs, *setup.course_bytes, course.name);
    audio.load_course_ambience(run, *setup.course_bytes);
    cameras.load_replay_shots(*setup.course_bytes, vfs);
    start_view(app);

    log_camera_points(*car_file, model);
    const std::vector<race::CarMount> mounts = race::car_camera_mounts(*car_file);
    cameras.camera.set_car_mounts(mounts);
    cameras.second_camera.set_car_mounts(mounts);
    world.full_car_detail = app.display.full_car_detail();
    world.showroom_wheels = app.display.showroom_wheels();
    world.read_brake_parts(vfs);
    setup.take_player_paint(launch, world.car_colors, model);
    if (!launch.demo_own_car) {
        world.build_player(*app.gpu, setup.database, vfs, *car_file, model,
                           setup.player_setup.label, launch.preset.paint);
        setup.note_driver_side(world.player_visual.get());
    }

    audio.begin_race(app);
    lap_events.reset_session_best();
    run.session_best_times.fill(sim::exact::kNoTime);
    setup.course_label = course.label;
    setup.course_name = course.name;
    run.event_race = launch.races_field();
    // A replay that can play here builds its own field as it starts; one that cannot is raced as
    // the launch's own race.
    std::string refusal;
    const bool plays = replay && can_play(*replay, &refusal);
    if (replay && !plays) {
        log_message(LogLevel::info, "Replay: %s", refusal.c_str());
        toasts.show(refusal);
        setup.own_launch.restore(launch);
        setup.model_override = launch.request.model;
    }
    if (!plays && !build_vehicle(app)) {
        throw FormatError(failure.message);
    }
    cameras.camera.tv_cameras = Cameras::tv_cameras(*run.track);
    cameras.camera.course_length = run.track->length();
    const float far = 6000;
    cameras.camera.far = far;
    cameras.second_camera.far = far;

    log_message(LogLevel::info,
                "Race: %s with %s (%s); track %s, %zu scenery meshes, %zu triangles",
                course.name.c_str(), car.id.c_str(), model.c_str(), run.track->backend_name(),
                world.course_scene->scenery_meshes, world.course_scene->scenery_triangles);
    ahead.reset();
    result_panel.load(app, setup.language);
    hud.load_once(vfs, app.renderer, setup.language);
    race_loaded = 1;
    if (plays) {
        start_playback(app, *replay);
    } else {
        restart(true);
    }
    if (run.player_vehicle) {
        audio.load_engines(app, true);
    }
    if (!run.player_vehicle) {
        return;
    }
    if (mode.attract_demo) {
        cameras.direction.pick_attract_view(
            cameras.director,
            camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug())
                .directed);
    }
    audio.music.restart_cues();
    if (!replay) {
        open_menu_before_run(app);
        if (launch.preset.demo) {
            start_demo();
        }
    }
    log_message(LogLevel::info, "Race: loaded in %.0f ms", milliseconds_since(began));
    // With the race debug switch: a couple of seconds on a neutral pad, then where the car came to
    // rest on the ground.
    const PadState neutral;
    for (int i = 0; i < logs.settle_ticks() && run.player_vehicle; ++i) {
        tick(app, neutral);
    }
    logs.log_settled(run);
    if (launch.preset.warp > 0) {
        warp(app, launch.preset.warp);
    }
    const bool presets_applied = apply_preset_replays(app);
    if (launch.preset.quick) {
        open_preset_quick_menu(app);
    }
    if (!run.player_vehicle) {
        return;
    }
    run.drawn_state = run.player_vehicle->state();
    if (run.has_second()) {
        // Player two's car is drawn where it stands now, as the player's is, so a start that
        // opens paused after a warp shows it in front of its camera and its speed on the HUD.
        run.second_drawn_state = run.field->second_state();
    }
    cameras.settle_after_loading(
        camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()));
    apply_preset_views(app, presets_applied);
}

FieldRequest RaceScreen::field_request(App& app) {
    FieldRequest request;
    request.database = &setup.database;
    request.vfs = app.vfs.get();
    request.course_bytes = setup.course_bytes;
    request.config = &app.config;
    request.automatic = drivers.controls.automatic;
    request.wheel = app.input && app.input->wheel_steering(0);
    request.original_analog = analog_response(app.config) == "original";
    request.second_automatic = !launch.second_manual;
    request.second_wheel = app.input && app.input->wheel_steering(1);
    request.replay =
        mode.replay_playing && replays.playback.playing() ? &replays.playback.replay() : nullptr;
    request.condition = condition.kept;
    request.dirt = static_cast<float>(std::max(upkeep.dirt(), 0.0));
    if (mode.replay_playing) {
        request.playback = replays.playback.record();
    } else if (mode.demo_playing) {
        request.playback = demo.found.record;
    }
    request.ghost = ghosts.exact_source(mode, run_facts(launch, mode, run));
    request.ghost_shown = launch.preset.ghost && ghosts.visible && !mode.menu_backdrop;
    request.ghost_switch = ghosts.option;
    request.speed_in_miles = setup.speed_in_miles;
    request.practice_grid = run.free_practice.grid;
    request.practice_times = run.free_practice.best;
    request.spark_points = [this, &app](const std::string& model) {
        return world.car_spark_points(*app.vfs, model);
    };
    if (launch.online_race) {
        request.online_field = [this](race::FieldConfig& config) {
            online.configure(config, setup.database, launch.preset.course);
            run.online_names.clear();
            for (std::size_t slot = 0; slot < online.state.net_ids.size(); ++slot) {
                run.online_names.push_back(online.player_name(static_cast<int>(slot)));
            }
        };
    }
    return request;
}

bool RaceScreen::build_vehicle(App& app) {
    // Nothing read or built for this field outlives its build.
    struct LetGo {
        World& world;
        ~LetGo() {
            world.forget_files();
            world.shared_builds.clear();
        }
    } let_go{world};
    world.opponent_visuals.clear();
    const bool built = run.build_field(launch, mode, field_request(app), failure.message);
    if (world.second_visual) {
        world.second_visual.reset();
        if (world.player_visual) {
            cameras.second_camera.set_car_mounts(world.player_visual->mounts());
        }
    }
    if (built && run.has_second()) {
        if (world.build_second_car(*app.gpu, *app.vfs, setup, launch, run.battle)) {
            // Player two's camera sits where its own car's points say.
            cameras.second_camera.set_car_mounts(world.second_visual->mounts());
        }
    }
    if (built && run.field) {
        // The field settles who races; a rebuilt run races the same cars in the same paints.
        launch.opponent_ids = run.field->labels();
    }
    if (built) {
        // Free practice and a licence behind a pace car have opponents without a race field.
        cameras.direction.forget_camera_car();
        world.build_field_cars(*app.gpu, *app.vfs, setup, launch, *run.active_field());
        audio.load_opponent_sounds(app);
        audio.load_engines(app, false);
        if (run.solo_conductor(launch) == sim::exact::Conductor::free_practice) {
            solo.solo_icon_car = kNoIconCar;
            solo.qualify_announced = false;
        }
    } else {
        if (!run.event_race && (mode.replay_playing || mode.demo_playing)) {
            toasts.show("This replay cannot be played.");
        }
        world.kept_models.clear();
        world.kept_player_models.clear();
        if (!run.failure_toast.empty()) {
            toasts.show(run.failure_toast);
        }
    }
    return built;
}

void RaceScreen::restart(bool fresh) {
    if (race_loaded != 1) {
        // A race that could not be built again is gone; what called for the run finds no car.
        return;
    }
    condition.take_live(run.player_vehicle);
    if (mode.replay_playing) {
        // A run driven after a replay is seen through the player's own camera again.
        cameras.back_to_live(world.player_visual.get());
    }
    mode.replay_playing = false;
    replays.playback.stop();
    cameras.direction.followed_car = -1;
    cameras.direction.followed_partner = -1;
    cameras.direction.onboard_car = -1;
    // Every run is reported on its own, so a retry drops the last one's result and recording.
    result.latch = {};
    result.rows.reset();
    menus.pause.retry_locked = false;
    replays.kept.last_run_replay.reset();
    reset_run_end();
    if (!fresh && app_) {
        try {
            build_vehicle(*app_);
        } catch (const std::exception& error) {
            failure.message = error.what();
            log_message(LogLevel::warning, "Race: could not start: %s", failure.message.c_str());
            run.drop_field();
        }
    }
    if (!run.player_vehicle) {
        drop_unbuilt_race();
        return;
    }
    condition.seed(run.player_vehicle, condition.kept, true);
    reset_run_state();
    start_hud_clocks(race::RunKind::plain_race, run.start_speed_ms(launch));
    pods.reset_intro();
    demo.licence_demo_logged = false;
    upkeep.start_run();
    mode.quick_menu_shown = false;
    const race::RaceField& running = *run.active_field();
    replays.recorder.begin(setup.course_name, launch.car()->id, drivers.controls.automatic,
                           launch.preset.paint, running.player_grid(), 1.0 / run.fixed_step.step,
                           launch.event_id, running.labels());
    keep_run_setup(replays.recorder.replay);
    begin_license();
}

/// What a replay needs of the run beside the recorder's own: the car's condition, its start
/// speed and the opponents' paints.
void RaceScreen::keep_run_setup(race::Replay& replay) const {
    replay.engine = condition.kept;
    replay.start_speed = run.start_speed_ms(launch);
    replay.random_state = world.paint_draw.paint_seed;
    replay.opponent_paints = launch.opponent_paints;
    const race::RaceField& running = *run.active_field();
    if (launch.split_screen && running.has_second()) {
        replay.second_car =
            launch.preset.car2.empty() ? setup.player_setup.label : launch.preset.car2;
    }
    replay.colors =
        recorded_colors(setup.database, *race::custom_paints(), setup.own_painted_car(launch),
                        setup.opponent_painted_cars(launch, running));
}

void RaceScreen::drop_unbuilt_race() {
    // Nothing can be driven without the car: the race goes, as if left, and the reason shows on
    // the failure page or under the selection page's lists.
    const std::string reason =
        failure.message.empty() ? "The race could not be set up." : failure.message;
    leave_to_select();
    fail(reason);
}

void RaceScreen::unload_race() {
    race_loaded = 0;
    run.drop_field();
    world.clear();
    run.track.reset();
}

void RaceScreen::warp(App& app, double seconds) {
    const auto ticks = static_cast<long>(seconds / run.fixed_step.step);
    const PadState neutral;
    for (long i = 0; i < ticks && run.player_vehicle; ++i) {
        if (replays.playback.playing() && replays.playback.at_end()) {
            break;
        }
        cameras.step_warped_focus(
            camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()),
            run.fixed_step.step);
        tick(app, neutral);
    }
    if (replays.playback.playing() && replays.playback.at_end() && run.active_field()) {
        Playback::log_race_check(race::exact_playback_matches(*run.active_field()));
    }
    if (run.player_vehicle) {
        run.previous_state = run.player_vehicle->state();
        cameras.camera.snap(run.previous_state);
    }
}

void RaceScreen::reset_run_state() {
    run.reset_run_state(launch);
    demo.auto_demo_index = 0;
    pods.reset_timers();
    flying.reset();
    world.reset_effects(*run.track, static_cast<float>(run.pre_start_time()));
    // Every run, live or watched, draws the same random numbers from its start.
    vu0_random().init(0.1f);
    drivers.reset();
    if (launch.request.second.transmission >= 0) {
        drivers.second_controls.automatic = launch.request.second.transmission == 0;
    }
    cameras.camera.snap(run.player_vehicle->state());
    if (run.has_second()) {
        cameras.second_camera.snap(run.second_previous_state);
    }
    mode.paused = false;
    mode.quick_menu_open = false;
    exit_transition.cancel();
    result.start_results();
    audio.reset_countdown();
    // A championship round's panel goes on to the points it gave and the totals after it.
    result_panel.pages.reset(launch.from_menu && launch.request.round >= 1 && !mode.replay_playing);
    lap_events.reset();
    race_messages.clear();
    solo.reset_machine_test(launch.machine_test_kind);
}

void RaceScreen::start_view(App& app) {
    view.settings = read_view_settings(app.config);
    const std::optional<std::string> original_res = env("TROV_ORIGINAL_RES");
    apply_view_overrides(view.settings, env_is_set("TROV_NO_ENV"),
                         original_res ? original_res->c_str() : nullptr);
    view.settings.no_course_fog = env_is_set("TROV_NO_COURSE_FOG");
    view.settings.debug = logs.race_debug();
    view.reset();
    if (!view.settings.car_shadows) {
        world.car_shadow = {};
    }
}

void RaceScreen::start_hud_clocks(race::RunKind kind, float start_speed) {
    hud.clocks.start(kind, {.course_label = setup.course_label,
                            .start_speed = start_speed,
                            .run_kind = run_kind(launch, mode, run),
                            .has_field = run.field != nullptr,
                            .has_event = !launch.event_id.empty()});
}

void RaceScreen::leave(App& app) {
    LeaveFacts facts;
    facts.free_session = run.free_session;
    facts.online = launch.online_race;
    facts.finished = run.finished;
    facts.from_menu = launch.from_menu;
    facts.from_theater = launch.from_theater;
    facts.replay_playing = mode.replay_playing;
    facts.result_latched = result.latch.latched;
    facts.licence = !launch.license_event.empty();
    const LeavePlan plan = plan_leave(facts);
    if (plan.end_free_run) {
        end_free_run(app);
        return;
    }
    if (launch.online_race) {
        online.leave(!plan.retire);
    }
    if (plan.silence) {
        audio.silence(app);
        if (app.audio) {
            audio.music.stop(*app.audio);
            audio.sounds.reverb.reset(app.audio->mixer);
        }
    }
    if (plan.log_perf) {
        logs.log_perf(true, perf_sources(world, view, engine(), setup.course_label));
    }
    mode.replay_playing = false;
    replays.playback.stop();
    mode.paused = false;
    if (plan.latch) {
        result.take(menus.quick.kept_rows);
    }
    if (plan.post) {
        result.post();
    }
    if (plan.no_result_note) {
        log_message(LogLevel::info, "Race: no result posted (left from a replay)");
    }
    if (plan.to_select) {
        leave_to_select();
    } else if (plan.pop) {
        app.pop();
    }
}

void RaceScreen::leave_to_select() {
    // A race that no menu launched goes back to the screen's own choice of course and car.
    unload_race();
    // What a watched replay brought in goes, so the page offers the launch's own race again.
    setup.own_launch.restore(launch);
    mode = RunMode{};
    menus.quick.prerace_mode = false;
    exit_transition.cancel();
    replays.auto_replay_pending = false;
    replays.exit_at_replay_end = false;
    run.free_session = false;
    run.free_practice = {};
}

bool RaceScreen::has_pit_box(App& app) {
    std::string failure;
    if (!app.vfs || !run.load_program_data(*app.vfs, failure)) {
        return false;
    }
    try {
        return race::exact_has_pit_box(
            *race::exact_course(*setup.course_bytes, setup.course_name, *run.program_data));
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: free run: %s", error.what());
        return false;
    }
}

void RaceScreen::start_free_run(App& app) {
    if (!has_pit_box(app)) {
        log_message(LogLevel::warning,
                    "Race: free run refused: the course's stop line has no pit box");
        toasts.show("Free run is not available on this course.");
        return;
    }
    menus.quick.prerace_mode = false;
    run.free_session = true;
    run.event_race = false;
    restart(false);
}

void RaceScreen::end_free_run(App& app) {
    if (const race::RaceField* field = run.solo_field.get()) {
        std::vector<std::string> names = {setup.player_setup.name};
        for (int i = 0; i < field->opponents(); ++i) {
            names.push_back(setup.car_display_name(field->opponent_label(i), false));
        }
        run.free_practice.end_session(race::exact_best_laps(*field).best, names);
    }
    run.free_session = false;
    run.event_race = true;
    restart(false);
    if (run.player_vehicle) {
        open_prerace_menu(app);
    }
}

}  // namespace trov::race_screen
