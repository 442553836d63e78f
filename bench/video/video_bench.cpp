/*
 * Measures the parts of movie playback separately: decoding a whole file, converting and
 * deinterlacing a frame that is already decoded, and the player's update. The benchmarks share one
 * sample disc, opened at first use, and where decoding is not the subject they keep it out of the
 * timing.
 */
#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>

#include "core/sdl/software_canvas.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "tests/support/project_paths.h"
#include "video/movie/deinterlace.h"
#include "video/movie/movie.h"
#include "video/player/movie_player.h"

namespace trov {
namespace {

constexpr const char* kOpening = "stream/opening.pss";

struct SampleDisc {
    std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs{&disc->volume()};
};

SampleDisc& sample_disc() {
    static SampleDisc disc;
    return disc;
}

/// The whole opening, pictures only, on one core; the counter is how many times real time.
void DecodeOpening(benchmark::State& state) {
    double movie_seconds = 0;
    for (auto _ : state) {
        const std::unique_ptr<video::Movie> movie = video::open_movie(sample_disc().vfs, kOpening);
        movie->audio_enabled = false;
        video::Frame frame;
        int frames = 0;
        while (movie->next_frame(frame)) {
            ++frames;
        }
        // The sum is in seconds of film, and kIsRate divides it by the measured time: ten seconds
        // of film decoded in two give 5.
        movie_seconds += frames / movie->info.fps;
    }
    state.counters["x_real_time"] = benchmark::Counter(movie_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeOpening)->Unit(benchmark::kMillisecond);

// Decodes from the start and returns the first frame whose number is at least the one asked for.
// The loop also ends if the movie does so sooner.
video::Frame opening_frame(int number) {
    const std::unique_ptr<video::Movie> movie = video::open_movie(sample_disc().vfs, kOpening);
    video::Frame frame;
    while (movie->next_frame(frame) && static_cast<int>(frame.number) < number) {
    }
    return frame;
}

void FrameToRgba(benchmark::State& state) {
    const video::Frame frame = opening_frame(60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(video::frame_to_rgba(frame));
    }
}
BENCHMARK(FrameToRgba)->Unit(benchmark::kMicrosecond);

void DeinterlaceFields(benchmark::State& state) {
    const video::Frame frame = opening_frame(60);
    video::Frame out;
    for (auto _ : state) {
        // One frame serves as all three inputs, so no decoding of neighbours is needed.
        video::deinterlace_fields(frame, frame, frame, out);
        benchmark::DoNotOptimize(out.y.data());
    }
}
BENCHMARK(DeinterlaceFields)->Unit(benchmark::kMicrosecond);

/// The main thread's share of playing: one update with a new picture each time.
void PlayerUpdate(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    SDL_Init(SDL_INIT_AUDIO);
    {
        // The inner block destroys the player and the canvas before SDL_Quit takes SDL away from
        // under them.
        const sdl::SoftwareCanvas canvas(640, 448);
        video::MoviePlayer player;
        std::uint64_t now = 0;
        player.clock = [&now] { return now; };
        player.start(video::open_movie(sample_disc().vfs, "stream/title_full.pss"));
        for (auto _ : state) {
            state.PauseTiming();
            if (player.finished()) {
                player.start(video::open_movie(sample_disc().vfs, "stream/title_full.pss"));
            }
            // With the timing paused, a decoded frame is awaited and the clock is moved on, so
            // that update is timed with its work ready and not with the decoder's delay. The clock
            // moves nowhere else.
            player.wait_for_frame(1.0);
            now += 33'366'666;
            state.ResumeTiming();
            benchmark::DoNotOptimize(player.update(canvas.renderer()));
        }
    }
    SDL_Quit();
}
BENCHMARK(PlayerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov
