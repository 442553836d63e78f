#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "bench/race/cache_sweep.h"
#include "bench/race/processor_clock.h"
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
///
/// The tick times itself, in the processor time it takes, and that is the benchmark's time. The
/// library's timer, resumed after the sweep, read its clocks inside the timing with their code and
/// the kernel's emptied from the caches as well: 3.0 to 4.4 µs of a tick of about 100. Its column
/// of processor time, paused over the sweep, is still the tick's with those reads.
void RaceStepCold(benchmark::State& state) {
    constexpr std::size_t kSweepBytes = std::size_t{64} << 20;
    const bench::CacheSweep sweep(kSweepBytes);
    ExactRace race(warm_race_setup(static_cast<int>(state.range())));
    warm_up(race);
    for (auto _ : state) {
        state.PauseTiming();
        sweep.sweep();
        state.ResumeTiming();
        const auto taken = bench::processor_time_of([&race] { race.step({}); });
        state.SetIterationTime(std::chrono::duration<double>(taken).count());
    }
}

BENCHMARK(RaceStepCold)->Arg(6)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::sim::exact
