#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "sample/race/sample_race.h"

namespace trov::sim::exact {
namespace {

constexpr int kWarmUpTicks = 20 * 60;

/// The sample's race on Crest Park with `cars` cars, well under way.
RaceSetup warm_race_setup(int cars) {
    RaceSetup setup = sample::race_setup("ANST0001", sample::sample_course("crestpark"), cars);
    setup.laps = 0;
    return setup;
}

void warm_up(ExactRace& race) {
    race.start_countdown();
    for (int tick = 0; tick < kWarmUpTicks; ++tick) {
        race.step({});
    }
}

/// One tick of a race that is well under way, ticks back to back: each finds the code and data of
/// the one before in the caches.
void RaceStep(benchmark::State& state) {
    ExactRace race(warm_race_setup(static_cast<int>(state.range())));
    warm_up(race);
    for (auto _ : state) {
        race.step({});
    }
}

BENCHMARK(RaceStep)->Arg(6)->Arg(32)->Iterations(4000)->Unit(benchmark::kMicrosecond);

/// Reads a byte of every cache line of `lines`, so that what was cached before is gone.
void read_through(const std::vector<unsigned char>& lines) {
    constexpr std::size_t kLine = 64;
    unsigned sum = 0;
    for (std::size_t at = 0; at < lines.size(); at += kLine) {
        sum += lines[at];
    }
    benchmark::DoNotOptimize(sum);
}

/// One tick as the game steps it, one a frame: the frame's drawing, sound and everything else
/// that runs between two ticks has taken the caches, so the tick fetches its code and data again.
/// Reading 64 MiB between ticks, more than the last-level cache of the machines this runs on,
/// stands in for that work and is not timed. The game's own step, one a frame, costs more still
/// (docs/dev/PERFORMANCE.md, "The race the game runs").
void RaceStepCold(benchmark::State& state) {
    constexpr std::size_t kReadBetweenTicks = std::size_t{64} << 20;
    const std::vector<unsigned char> lines(kReadBetweenTicks, 1);
    ExactRace race(warm_race_setup(static_cast<int>(state.range())));
    warm_up(race);
    for (auto _ : state) {
        state.PauseTiming();
        read_through(lines);
        state.ResumeTiming();
        race.step({});
    }
}

BENCHMARK(RaceStepCold)->Arg(6)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::sim::exact
