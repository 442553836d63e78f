#include <gmock/gmock.h>

#include <SDL3/SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/sdl/software_canvas.h"
#include "core/time/frame_clock.h"
#include "tests/support/log_capture.h"
#include "tests/video/player/movies/test_movies.h"
#include "video/player/movie_player.h"

// The fixed clock is the whole process's, so these tests have a program of their own.
namespace trov::video {
namespace {

using namespace std::chrono_literals;
using test::movie_of;

constexpr std::uint64_t kFrameNs = 16666667;
constexpr int kMostFrames = 600;
/// Far slower than the decoder runs on an idle machine.
constexpr auto kSlowRead = 10ms;

/// What a movie showed, frame by frame, played as the game plays it on the fixed clock.
struct Playback {
    std::vector<std::size_t> pictures;  ///< a digest of each frame's picture
    std::vector<double> sound;          ///< the sound's position at each frame
    PlayerStats stats;
    std::string summary;
};

class FixedClockPlay : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_NE(canvas->renderer(), nullptr);
        frame_clock::set_fixed();
    }

    void TearDown() override {
        canvas.reset();
        SDL_Quit();
    }

    std::size_t picture_digest() {
        SDL_RenderPresent(canvas->renderer());
        const std::vector<std::uint32_t> pixels = canvas->pixels();
        const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()),
                                     pixels.size() * sizeof(std::uint32_t));
        return std::hash<std::string_view>{}(bytes);
    }

    /// One frame as the frame loop runs it: the clock steps, then the screen updates and draws.
    void frame(MoviePlayer& player, Playback& seen) {
        frame_clock::step(kFrameNs);
        player.update(canvas->renderer());
        SDL_SetRenderDrawColor(canvas->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas->renderer());
        player.draw(canvas->renderer(), {0, 0, 64, 48});
        seen.pictures.push_back(picture_digest());
        if (player.info().has_audio) {
            seen.sound.push_back(player.audio_clock());
        }
    }

    Playback play(const Bytes& movie, std::chrono::microseconds read_delay) {
        MoviePlayer player;
        player.start(movie_of(movie, read_delay));
        Playback seen;
        for (int i = 0; i < kMostFrames && !player.finished(); ++i) {
            frame(player, seen);
        }
        seen.stats = player.stats();
        seen.summary = player.summary();
        return seen;
    }

    std::optional<sdl::SoftwareCanvas> canvas{std::in_place, 64, 48};
};

TEST_F(FixedClockPlay, ASlowDecoderShowsTheSamePicturesOnTheSameFrames) {
    for (const Bytes& movie : {test::sound_movie(25), test::silent_movie(25)}) {
        const Playback quick = play(movie, {});
        const Playback slow = play(movie, kSlowRead);
        EXPECT_EQ(slow.pictures, quick.pictures);
        EXPECT_EQ(slow.sound, quick.sound);
        EXPECT_EQ(slow.summary, quick.summary);
        // 60 frames a second show every picture of 25.
        EXPECT_EQ(slow.stats.shown, 25u);
        EXPECT_EQ(slow.stats.dropped, 0u);
        EXPECT_EQ(slow.stats.resyncs, 0u);
        // A second of movie ends on the frame after its last picture's time, whatever the load.
        EXPECT_NEAR(static_cast<double>(slow.pictures.size()), 60, 3);
    }
}

TEST_F(FixedClockPlay, TheSoundTakesExactlyTheFramesTimeAndStopsWhilePaused) {
    MoviePlayer player;
    player.start(movie_of(test::sound_movie(50), kSlowRead));
    Playback seen;
    frame(player, seen);
    const double start = seen.sound.back();
    for (int i = 0; i < 30; ++i) {
        frame(player, seen);
    }
    // 30 frames are 0.5 s of sound at 48 kHz, to the sample.
    EXPECT_DOUBLE_EQ(seen.sound.back() - start, 24000 / 48000.0);
    EXPECT_NEAR(player.position(), seen.sound.back(), 0.001) << "the pictures follow the sound";

    player.set_paused(true);
    for (int i = 0; i < 10; ++i) {
        frame(player, seen);
    }
    EXPECT_DOUBLE_EQ(seen.sound.back() - start, 0.5);
    player.set_paused(false);
    frame(player, seen);
    EXPECT_DOUBLE_EQ(seen.sound.back() - start, 24800 / 48000.0);
    EXPECT_THAT(player.summary(), testing::HasSubstr("audio clock, A/V within 0 ms"));
}

TEST_F(FixedClockPlay, APlayLogsTheMemoryOnceTwoSecondsIn) {
    const test::LogCapture log;
    const Playback seen = play(test::silent_movie(75), {});
    ASSERT_EQ(seen.stats.shown, 75u);
    const std::string text = log.text();
    const std::string line = "Movie playing: resident memory ";
    const std::size_t first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace trov::video
