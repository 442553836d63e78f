/*
 * Loads sounds and songs from the sample disc and plays them through the engine, the race music
 * and the voice mixer. Results are judged by log text, lengths, counters and which voices sound;
 * no output samples are compared. The fixture opens the disc and the file system over it as
 * members, then starts SDL. A test that needs an engine or a mixer makes it as a local, so it is
 * destroyed before TearDown quits SDL. The exact counts and lengths expected here belong to the
 * sample disc's content and must change with it.
 */
#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "audio/audio_engine.h"
#include "audio/cars/opponent_engines.h"
#include "audio/effects/race_sfx.h"
#include "audio/files/mads_index.h"
#include "audio/library/music_library.h"
#include "audio/race_music/race_music.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "tests/audio/ffmpeg.h"
#include "tests/support/eventually.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::HasSubstr;

/// The sample disc's sounds, played on SDL's silent output.
class DiscSound : public testing::Test {
protected:
    void SetUp() override {
        // The hint has to be set before SDL_Init, which picks the audio driver; set later, it
        // would not affect this run.
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    }

    void TearDown() override { SDL_Quit(); }

    std::shared_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    // Points into the volume owned by `disc`, so it must stay declared after it: members are built
    // in order and destroyed in reverse.
    Vfs vfs{&disc->volume()};
    test::LogCapture log;
};

TEST_F(DiscSound, RaceEffectsAndSongsLoadAndTellTheLog) {
    race::RaceSfx sfx;
    ASSERT_TRUE(sfx.load(vfs));
    EXPECT_THAT(log.text(), HasSubstr("Race sfx: 41 named effects"));

    AudioEngine engine;
    EXPECT_THAT(log.text(), HasSubstr("Audio output: system default, "));
    const std::vector<std::string> songs = engine.bgm.files(vfs, bgm::kRaceSongs);
    // Guards songs[0] below.
    ASSERT_GE(songs.size(), 2u);
    ASSERT_TRUE(engine.play_music(vfs, "bgm/" + songs[0], false));
    EXPECT_THAT(log.text(), HasSubstr("Playing bgm/" + songs[0] + " (44100 Hz, 2 ch, "));
    EXPECT_TRUE(engine.music_playing());
    EXPECT_GT(engine.music_length(), 5.0);

    ASSERT_TRUE(engine.play_sequence(vfs, "gorace01"));
    EXPECT_THAT(log.text(), HasSubstr("Playing sequence 1"));
    EXPECT_TRUE(engine.sequencer.running());
    // The length now describes the sequence and no longer the song started above, which ran over 5
    // seconds by the earlier check.
    EXPECT_NEAR(engine.music_length(), 22.86, 0.01);
    EXPECT_EQ(log.warnings(), "");
}

TEST_F(DiscSound, ARaceSongPlaysAndAStoppedRaceStartsTheNextOneWithIt) {
    AudioEngine engine;
    race::RaceMusic music;
    music.load_playlist(engine, vfs, std::nullopt);
    // No first song is asked for by name, so the test takes whichever one the playlist gives and
    // compares later races with that.
    music.set_first_song("");
    const race::RaceMusic::Cues cues;
    music.cues(engine, vfs, cues);
    const std::optional<std::string> song = music.current_song();
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->starts_with("disc:"));
    EXPECT_TRUE(music.now_playing(engine));
    EXPECT_EQ(engine.bgm.tune, race::piece::kRaceSong);
    EXPECT_TRUE(music.take_playlist_change().value_or("").starts_with("1 "));

    music.stop(engine);
    EXPECT_FALSE(music.now_playing(engine));
    // Each round starts from a stopped race, and the song must be the same one again: stopping
    // neither moves the playlist on nor forgets the place in it.
    for (int race = 0; race < 3; ++race) {
        music.cues(engine, vfs, cues);
        EXPECT_EQ(music.current_song(), song);
        music.stop(engine);
    }
}

TEST_F(DiscSound, RaceMusicGivesUpOnSongsThatWillNotPlayUntilAskedAgain) {
    const test::TempDir folder;
    test::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1",
                  folder.path("gone.mp3")});
    race::MusicLibrary library;
    ASSERT_TRUE(library.set_folder(folder.path()));
    // The scan's result arrives through poll(), so the condition polls before it asks whether the
    // scan has finished.
    ASSERT_TRUE(test::eventually([&] {
        library.poll();
        return !library.scanning();
    }));
    ASSERT_EQ(library.songs.size(), 1u);
    // Deleted only after the scan has listed it, which leaves the library with one song that
    // cannot be opened.
    std::filesystem::remove(folder.path("gone.mp3"));

    AudioEngine engine;
    race::RaceMusic music;
    music.set_custom(&library, race::MusicSource::custom, true);
    music.load_playlist(engine, vfs, std::nullopt);
    const race::RaceMusic::Cues cues;
    // Gives how far the engine's generation counter moved during the action, which stands for the
    // number of starts tried. The subtraction is unsigned, so it stays right even if the counter
    // wraps.
    const auto tries = [&](auto&& action) {
        const std::uint32_t before = engine.bgm.generation;
        action();
        return engine.bgm.generation - before;
    };
    EXPECT_EQ(tries([&] { music.cues(engine, vfs, cues); }), 8u);
    EXPECT_EQ(tries([&] { music.cues(engine, vfs, cues); }), 0u);  // no retries every frame
    // An explicit skip lifts the giving up and makes a full round of tries; the cues after it are
    // quiet again.
    EXPECT_EQ(tries([&] { EXPECT_TRUE(music.skip(engine, vfs, 1)); }), 8u);
    EXPECT_EQ(tries([&] { music.cues(engine, vfs, cues); }), 0u);
    music.stop(engine);
    EXPECT_EQ(tries([&] { music.cues(engine, vfs, cues); }), 8u);  // the next race tries again
    library.cancel();
}

TEST_F(DiscSound, OnlyTheNearestFiveOpponentsSoundTheirEngines) {
    const std::vector<race::OpponentEngines::Car> cars(8, {.sound_id = 1, .drag = 0.3f});
    race::OpponentEngines engines;
    engines.load(vfs, cars, nullptr);
    std::vector<sim::VehicleState> states(8);
    // Sorted, these are 5, 10, 20, 30, 40, 50, 60 and 80, held by opponents 4, 0, 2, 5, 7, 1, 6
    // and 3. The first five of them are the set expected below, listed there by index.
    const float distances[] = {10, 50, 20, 80, 5, 30, 60, 40};
    for (std::size_t i = 0; i < states.size(); ++i) {
        states[i].position = {0, 0, -distances[i]};
        states[i].rpm = 3000;
        states[i].speed_kmh = 100;
    }
    VoiceMixer mixer;
    const race::SoundListener listener;
    engines.update(mixer, listener, states, 1.0 / 60, 1, -1);
    std::vector<std::size_t> heard;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (engines.sounding(i)) {
            heard.push_back(i);
        }
    }
    EXPECT_EQ(heard, (std::vector<std::size_t>{0, 2, 4, 5, 7}));
    const int voices = mixer.active_voices();
    // More than five voices for five cars means that at least one engine sounds with several
    // voices at once.
    EXPECT_GT(voices, 5);

    // With opponent 4 at 500, the fifth nearest is opponent 1 at 50. One update must both silence
    // the old engine and start the new one.
    states[4].position = {0, 0, -500};  // drops out; opponent 1 comes in
    engines.update(mixer, listener, states, 1.0 / 60, 1, -1);
    EXPECT_FALSE(engines.sounding(4));
    EXPECT_TRUE(engines.sounding(1));
    engines.stop(mixer);
    EXPECT_FALSE(engines.sounding(1));
}

TEST_F(DiscSound, TheStreamedMusicIndexShowsEveryUse) {
    const sound::MadsIndex index = sound::MadsIndex::parse(vfs.read(sound::kMadsIndexPath).value());
    ASSERT_EQ(index.groups.size(), sound::kMadsGroups);
    // Groups are stored from zero while the pieces' numbers start at kFirstStream, hence the
    // subtraction.
    const std::vector<sound::MadsTrack>& race_songs =
        index.groups[bgm::kRaceSongs - bgm::kFirstStream];
    ASSERT_GE(race_songs.size(), 2u);
    ASSERT_LE(race_songs.size(), 3u);
    EXPECT_TRUE(
        std::ranges::any_of(race_songs, [](const auto& song) { return song.markers.any(); }));
    for (const sound::MadsTrack& song : race_songs) {
        EXPECT_TRUE(song.name.starts_with("race_")) << song.name;
        // A race song needs a second file under the same name with "i_" before it, besides the
        // plain one that the loop below checks for all groups.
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
