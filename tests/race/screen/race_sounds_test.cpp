// The cars of a sample race are heard: their engines load from the disc and take voices of the
// mixer once the frame's scene places them around the camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "audio/mixer/voice_mixer.h"
#include "tests/race/screen/sounded_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;
using test::SoundedRace;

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
    ASSERT_EQ(race.race.run.field()->opponents().count(), 5);
    race.sounds.load_opponents(race.mixer, SampleRace::vfs(), SampleRace::database(),
                               *race.race.run.field());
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
