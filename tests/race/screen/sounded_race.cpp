/*
 * Sets up a sample race and describes it to the sound code in two forms: the choice of engines,
 * and the scene of one frame. Both hand out pointers into this object's race, cameras and mixer,
 * so they may be used only while the object lives and its field is not replaced.
 */
#include "tests/race/screen/sounded_race.h"

#include "race/cars/car_setup.h"

namespace trov::race_screen::test {

SoundedRace::SoundedRace(const std::string& preset) : launch(SampleRace::launch(preset)) {
    race.build(launch);
}

EngineChoice SoundedRace::choice() const {
    EngineChoice engines;
    engines.vfs = &SampleRace::vfs();
    engines.database = &SampleRace::database();
    engines.player_vehicle = race.run.player_vehicle();
    engines.field = race.run.field();
    engines.solo_field = race.run.solo_field();
    engines.split_screen = launch.split_screen;
    // The label and engine sound come from the car's database setup, so the launch must have a
    // car.
    const race::CarSetup setup =
        race::car_setup_from_database(SampleRace::database(), launch.car()->id);
    engines.player_label = setup.label;
    engines.player_sound = setup.engine_sound;
    return engines;
}

SoundScene SoundedRace::scene() {
    // The offset is 2 up and 6 along the world's z axis. It does not turn with the car's heading.
    const Vec3 behind{0, 2, 6};
    camera.eye = race.run.drawn().player().position + behind;
    second_camera.eye = race.run.drawn().second().position + behind;
    SoundScene frame;
    frame.mixer = &mixer;
    frame.field = race.run.field();
    frame.solo_field = race.run.solo_field();
    frame.player_vehicle = race.run.player_vehicle();
    frame.camera = &camera;
    frame.second_camera = &second_camera;
    frame.drawn_state = &race.run.drawn().player();
    frame.second_drawn_state = &race.run.drawn().second();
    frame.split_screen = launch.split_screen;
    return frame;
}

}  // namespace trov::race_screen::test
