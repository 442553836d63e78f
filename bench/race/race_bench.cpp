#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/race/cache_sweep.h"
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

/// One tick as the game steps it, one a frame: the frame's drawing, sound and everything else
/// that runs between two ticks has taken the caches, so the tick fetches its code and data again.
/// Running through 256 KiB of code and reading 64 MiB between ticks, more than the caches of the
/// machines this runs on, stands in for that work and is not timed. The game's own step, one a
/// frame, costs more still (docs/dev/PERFORMANCE.md, "The race the game runs").
void RaceStepCold(benchmark::State& state) {
    constexpr std::size_t kSweepBytes = std::size_t{64} << 20;
    const bench::CacheSweep sweep(kSweepBytes);
    ExactRace race(warm_race_setup(static_cast<int>(state.range())));
    warm_up(race);
    for (auto _ : state) {
        state.PauseTiming();
        sweep.sweep();
        state.ResumeTiming();
        race.step({});
    }
}

BENCHMARK(RaceStepCold)->Arg(6)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::sim::exact
