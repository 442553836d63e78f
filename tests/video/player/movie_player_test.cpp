/*
 * Drives a MoviePlayer with movies made in memory and checks which pictures it shows, where its
 * position stands and what its summary says. The fixture replaces the player's clock with a
 * counter that moves only when a test calls `step`, so wall clock results are exact numbers.
 * Decoding goes on in its own thread meanwhile, and tests therefore wait for pictures before they
 * step. Tests with sound depend on real time as well, and they poll for an outcome or check sums
 * instead of exact counts.
 */
#include "video/player/movie_player.h"

#include <gmock/gmock.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <chrono>

#include "core/sdl/software_canvas.h"
#include "tests/support/eventually.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/video/player/movies/test_movies.h"

namespace trov::video {
namespace {

using test::movie_of;
using test::picture_stream;
using test::silent_movie;
using test::sound_movie;
using testing::HasSubstr;

constexpr std::uint64_t kSecond = 1'000'000'000;
const double kPatienceSeconds = std::chrono::duration<double>(test::kPatience).count();

/// The same pictures with no time stamp on any packet.
Bytes movie_without_time_stamps(int pictures) {
    // Cuts the video into pieces of at most 2000 bytes and puts a pack header and a video packet
    // header before each, as in an MPEG program stream.
    const Bytes video = picture_stream(pictures);
    Bytes out;
    for (std::size_t at = 0; at < video.size(); at += 2000) {
        const std::size_t size = std::min<std::size_t>(2000, video.size() - at);
        out.insert(out.end(), {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 1, 0x89, 0xC3, 0xF8});
        // The packet length counts what follows its own field: three header bytes and the piece. A
        // full piece gives 2003, stored high byte first as 0x07 0xD3.
        const std::size_t length = size + 3;
        // The last two zeros say that no time stamp is present and that no optional header bytes
        // follow, so the picture data starts right after them.
        out.insert(out.end(), {0, 0, 1, 0xE0, static_cast<std::uint8_t>(length >> 8),
                               static_cast<std::uint8_t>(length), 0x81, 0, 0});
        out.insert(out.end(), video.begin() + static_cast<std::ptrdiff_t>(at),
                   video.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    return out;
}

class MoviePlayerTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_NE(canvas.renderer(), nullptr);
        // Atomic, because the player has a thread of its own. It is also declared before `player`,
        // so it outlives the player whose clock reads it.
        player.clock = [this] { return now.load(); };
    }

    void TearDown() override {
        // The player is stopped first, while the audio system it plays through is still up.
        player.stop();
        SDL_Quit();
    }

    /// Decoding runs on its own thread: wait until this many pictures were made.
    void wait_for_decoded(std::uint64_t pictures) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        EXPECT_TRUE(test::eventually([&] { return player.stats().decoded >= pictures; }));
        ASSERT_GE(player.stats().decoded, pictures);
    }

    bool step(double seconds) {
        // The step must not be negative, since the sum is converted to an unsigned count: 0.04
        // becomes 40,000,000 ns. The result is that of `update`, true when a new picture came up.
        now += static_cast<std::uint64_t>(seconds * kSecond);
        return player.update(canvas.renderer());
    }

    /// Updates a frame period at a time until the end, as a screen would. Each step waits for a
    /// picture, so that a decoder slowed by a busy machine drops none.
    void play_out(double period = 0.04) {
        while (!player.finished()) {
            // The result is not looked at: when the patience runs out, the clock steps on all the
            // same.
            player.wait_for_frame(kPatienceSeconds);
            step(period);
        }
        ASSERT_TRUE(player.finished());
    }

    sdl::SoftwareCanvas canvas{320, 240};
    std::atomic<std::uint64_t> now{kSecond};
    MoviePlayer player;
    test::LogCapture log;
};

TEST_F(MoviePlayerTest, ASilentMovieRunsOnTheWallClockAndShowsTheLatestDuePicture) {
    player.start(movie_of(silent_movie(25)));
    EXPECT_TRUE(player.running());
    // Pictures 0 to 4, up to 0.16 s, are ready before the clock moves, so the counts below do not
    // depend on the decoder's speed.
    wait_for_decoded(5);
    EXPECT_TRUE(step(0.0));  // the first picture shows at once
    EXPECT_FALSE(step(0.01));
    EXPECT_TRUE(step(0.11));  // 0.1 s at most: pictures at 0.04 and 0.08 are due
    EXPECT_DOUBLE_EQ(player.position(), 0.11);
    // Shown are the pictures at 0 and 0.08 s. The one at 0.04 s was overtaken within a single step
    // and counts as dropped.
    EXPECT_EQ(player.stats().shown, 2u);
    EXPECT_EQ(player.stats().dropped, 1u);
    step(1.0);
    // The whole second is cut to 0.1 s too: 0.11 + 0.1 = 0.21.
    EXPECT_NEAR(player.position(), 0.21, 1e-9);
    ASSERT_NE(player.texture(), nullptr);
    play_out();
    const PlayerStats stats = player.stats();
    EXPECT_EQ(stats.shown + stats.dropped, 25u);
    EXPECT_FALSE(stats.uses_audio_clock);
    EXPECT_THAT(player.summary(),
                testing::MatchesRegex("64x48 25.00 fps, [0-9.]+ s: [0-9]+ frames shown, [0-9]+ "
                                      "dropped, wall clock"));
}

TEST_F(MoviePlayerTest, AStartTimeSkipsEarlierPictures) {
    player.start(movie_of(silent_movie(25)), 0.8f, 0.5);
    EXPECT_DOUBLE_EQ(player.position(), 0.5);
    play_out();
    const PlayerStats stats = player.stats();
    // Skipped pictures are still decoded; they just count as neither shown nor dropped.
    EXPECT_EQ(stats.decoded, 25u);
    // Picture 12 lasts from 0.48 to 0.52 s and so covers the start at 0.5 s, which leaves 25 - 12
    // = 13.
    EXPECT_EQ(stats.shown + stats.dropped, 13u);  // pictures from 0.48 s on
}

TEST_F(MoviePlayerTest, PicturesWithoutTimeStampsAreSpacedByTheirOwnCount) {
    const std::unique_ptr<Movie> movie = movie_of(movie_without_time_stamps(10));
    // A negative first time stamp means that the movie has none.
    EXPECT_LT(movie->info.first_video_pts, 0);
    player.start(movie_of(movie_without_time_stamps(10)));
    wait_for_decoded(3);
    EXPECT_TRUE(step(0.0));
    EXPECT_FALSE(step(0.02));
    // The two steps add up to 0.04 s, the time of the second picture at 25 a second.
    EXPECT_TRUE(step(0.02));
    play_out();
    EXPECT_EQ(player.stats().dropped, 0u);
    EXPECT_EQ(player.stats().shown, 10u);
}

TEST_F(MoviePlayerTest, SoundDrivesTheClockOnEveryOutput) {
    const test::TempDir dir;
    for (const char* driver : {"dummy", "disk"}) {
        SCOPED_TRACE(driver);
        // SDL chooses its audio driver while it initialises, so it is shut down and started again
        // for the new hint to count.
        SDL_Quit();
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, driver);
        SDL_SetHint(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, dir.path("sound.raw").c_str());
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        const sdl::SoftwareCanvas screen(64, 48);
        player.clock = nullptr;  // the sound plays in real time
        player.start(movie_of(sound_movie(25)));
        EXPECT_TRUE(player.stats().uses_audio_clock);
        ASSERT_TRUE(test::eventually([&] {
            player.update(screen.renderer());
            return player.finished();
        }));
        const PlayerStats stats = player.stats();
        // In real time a busy machine may drop pictures, so only the sum is certain.
        EXPECT_EQ(stats.shown + stats.dropped, 25u);
        EXPECT_THAT(player.summary(), HasSubstr(" frames shown, "));
        EXPECT_THAT(player.summary(), HasSubstr("audio clock, A/V within "));
        std::printf("%s: %s\n", driver, player.summary().c_str());
        // Stops the player while this round's screen still exists and before the next round shuts
        // SDL down.
        player.stop();
    }
    EXPECT_THAT(log.warnings(), testing::Not(HasSubstr("Movie")));
}

TEST_F(MoviePlayerTest, AClockLeftBehindTheSoundJumpsToIt) {
    // The play clock stands still while the sound plays on in real time: a stall.
    player.start(movie_of(sound_movie(25)));
    player.wait_for_frame(kPatienceSeconds);
    EXPECT_TRUE(step(0.0));
    EXPECT_TRUE(test::eventually([&] {
        // A step of zero updates the player without moving its clock, so only the sound gets
        // ahead.
        step(0.0);
        return player.stats().resyncs >= 1;
    }));
    EXPECT_GT(player.position(), 0.1);
    EXPECT_THAT(player.summary(), testing::ContainsRegex("jumps? back in sync after a stall"));
}

TEST_F(MoviePlayerTest, StackedFieldsShowTwoPicturesAFramePeriod) {
    player.start(movie_of(silent_movie(20, 64, 96, true)));
    play_out(0.04);
    EXPECT_TRUE(player.two_fields());
    EXPECT_THAT(player.summary(), HasSubstr("(2 fields/frame)"));
    float width = 0;
    float height = 0;
    SDL_GetTextureSize(player.texture(), &width, &height);
    EXPECT_EQ(height, 192.0f);  // both deinterlaced pictures, stacked

    // `picture_rects` fills in both: `source` is the part of the texture to draw and `out` is
    // where it goes on the screen.
    SDL_FRect source;
    SDL_FRect out;
    const SDL_FRect screen{0, 0, 320, 240};
    player.picture_rects(screen, source, out);
    // Which field is up at the end depends on the last step, so the expected half of the texture
    // follows from the player's own answer.
    const bool second = player.second_field();
    EXPECT_EQ(source.y, second ? 96.0f : 0.0f);
    EXPECT_EQ(source.h, 96.0f);
    EXPECT_EQ(out.h, 240.0f);
}

TEST_F(MoviePlayerTest, ALoopStartsAgainAndAgainFromItsFactory) {
    // A plain int, which is enough only as long as the factory is called on the test's own thread.
    int made = 0;
    player.start_loop([&] {
        ++made;
        return movie_of(silent_movie(4));
    });
    // Each movie lasts 4 * 0.04 = 0.16 s, so the eleventh is made after ten have played through.
    while (made < 11) {
        player.wait_for_frame(kPatienceSeconds);
        step(0.04);
    }
    EXPECT_EQ(made, 11);
    EXPECT_TRUE(player.running());
    EXPECT_FALSE(player.finished());
    // The factory is called at once, so an empty one throws here and not at a later update.
    EXPECT_THROW(player.start_loop(nullptr), std::bad_function_call);
}

TEST_F(MoviePlayerTest, StopInTheMiddleAndDecodeFailures) {
    player.start(movie_of(silent_movie(200)));
    player.stop();
    EXPECT_FALSE(player.running());
    EXPECT_TRUE(player.finished());

    Bytes cut = silent_movie(200);  // beyond the part that opening the movie reads
    auto shared = std::make_shared<const Bytes>(cut);
    // Reads up to offset 300000 succeed, so the movie opens and starts. A later one throws, which
    // must end the movie with a warning and not the program; otherwise `play_out` would never
    // return.
    auto failing = std::make_unique<Movie>(
        [shared](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            if (offset > 300000) {
                throw FormatError("disc read error");
            }
            std::copy_n(shared->begin() + static_cast<std::ptrdiff_t>(offset),
                        std::min<std::size_t>(count, shared->size() - offset), out);
        },
        shared->size());
    // The same player can be started again after a stop.
    player.start(std::move(failing));
    play_out();
    EXPECT_THAT(log.warnings(), HasSubstr("Movie decode failed: disc read error"));
}

TEST(MovieGeometry, AspectFitAndClockCorrection) {
    MovieInfo pal{.width = 640, .height = 512, .fps = 25.0};
    // 640 / 512 is only 1.25; pixels 16/15 as wide as they are high make it 4:3.
    EXPECT_DOUBLE_EQ(movie_display_aspect(pal), 4.0 / 3.0);
    MovieInfo ntsc{.width = 512, .height = 448, .fps = 30000.0 / 1001.0};
    // About 1.067: here the size and the pixel shape decide, and the result is not forced to 4:3.
    EXPECT_DOUBLE_EQ(movie_display_aspect(ntsc), 512.0 / 448.0 * 14.0 / 15.0);
    EXPECT_DOUBLE_EQ(movie_display_aspect(MovieInfo{}), 4.0 / 3.0);

    const MoviePlayer idle;
    // The height limits the picture: 360 * 4 / 3 = 480 wide, with (640 - 480) / 2 = 80 left free
    // on each side.
    const SDL_FRect fitted = idle.fit_4_3(0, 0, 640, 360);
    EXPECT_FLOAT_EQ(fitted.w, 480.0f);
    EXPECT_FLOAT_EQ(fitted.x, 80.0f);
    SDL_FRect source;
    SDL_FRect out;
    idle.picture_rects({0, 0, 64, 3}, source, out);
    EXPECT_EQ(out.h, 3.0f);
    EXPECT_TRUE(idle.finished());

    // A gap of half a second is closed in one jump, while smaller ones are closed a little per
    // frame.
    EXPECT_DOUBLE_EQ(audio_clock_correction(0.5, 0.016), 0.5);
    // Sound ahead by 0.05 s moves the clock by 0.0032 s in this frame. The smaller gap below is
    // spread over 2 s instead of 0.25 s and gives -0.00016 s.
    EXPECT_DOUBLE_EQ(audio_clock_correction(0.05, 0.016), 0.05 * 0.016 / 0.25);
    EXPECT_DOUBLE_EQ(audio_clock_correction(-0.02, 0.016), -0.02 * 0.016 / 2.0);
    // After a frame of 5 s the share would be 0.02 * 5 / 2 = 0.05, more than the gap itself, so it
    // is held to the gap and the clock does not overshoot.
    EXPECT_DOUBLE_EQ(audio_clock_correction(0.02, 5.0), 0.02);
}

}  // namespace
}  // namespace trov::video
