#pragma once

#include <string>

#include "audio/mixer/voice_mixer.h"
#include "race/camera/camera_rig.h"
#include "race/screen/sounds/race_sounds.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen::test {

/// A sample race with the race's sounds, the mixer they play on and cameras to hear them from.
struct SoundedRace {
    explicit SoundedRace(const std::string& preset);

    /// The engines of the player's car and of player two's, as the race screen picks them.
    EngineChoice choice() const;
    /// One drawn frame, with both cameras a few metres behind their cars.
    SoundScene scene();

    Launch launch;
    SampleRace race;
    VoiceMixer mixer;
    race::CameraRig camera;
    race::CameraRig second_camera;
    RaceSounds sounds;
};

}  // namespace trov::race_screen::test
