/*
 * Connects the race screen to its sounds. Scene structs gather pointers to the run, the cameras
 * and the drawn states, together with the mode flags, and the sound code reads the race through
 * them. Loading covers engines, opponents and course ambience; after that, one path runs per frame
 * for car sounds and ambience, and another per tick for tyres, countdown and reverb. Audio may be
 * absent, so the methods that use the mixer test for it first.
 */
#include <exception>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "course/course_file.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

// The caller must have checked app.audio, which is dereferenced here. The scene holds raw pointers
// into this screen, so it is built afresh for each use and must not outlive the run.
SoundScene RaceScreen::sound_scene(App& app) const {
    SoundScene scene;
    scene.mixer = &app.audio->mixer;
    scene.field = run.field.get();
    scene.solo_field = run.solo_field.get();
    scene.player_vehicle = run.player_vehicle;
    scene.camera = &cameras.camera;
    scene.second_camera = &cameras.second_camera;
    scene.drawn_state = &run.drawn_state;
    scene.second_drawn_state = &run.second_drawn_state;
    scene.split_screen = launch.split_screen;
    scene.camera_target = direction.followed_car;
    scene.camera_partner = direction.followed_partner;
    scene.replay_playing = mode.replay_playing;
    scene.demo_playing = mode.demo_playing;
    scene.attract_demo = mode.attract_demo;
    scene.menu_backdrop = mode.menu_backdrop;
    scene.preview_running = mode.preview_running;
    scene.race_se = options.race_se;
    scene.replay_se = options.replay_se;
    return scene;
}

AmbienceScene RaceScreen::ambience_scene() const {
    AmbienceScene scene;
    scene.track = run.track.get();
    scene.camera = &cameras.camera;
    scene.second_camera = &cameras.second_camera;
    scene.drawn_state = &run.drawn_state;
    scene.second_drawn_state = &run.second_drawn_state;
    scene.field = run.field.get();
    scene.solo_field = run.solo_field.get();
    return scene;
}

// The flag is cleared first, so that without a track, or after a failed parse, the ambience of an
// earlier course does not stay on.
void RaceScreen::load_course_ambience() {
    sounds.course_ambience_on = false;
    if (!run.track) {
        return;
    }
    try {
        const course::CourseFile file = course::CourseFile::parse(*course_bytes);
        sounds.load_course_ambience(file.section(*course_bytes, course::slot::ambience),
                                    *run.track);
    } catch (const std::exception& error) {
        // The course's lamps, ambience and replay cameras come last, and the race runs without.
        log_message(LogLevel::warning, "Race: replay cameras: %s", error.what());
    }
}

// The cars are set even without audio; only the mixer's part is skipped.
void RaceScreen::begin_race_sounds(App& app) {
    if (app.audio && app.vfs) {
        sounds.begin_race(app.audio->mixer, *app.vfs, launch.split_screen);
    }
    WhineChoice whine;
    // A menu's race knows whether the garage car it sends carries a racing gearbox.
    const bool garage_car = launch.player_source && launch.player_source->parts;
    // The gearbox flag is used only for a garage car of the player's, sent by a menu or an online
    // race. In other cases, the attract demo among them, whine.first keeps its default.
    if ((launch.from_menu || launch.online_race) && garage_car && !mode.attract_demo) {
        whine.first = launch.request.part_flag;
    }
    sounds.set_player_cars(database, player_setup.label, launch.preset.car2, whine);
}

// `force` is handed on to the sound loader with the choice of cars. The choice holds borrowed
// pointers and lasts for this call.
void RaceScreen::load_engines(App& app, bool force) {
    if (!app.audio || !app.vfs) {
        return;
    }
    EngineChoice choice;
    choice.vfs = app.vfs.get();
    choice.database = &database;
    choice.player_vehicle = run.player_vehicle;
    choice.field = run.field.get();
    choice.solo_field = run.solo_field.get();
    choice.split_screen = launch.split_screen;
    choice.player_label = player_setup.label;
    choice.player_sound = player_setup.engine_sound;
    choice.second_label = launch.preset.car2;
    sounds.load_player_engines(app.audio->mixer, choice, force);
}

void RaceScreen::load_opponent_sounds(App& app) {
    const race::RaceField* field = run.active_field();
    if (app.audio && app.vfs && field) {
        sounds.load_opponents(app.audio->mixer, *app.vfs, database, *field);
    }
}

void RaceScreen::update_frame_sounds(App& app, double dt) {
    if (!app.audio) {
        return;
    }
    sounds.update_car_sounds(sound_scene(app), dt);
    sounds.update_course_ambience(app.audio->mixer, ambience_scene());
}

void RaceScreen::step_extra_sounds(App& app) {
    if (app.audio) {
        sounds.step_extra_sounds(sound_scene(app));
    }
}

// Tyre sounds stay off behind menus, in previews, in the camera editor and when the scene's
// effects are off. The countdown and reverb run regardless, the reverb with zone 0 when there is
// no track.
void RaceScreen::tick_sounds(App& app, const sim::VehicleState& player_state) {
    if (!app.audio) {
        return;
    }
    const SoundScene scene = sound_scene(app);
    if (!scene.menu_backdrop && !scene.preview_running && !scene.camera_editor &&
        scene.effects_on()) {
        sounds.update_tyre_sounds(scene, player_state);
    }
    countdown_sounds(app);
    const std::uint32_t zone = run.track ? ground_zone(*run.track, player_state) : 0;
    sounds.reverb.tick(app.audio->mixer, zone);
}

// Rumble and force feedback must stop even on a machine without audio, or a controller would go on
// shaking after the race. With audio, the sound code is given the input to do it, which may be
// null.
void RaceScreen::silence(App& app) {
    if (app.audio) {
        sounds.silence(app.audio->mixer, app.input.get());
    } else if (app.input) {
        app.input->set_rumble(1, {});
        app.input->stop_force_feedback(1);
        app.input->set_rumble(0, {});
        app.input->stop_force_feedback(0);
    }
}

}  // namespace trov::race_screen
