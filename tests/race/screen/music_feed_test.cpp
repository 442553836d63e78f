// The race screen's music feed: what the race music reports back after a frame's cues is kept.

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "audio/race_music/race_music.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "race/screen/sounds/music_feed.h"
#include "tests/support/eventually.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "video/wav.h"

namespace trov::race_screen {
namespace {

/// A WAV file of one second of silence, 16-bit mono at 44.1 kHz.
Bytes silent_wav() {
    constexpr std::uint32_t kRate = 44100;
    return video::encode_wav(kRate, 1, std::vector<std::int16_t>(kRate, 0));
}

/// The application with the sample disc, SDL's silent output and a music folder of two songs of
/// the player's, whose race music plays only those.
class MusicFeedTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        race::MusicLibrary& library = *app.music_library;
        library.playlist_path = folder.path("music_playlist.txt");
        folder.write("music/one.wav", silent_wav());
        folder.write("music/two.wav", silent_wav());
        ASSERT_TRUE(library.set_folder(folder.path("music")));
        ASSERT_TRUE(test::eventually([&] {
            library.poll();
            return !library.scanning();
        }));
        ASSERT_EQ(library.songs.size(), 2u);
        app.disc = Disc::open(test::sample_disc_path());
        app.vfs = std::make_shared<Vfs>(&app.disc->volume());
        app.audio = std::make_unique<AudioEngine>();
        music.set_custom(&library, race::MusicSource::custom, true);
        music.load_playlist(*app.audio, *app.vfs, std::nullopt);
    }

    void TearDown() override {
        music.stop(*app.audio);
        app.music_library->cancel();
        app.audio.reset();
        SDL_Quit();
    }

    bool playlist_saved() const {
        return std::filesystem::exists(app.music_library->playlist_path);
    }

    const test::TempDir folder;
    App app;
    race::RaceMusic music;
    MusicFeed feed;
    MusicRun run;
};

TEST_F(MusicFeedTest, TheLibrarysPlaylistIsSavedWhenARaceTakesTheNextSong) {
    // The scan saved the new playlist; what is saved from here on is the race's.
    std::filesystem::remove(app.music_library->playlist_path);
    const std::string before = app.music_library->playlist.to_text();

    feed.music_cues(app, music, run, true);
    ASSERT_TRUE(music.now_playing(*app.audio));
    EXPECT_TRUE(music.now_playing(*app.audio)->yours);
    ASSERT_TRUE(playlist_saved());
    const std::string saved = folder.read_text("music_playlist.txt");
    EXPECT_NE(saved, before + "\n");
    EXPECT_EQ(saved, app.music_library->playlist.to_text() + "\n");

    // Frames that take no song write nothing.
    std::filesystem::remove(app.music_library->playlist_path);
    for (int frame = 0; frame < 3; ++frame) {
        feed.music_cues(app, music, run, true);
    }
    EXPECT_FALSE(playlist_saved());

    // Skipping to the other song takes it from the playlist, which is saved again.
    ASSERT_TRUE(music.skip(*app.audio, *app.vfs, 1));
    feed.music_cues(app, music, run, true);
    EXPECT_EQ(folder.read_text("music_playlist.txt"), app.music_library->playlist.to_text() + "\n");
}

}  // namespace
}  // namespace trov::race_screen
