/*
 * Checks audio that is driven by the frames' fixed time instead of by a device. The sink turns
 * nanoseconds into whole sample frames and carries the remainder. The engine tests step the frame
 * clock and the engine by the same time, so positions come out exact and can be compared without
 * waiting. The last test plays the sample disc's songs this way and counts allocations while they
 * change.
 */
#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

#include "audio/audio_engine.h"
#include "audio/files/music_stream.h"
#include "audio/fixed_clock_sink.h"
#include "audio/formats.h"
#include "audio/race_music/race_music.h"
#include "core/time/frame_clock.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

// A sixtieth of a second, rounded up to a whole nanosecond. The excess over 3600 frames is 1200
// ns, far less than one sample at the rates tested.
constexpr std::uint64_t kFrameNs = 16666667;

/// Silence at the device's own rate, so that nothing is resampled on its way out.
class Silence : public MusicStream {
public:
    std::uint32_t sample_rate() const override { return kMusicSpec.freq; }
    std::uint32_t channels() const override { return 2; }
    std::uint64_t total_frames() const override { return kLength; }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        // Cut to what is left, so a read at the end returns 0 instead of running past the length.
        const std::size_t count = std::min<std::size_t>(frames, kLength - read_);
        std::fill_n(out, 2 * count, 0);
        read_ += count;
        return count;
    }
    double position_seconds() const override {
        return static_cast<double>(read_) / kMusicSpec.freq;
    }

private:
    static constexpr std::uint64_t kLength = 60 * 44100;
    std::uint64_t read_ = 0;
};

TEST(FixedClockSink, EachFrameTakesItsShareAndTheFractionsAddUp) {
    struct Case {
        int rate;
        std::int64_t first_frame;
        std::int64_t in_a_minute;
    };
    // At 22050 Hz a frame is worth 367.5 samples: the first takes 367, and the half kept over must
    // show up later. Dropping it each time would lose 1800 samples in the minute.
    for (const Case& c :
         {Case{44100, 735, 2'646'000}, Case{48000, 800, 2'880'000}, Case{22050, 367, 1'323'000}}) {
        FixedClockSink sink(c.rate, 4);
        std::int64_t taken = sink.frames_for(kFrameNs);
        EXPECT_EQ(taken, c.first_frame) << c.rate;
        for (int frame = 1; frame < 3600; ++frame) {
            taken += sink.frames_for(kFrameNs);
        }
        EXPECT_EQ(taken, c.in_a_minute) << c.rate << " Hz: no sample lost or gained";
    }
}

class FixedClockEngine : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        // Must come before a test builds its engine, which then opens no device, as the first test
        // asserts.
        frame_clock::set_fixed();
    }
    void TearDown() override { SDL_Quit(); }

    static void run_frames(AudioEngine& engine, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            frame_clock::step(kFrameNs);
            engine.advance_fixed_clock(kFrameNs);
        }
    }
};

TEST_F(FixedClockEngine, TheMusicPlaysExactlyTheFramesTimeAndWaitsWhilePaused) {
    AudioEngine engine;
    ASSERT_EQ(engine.device(), 0u) << "no device opens on a fixed clock";
    ASSERT_TRUE(engine.start_stream(std::make_unique<Silence>(), "silence", 1.0f, true));
    run_frames(engine, 60);
    // Sixty frames take 44100 samples, exactly one second. The 30 paused frames then add nothing,
    // and 30 more after resuming add half a second.
    EXPECT_DOUBLE_EQ(engine.music_audible_position(), 1.0);
    engine.pause_music();
    run_frames(engine, 30);
    EXPECT_DOUBLE_EQ(engine.music_audible_position(), 1.0);
    engine.resume_music();
    run_frames(engine, 30);
    EXPECT_DOUBLE_EQ(engine.music_audible_position(), 1.5);
}

// The sample disc's race songs on the fixed clock, which reads each song's first blocks in the
// frame that it starts: skipped to one after another, and one played to its end with the next
// one after it. Once the race's music has loaded, no start, no read and no text that the race
// stores takes new memory.
TEST_F(FixedClockEngine, ARaceSongsStartTakesNoNewMemoryOnceTheRaceMusicHasLoaded) {
    const std::shared_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    const Vfs vfs(&disc->volume());
    test::LogCapture log;
    // Room for the log's text is taken up front, so that lines logged during the count need not
    // grow it.
    log.reserve(1 << 20);
    AudioEngine engine;
    race::RaceMusic music;
    music.load_playlist(engine, vfs, std::nullopt);
    const race::RaceMusic::Cues cues;
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            // The order of one game frame: the cues may start a song, the clock then plays its
            // first samples, and the markers are stepped against the new position.
            music.cues(engine, vfs, cues);
            run_frames(engine, 1);
            music.step_markers(engine);
        }
    };
    frames(2);
    ASSERT_TRUE(music.now_playing(engine));
    // Takes the first song's change out of the way, so that the loop below counts only those made
    // by skips.
    ASSERT_TRUE(music.take_song_change());
    const auto songs = static_cast<int>(engine.bgm.files(vfs, race::piece::kRaceSong).size());
    ASSERT_GE(songs, 2);

    // Counting starts after the list of songs was fetched above, since building that list may
    // allocate itself.
    const std::size_t before = test::allocation_count();
    int changes = 0;
    // Three rounds of the playlist, so songs are also started again after others have played.
    for (int skip = 0; skip < 3 * songs; ++skip) {
        ASSERT_TRUE(music.skip(engine, vfs, 1));
        frames(2);
        changes += music.take_song_change().has_value();
        music.take_playlist_change();
    }
    const std::uint32_t generation = engine.bgm.generation;
    // Waits for the playing song to end and the next to start, which moves the generation. The
    // bound of 36000 frames, ten minutes, ends the test if that does not happen.
    for (int frame = 0; frame < 60 * 600 && engine.bgm.generation == generation; ++frame) {
        frames(1);
    }
    // Still inside the counted stretch, so handing over the change is held to the same rule.
    const bool next_song = music.take_song_change().has_value();
    EXPECT_EQ(test::allocation_count() - before, 0u);
    EXPECT_EQ(changes, 3 * songs);
    EXPECT_TRUE(next_song);
    EXPECT_TRUE(music.now_playing(engine));
    EXPECT_EQ(log.warnings(), "");
}

}  // namespace
}  // namespace trov
