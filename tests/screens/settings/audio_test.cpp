/*
 * Checks how the audio settings turn a music library's counts into one line of text, and how a
 * changed row reaches the stored settings and the live mixer. The text cases fill a library by
 * hand and need no application. The others build the page through the shared fixture, change a row
 * found by its label and read the stored key back.
 */
#include <gmock/gmock.h>

#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "screens/settings/pages/audio_page.h"
#include "tests/screens/settings/page_fixture.h"

namespace trov::test {
namespace {

using settings::AudioPage;

TEST(AudioSongs, TheSongsRowCountsWhatTheFolderHeldAndWhatItSkipped) {
    struct Case {
        std::size_t songs;
        std::size_t unplayable;
        std::size_t broken;
        bool found;
        bool access;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, true, true, "None yet"},
        {1, 2, 0, true, true, "1 song (2 files skipped: not MP3, FLAC, WAV or Ogg)"},
        {1, 1, 1, true, true, "1 song (2 files skipped: damaged, or not MP3, FLAC, WAV or Ogg)"},
        {3, 0, 1, true, true, "3 songs (1 file skipped: damaged, or not MP3, FLAC, WAV or Ogg)"},
        {0, 0, 0, false, true, "Folder not found"},
        {2, 0, 0, true, false, "Music access is off"},
    };
    // The skipped number is unplayable plus broken, and one broken file is enough to bring
    // "damaged" into the reason: 1 + 1 does, 2 + 0 doesn't.
    for (const Case& c : cases) {
        race::MusicLibrary library;
        library.folder = "/music/";
        library.songs.resize(c.songs);
        library.info = {.unplayable = c.unplayable, .broken = c.broken, .found = c.found};
        EXPECT_EQ(settings::songs_text(library, true, c.access), c.text);
    }
}

class AudioSettings : public SettingsPageTest {};

TEST_F(AudioSettings, TheMusicVolumeStepsByFiveHundredthsIntoTheFile) {
    ASSERT_NE(app->audio, nullptr);
    AudioPage page;
    build(page);
    row("Music volume").on_change(1);
    EXPECT_EQ(key("audio", "music_volume"), "0.85");
    EXPECT_FALSE(page.previewing());  // no disc: nothing to preview
}

TEST_F(AudioSettings, OnlyTheExactWordSameKeepsTheSong) {
    AudioPage page;
    // The capital S makes this an unknown word, so the row falls back to the next song; one step
    // on then stores the exact word.
    app->config.set("music", "next_race", "Same");
    build(page);
    EXPECT_EQ(row("Next race starts with").value, "The next song");
    row("Next race starts with").on_change(1);
    EXPECT_EQ(key("music", "next_race"), "same");
    row("Surround cue").on_change(1);
    EXPECT_EQ(key("audio", "surround_cue"), "on");
    EXPECT_TRUE(app->audio->mixer.surround_cue.load());
}

}  // namespace
}  // namespace trov::test
