// The cars of a sample race are heard: their engines load from the disc and take voices of the
// mixer once the frame's scene places them around the camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "audio/mixer/voice_mixer.h"
#include "race/camera/camera_rig.h"
#include "race/cars/car_setup.h"
#include "race/screen/sounds/race_sounds.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

/// The loudest sample of a tenth of a second of the mixer's output.
int loudest_sample(VoiceMixer& mixer) {
    std::vector<std::int16_t> out(2 * VoiceMixer::kRate / 10);
    mixer.mix(out.data(), out.size() / 2);
    int loudest = 0;
    for (const std::int16_t sample : out) {
        loudest = std::max(loudest, std::abs(int{sample}));
    }
    return loudest;
}

struct SoundedRace {
    explicit SoundedRace(const std::string& preset) : launch(SampleRace::launch(preset)) {
        race.build(launch);
    }

    EngineChoice choice() const {
        EngineChoice engines;
        engines.vfs = &SampleRace::vfs();
        engines.database = &SampleRace::database();
        engines.player_vehicle = race.run.player_vehicle;
        engines.field = race.run.field.get();
        engines.solo_field = race.run.solo_field.get();
        engines.split_screen = launch.split_screen;
        const race::CarSetup setup =
            race::car_setup_from_database(SampleRace::database(), launch.car()->id);
        engines.player_label = setup.label;
        engines.player_sound = setup.engine_sound;
        return engines;
    }

    /// One drawn frame, with both cameras a few metres behind their cars.
    SoundScene scene() {
        const Vec3 behind{0, 2, 6};
        camera.eye = race.run.drawn_state.position + behind;
        second_camera.eye = race.run.second_drawn_state.position + behind;
        SoundScene frame;
        frame.mixer = &mixer;
        frame.field = race.run.field.get();
        frame.solo_field = race.run.solo_field.get();
        frame.player_vehicle = race.run.player_vehicle;
        frame.camera = &camera;
        frame.second_camera = &second_camera;
        frame.drawn_state = &race.run.drawn_state;
        frame.second_drawn_state = &race.run.second_drawn_state;
        frame.split_screen = launch.split_screen;
        return frame;
    }

    Launch launch;
    SampleRace race;
    VoiceMixer mixer;
    race::CameraRig camera;
    race::CameraRig second_camera;
    RaceSounds sounds;
};

TEST(RaceSoundsOnTheSampleDisc, PlayerTwosEngineIsHeardInSplitScreen) {
    SoundedRace race("course=crestpark,event=ANST0001,p2=1,laps=1,auto=1");
    ASSERT_TRUE(race.race.run.has_second());
    race.sounds.load_player_engines(race.mixer, race.choice(), true);
    ASSERT_TRUE(race.sounds.second_engine_sound.loaded());
    // Player one's engine is kept quiet, so what sounds is player two's.
    race.sounds.engine_sound.set_banks(nullptr, nullptr);
    race.sounds.update_car_sounds(race.scene(), 1.0 / 60);
    EXPECT_GT(race.mixer.active_voices(), 0);
    EXPECT_GT(loudest_sample(race.mixer), 0);

    // Back to one player: the second engine stops and forgets its pick.
    SoundedRace alone("course=crestpark,event=ANST0001,laps=1,auto=1");
    alone.sounds.load_player_engines(alone.mixer, alone.choice(), true);
    EXPECT_FALSE(alone.sounds.second_engine_sound.loaded());
    EXPECT_EQ(alone.sounds.second_engine_pick, EnginePick{});
}

TEST(RaceSoundsOnTheSampleDisc, TheOpponentsOfAFieldAreHeardNearTheCamera) {
    SoundedRace race("course=crestpark,event=ANST0001,laps=1,auto=1");
    ASSERT_EQ(race.race.run.field->opponents(), 5);
    race.sounds.load_opponents(race.mixer, SampleRace::vfs(), SampleRace::database(),
                               *race.race.run.field);
    ASSERT_EQ(race.sounds.opponent_sounds.size(), 5u);
    // The player's car is silent; the grid around it is not.
    race.sounds.update_car_sounds(race.scene(), 1.0 / 60);
    EXPECT_GT(race.mixer.active_voices(), 0);
    EXPECT_GT(loudest_sample(race.mixer), 0);
    // Silenced, the voices fade out within their release.
    race.sounds.silence(race.mixer, nullptr);
    for (int tenth = 0; tenth < 5; ++tenth) {
        loudest_sample(race.mixer);
    }
    EXPECT_EQ(race.mixer.active_voices(), 0);
}

}  // namespace
}  // namespace trov::race_screen
