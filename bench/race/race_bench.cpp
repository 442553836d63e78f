#include <benchmark/benchmark.h>

#include "sample/race/sample_race.h"

namespace trov::sim::exact {
namespace {

/// One tick of a race that is well under way.
void RaceStep(benchmark::State& state) {
    constexpr int kWarmUpTicks = 20 * 60;
    RaceSetup setup =
        sample::race_setup("ANST0001", sample::sample_course("crestpark"), state.range());
    setup.laps = 0;
    ExactRace race(setup);
    race.start_countdown();
    for (int tick = 0; tick < kWarmUpTicks; ++tick) {
        race.step({});
    }
    for (auto _ : state) {
        race.step({});
    }
}

BENCHMARK(RaceStep)->Arg(6)->Arg(32)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::sim::exact
