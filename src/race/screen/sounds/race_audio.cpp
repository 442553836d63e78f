#include "race/screen/sounds/race_audio.h"

#include <exception>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "course/course_file.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "race/cars/car_setup.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/replay_direction.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/race_options.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

SoundScene RaceAudio::sound_scene(App& app) const {
    const AudioRun& race = race_;
    const Run& run = race.run;
    const Cameras& cameras = race.cameras;
    const RunMode& mode = race.mode;
    SoundScene scene;
    scene.mixer = &app.audio->mixer;
    scene.field = run.field();
    scene.solo_field = run.solo_field();
    scene.player_vehicle = run.player_vehicle();
    scene.camera = &cameras.camera();
    scene.second_camera = &cameras.second_camera();
    scene.drawn_state = &run.drawn().player();
    scene.second_drawn_state = &run.drawn().second();
    scene.split_screen = race.launch.split_screen;
    scene.camera_target = race.cameras.direction().followed_car;
    scene.camera_partner = race.cameras.direction().followed_partner;
    scene.replay_playing = mode.replay_playing();
    scene.demo_playing = mode.demo_playing();
    scene.attract_demo = mode.attract_demo();
    scene.menu_backdrop = mode.menu_backdrop();
    scene.preview_running = mode.preview_running();
    scene.race_se = race.options.race_se;
    scene.replay_se = race.options.replay_se;
    return scene;
}

AmbienceScene RaceAudio::ambience_scene(const AudioRun& race) const {
    const Run& run = race.run;
    const Cameras& cameras = race.cameras;
    AmbienceScene scene;
    scene.track = run.track();
    scene.camera = &cameras.camera();
    scene.second_camera = &cameras.second_camera();
    scene.drawn_state = &run.drawn().player();
    scene.second_drawn_state = &run.drawn().second();
    scene.field = run.field();
    scene.solo_field = run.solo_field();
    return scene;
}

void RaceAudio::load_course_ambience(const Run& run, const Bytes& course) {
    sounds.forget_course_ambience();
    if (!run.track()) {
        return;
    }
    const course::CourseFile file = course::CourseFile::parse(course);
    sounds.load_course_ambience(file.section(course, course::slot::ambience), *run.track());
}

void RaceAudio::begin_race(App& app) {
    const AudioRun& race = race_;
    const Launch& launch = race.launch;
    if (app.audio && app.vfs) {
        sounds.begin_race(app.audio->mixer, *app.vfs, launch.split_screen);
    }
    WhineChoice whine;
    // A menu's race knows whether the garage car it sends carries a racing gearbox.
    const bool garage_car = launch.player_source && launch.player_source->parts;
    if ((launch.from_menu || launch.online_race) && garage_car && !race.mode.attract_demo()) {
        whine.first = launch.request.part_flag;
    }
    sounds.set_player_cars(race.database, race.player_setup.label, launch.plan.car2, whine);
}

void RaceAudio::load_engines(App& app, bool force) {
    const AudioRun& race = race_;
    const Run& run = race.run;
    if (!app.audio || !app.vfs) {
        return;
    }
    EngineChoice choice;
    choice.vfs = app.vfs.get();
    choice.database = &race.database;
    choice.player_vehicle = run.player_vehicle();
    choice.field = run.field();
    choice.solo_field = run.solo_field();
    choice.split_screen = race.launch.split_screen;
    choice.player_label = race.player_setup.label;
    choice.player_sound = race.player_setup.engine_sound;
    choice.second_label = race.launch.plan.car2;
    sounds.load_player_engines(app.audio->mixer, choice, force);
}

void RaceAudio::load_opponent_sounds(App& app) {
    const AudioRun& race = race_;
    const race::RaceField* field = race.run.active_field();
    if (app.audio && app.vfs && field) {
        sounds.load_opponents(app.audio->mixer, *app.vfs, race.database, *field);
    }
}

void RaceAudio::update_frame(App& app, double dt) {
    const AudioRun& race = race_;
    if (!app.audio) {
        return;
    }
    sounds.update_car_sounds(sound_scene(app), dt);
    sounds.update_course_ambience(app.audio->mixer, ambience_scene(race));
}

void RaceAudio::step_extra(App& app) {
    if (app.audio) {
        sounds.step_extra_sounds(sound_scene(app));
    }
}

void RaceAudio::tick(App& app, const sim::VehicleState& player_state) {
    const AudioRun& race = race_;
    if (!app.audio) {
        return;
    }
    const Run& run = race.run;
    const SoundScene scene = sound_scene(app);
    if (!scene.menu_backdrop && !scene.preview_running && !scene.camera_editor &&
        scene.effects_on()) {
        sounds.update_tyre_sounds(scene, player_state);
    }
    countdown_sounds(app, race);
    const std::uint32_t zone = run.track() ? ground_zone(*run.track(), player_state) : 0;
    sounds.reverb.tick(app.audio->mixer, zone);
}

void RaceAudio::stop_music(App& app) {
    if (app.audio) {
        music.stop(*app.audio);
    }
}

void RaceAudio::silence(App& app) {
    if (app.audio) {
        sounds.silence(app.audio->mixer, app.input.get());
    } else if (app.input) {
        app.input->feedback.set_rumble(1, {});
        app.input->feedback.stop_force_feedback(1);
        app.input->feedback.set_rumble(0, {});
        app.input->feedback.stop_force_feedback(0);
    }
}

}  // namespace trov::race_screen
