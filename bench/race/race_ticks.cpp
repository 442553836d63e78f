// Counts what ticks of a headless race cost in instructions, which, unlike times on a shared
// machine, repeat from run to run. On one command line:
//
//     valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
//         build/release/trov_race_ticks [cars] [ticks] [cold]
//
// Only the measured ticks are instrumented and collected; divide callgrind's total by the ticks
// it prints. With `cold`, the caches are emptied before each measured tick, outside what is
// collected (bench/race/cache_sweep.h), as a game finds them when it steps one tick a frame; with
// `--cache-sim=yes` and fixed cache sizes, callgrind's misses of the last level are then the lines
// a tick fetches from memory. Run plainly, it is a quick check that the race still runs, and
// prints the measured ticks' time.

#include <valgrind/callgrind.h>

#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "bench/race/cache_sweep.h"
#include "sample/race/sample_race.h"

namespace {

using namespace trov;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpTicks = 20 * 60;

/// More than the last-level cache of the machines this runs on, and than the one callgrind is
/// given by scripts/bench.
constexpr std::size_t kSweepBytes = std::size_t{64} << 20;

int number_or(const char* text, int fallback) {
    int value = fallback;
    const std::string_view view = text;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc{} && end == view.data() + view.size() && value > 0 ? value : fallback;
}

/// Ticks back to back, each finding the code and data of the one before in the caches.
Clock::duration count_warm_ticks(sim::exact::ExactRace& race, int ticks) {
    CALLGRIND_START_INSTRUMENTATION;
    const Clock::time_point start = Clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int tick = 0; tick < ticks; ++tick) {
        race.step({});
    }
    CALLGRIND_TOGGLE_COLLECT;
    const Clock::duration taken = Clock::now() - start;
    CALLGRIND_STOP_INSTRUMENTATION;
    return taken;
}

/// Ticks with the caches emptied before each, the sweep neither collected nor timed. The sweep
/// runs instrumented, so that callgrind's model of the caches sees it empty them; the clock is
/// read outside what is collected, so that its code and data count in no tick.
Clock::duration count_cold_ticks(sim::exact::ExactRace& race, int ticks) {
    const bench::CacheSweep sweep(kSweepBytes);
    Clock::duration taken{};
    CALLGRIND_START_INSTRUMENTATION;
    for (int tick = 0; tick < ticks; ++tick) {
        sweep.sweep();
        const Clock::time_point start = Clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        race.step({});
        CALLGRIND_TOGGLE_COLLECT;
        taken += Clock::now() - start;
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    return taken;
}

}  // namespace

int main(int argc, char** argv) {
    const int cars = argc > 1 ? number_or(argv[1], 6) : 6;
    const int ticks = argc > 2 ? number_or(argv[2], 600) : 600;
    const bool cold = argc > 3 && std::string_view(argv[3]) == "cold";

    sim::exact::RaceSetup setup =
        sample::race_setup("ANST0001", sample::sample_course("crestpark"), cars);
    setup.laps = 0;
    sim::exact::ExactRace race(setup);
    race.start_countdown();
    for (int tick = 0; tick < kWarmUpTicks; ++tick) {
        race.step({});
    }

    const Clock::duration taken =
        cold ? count_cold_ticks(race, ticks) : count_warm_ticks(race, ticks);
    const double micros = std::chrono::duration<double, std::micro>(taken).count() / ticks;
    std::printf("cars %d, ticks %d (after %d warm-up ticks), %s, %.1f us a tick\n", cars, ticks,
                kWarmUpTicks, cold ? "each after the caches were emptied" : "back to back", micros);
    return 0;
}
