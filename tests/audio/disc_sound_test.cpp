#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include "audio/audio_engine.h"
#include "audio/effects/race_sfx.h"
#include "audio/files/mads_index.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

using testing::HasSubstr;

/// The sample disc's sounds, played on SDL's silent output.
class DiscSound : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    }

    void TearDown() override { SDL_Quit(); }

    std::shared_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs{&disc->volume()};
    test::LogCapture log;
};

TEST_F(DiscSound, RaceEffectsAndSongsLoadAndTellTheLog) {
    race::RaceSfx sfx;
    ASSERT_TRUE(sfx.load(vfs));
    EXPECT_THAT(log.text(), HasSubstr("Race sfx: 39 named effects"));

    AudioEngine engine;
    EXPECT_THAT(log.text(), HasSubstr("Audio output: system default, "));
    const std::vector<std::string> songs = engine.bgm.files(vfs, bgm::kRaceSongs);
    ASSERT_GE(songs.size(), 2u);
    ASSERT_TRUE(engine.play_music(vfs, "bgm/" + songs[0], false));
    EXPECT_THAT(log.text(), HasSubstr("Playing bgm/" + songs[0] + " (44100 Hz, 2 ch, "));
    EXPECT_TRUE(engine.music_playing());
    EXPECT_GT(engine.music_length(), 5.0);

    ASSERT_TRUE(engine.play_sequence(vfs, "gorace01"));
    EXPECT_THAT(log.text(), HasSubstr("Playing sequence 1"));
    EXPECT_TRUE(engine.sequencer.running());
    EXPECT_NEAR(engine.music_length(), 22.86, 0.01);
    EXPECT_EQ(log.warnings(), "");
}

TEST_F(DiscSound, TheStreamedMusicIndexShowsEveryUse) {
    const sound::MadsIndex index = sound::MadsIndex::parse(vfs.read(sound::kMadsIndexPath).value());
    ASSERT_EQ(index.groups.size(), sound::kMadsGroups);
    const std::vector<sound::MadsTrack>& race_songs =
        index.groups[bgm::kRaceSongs - bgm::kFirstStream];
    ASSERT_GE(race_songs.size(), 2u);
    ASSERT_LE(race_songs.size(), 3u);
    EXPECT_TRUE(
        std::ranges::any_of(race_songs, [](const auto& song) { return song.markers.any(); }));
    for (const sound::MadsTrack& song : race_songs) {
        EXPECT_TRUE(song.name.starts_with("race_")) << song.name;
        EXPECT_TRUE(vfs.exists("bgm/i_" + song.file)) << song.file;
    }
    for (const std::vector<sound::MadsTrack>& group : index.groups) {
        for (const sound::MadsTrack& track : group) {
            EXPECT_TRUE(track.file.starts_with(track.name) && track.file.ends_with(".ads"))
                << track.file;
            EXPECT_TRUE(vfs.exists("bgm/" + track.file)) << track.file;
        }
    }
}

}  // namespace
}  // namespace trov
