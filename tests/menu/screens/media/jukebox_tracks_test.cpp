/*
 * Builds the jukebox's track list and checks its rows, their order and the message left when
 * nothing can be listed. One test reads the sample disc; the others use tracks_of, which writes a
 * small disc of two tunes and two streams, applies the changes asked for and runs build_tracks on
 * it. Tunes carry a sequence of 0 or more and come first, streams a negative one.
 */
#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <gtest/gtest.h>

#include "audio/audio_engine.h"
#include "audio/files/mads_index.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/screens/media/jukebox_screen.h"
#include "sample/disc/content.h"
#include "sample/sound/writers.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov {
namespace {

using Track = JukeboxScreen::Track;

/// The audio engine opens a device of SDL's silent driver, and SDL is shut down after each test.
class JukeboxTracks : public testing::Test {
protected:
    void SetUp() override {
        // Must come before SDL_Init, which picks the audio driver.
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    }
    // The audio engines are locals of the tests or of tracks_of, so they are gone before SDL shuts
    // down.
    void TearDown() override { SDL_Quit(); }
};

TEST_F(JukeboxTracks, OneRowATuneNumberThenTheStreams) {
    AudioEngine audio;
    const Vfs& vfs = test::sample_vfs();
    std::string message;
    const std::vector<Track> tracks = JukeboxScreen::build_tracks(audio, vfs, message);
    const auto& index = audio.music_index(vfs);
    ASSERT_FALSE(index.empty());

    // Every entry of the first number, in index order, after the first one's title.
    const std::uint32_t first = std::ranges::min(index, {}, &sound::MusicEntry::sequence).sequence;
    std::string expected;
    for (const sound::MusicEntry& entry : index) {
        if (entry.sequence == first) {
            // A number's entries share one row: with the title "Alpha" and the names "a" and "b"
            // it reads "Alpha - a b".
            expected += expected.empty() ? entry.title + " - " + entry.name : " " + entry.name;
        }
    }
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks[0].title, expected);
    EXPECT_EQ(tracks[0].sequence, static_cast<int>(first));

    // Starts below 0 so that a first tune numbered 0 passes. The strict rise that follows also
    // rules out two rows for one number.
    int last_number = -1;
    bool in_streams = false;
    for (const Track& track : tracks) {
        if (track.sequence >= 0) {
            // Once a stream has been seen, no tune may follow.
            EXPECT_FALSE(in_streams) << track.title;
            EXPECT_GT(track.sequence, last_number);
            last_number = track.sequence;
        } else {
            in_streams = true;
            EXPECT_TRUE(vfs.exists("bgm/" + track.file)) << track.file;
        }
    }
    // Without a single stream the file checks in the loop would not have run.
    EXPECT_TRUE(in_streams);
    EXPECT_TRUE(message.empty());
}

/// Two tunes and two streams, with some files changed: a null entry removes the file.
std::vector<Track> tracks_of(const std::map<std::string, std::optional<Bytes>>& changes,
                             std::string& message) {
    // The tunes have different numbers, so each gets a row of its own. The second stream has no
    // title, for the test of its name.
    const std::vector<sound::MusicEntry> tunes = {{"tune_a", "tune_a", "Alpha", "Band", 0, 0},
                                                  {"tune_b", "tune_b", "Beta", "Band", 1, 1}};
    sound::MadsIndex streams;
    streams.groups.resize(1);
    streams.groups[0] = {{"one", "one.ads", "One", "Band"}, {"two", "two.ads", "", "Band"}};
    const std::vector<std::int16_t> silence(2 * 28, 0);
    const std::vector<sample::SequenceDraft> sequences(2);
    sound::InstBank instruments;
    instruments.data = std::make_shared<const Bytes>(16, std::uint8_t{0});
    std::map<std::string, std::optional<Bytes>> files = {
        {sound::kMusicIndexPath, sample::write_music_index(tunes)},
        {sound::kSequenceBankPath, sample::write_seq_bank(sequences)},
        {sound::kMusicInstrumentsPath, sample::write_inst_bank(instruments)},
        {sound::kMadsIndexPath, sample::write_mads_index(streams)},
        {"bgm/one.ads", sample::write_ads(silence)},
        {"bgm/two.ads", sample::write_ads(silence)},
    };
    for (const auto& [path, bytes] : changes) {
        // Replaces a default file or adds a new one. A null entry stays in the map and is skipped
        // when the disc is filled.
        files[path] = bytes;
    }
    sample::DiscContent content;
    for (auto& [path, bytes] : files) {
        if (bytes) {
            content.add_file(path, std::move(*bytes));
        }
    }
    // The Vfs keeps to this disc's volume, so the disc is declared first and is destroyed after
    // both the Vfs and the engine.
    const auto disc = content.open();
    const Vfs vfs(&disc->volume());
    AudioEngine audio;
    return JukeboxScreen::build_tracks(audio, vfs, message);
}

TEST_F(JukeboxTracks, AMissingOrDamagedIndexIsSaidWhenNothingCanBeListed) {
    const std::optional<Bytes> gone;
    // Without tunes the list depends on the stream index alone, which is when its failure has to
    // be told.
    const std::map<std::string, std::optional<Bytes>> no_tunes = {{sound::kMusicIndexPath, gone}};

    std::string message;
    auto without_index = no_tunes;
    without_index[sound::kMadsIndexPath] = gone;
    EXPECT_TRUE(tracks_of(without_index, message).empty());
    EXPECT_EQ(message, "bgm/ads.inf not found");

    // Cleared before each build, so that an earlier message cannot satisfy a later check.
    message.clear();
    auto damaged = no_tunes;
    damaged[sound::kMadsIndexPath] = Bytes{'J', 'U', 'N', 'K'};
    EXPECT_TRUE(tracks_of(damaged, message).empty());
    EXPECT_FALSE(message.empty());

    message.clear();
    // The same damaged stream index, but with the tunes in place: they are still listed, and no
    // stream is.
    const auto tunes_only =
        tracks_of({{sound::kMadsIndexPath, Bytes{'J', 'U', 'N', 'K'}}}, message);
    EXPECT_FALSE(tunes_only.empty());
    EXPECT_TRUE(std::ranges::all_of(tunes_only, [](const Track& t) { return t.sequence >= 0; }));
}

TEST_F(JukeboxTracks, AStreamWhoseFileIsMissingIsLeftOutAndAnUntitledOneShowsItsName) {
    std::string message;
    const std::vector<Track> all = tracks_of({}, message);
    // Two tunes at 0 and 1, then two streams at 2 and 3.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].title, "Beta - tune_b");
    EXPECT_EQ(all[3].title, "two");
    const std::vector<Track> fewer = tracks_of({{"bgm/one.ads", std::nullopt}}, message);
    ASSERT_EQ(fewer.size(), 3u);
    // With the first stream gone, the second moves up to follow the tunes.
    EXPECT_EQ(fewer[2].file, "two.ads");
}

}  // namespace
}  // namespace trov
