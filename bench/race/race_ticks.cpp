// Counts what ticks of a headless race cost in instructions, which, unlike times on a shared
// machine, repeat from run to run. On one command line:
//
//     valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
//         build/release/trov_race_ticks [cars] [ticks]
//
// Only the measured ticks are instrumented and collected; divide callgrind's total by the ticks
// it prints. Run plainly, it is a quick check that the race still runs.

#include <valgrind/callgrind.h>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "sample/race/sample_race.h"

namespace {

constexpr int kWarmUpTicks = 20 * 60;

int number_or(const char* text, int fallback) {
    int value = fallback;
    const std::string_view view = text;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc{} && end == view.data() + view.size() && value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trov;
    const int cars = argc > 1 ? number_or(argv[1], 6) : 6;
    const int ticks = argc > 2 ? number_or(argv[2], 600) : 600;

    sim::exact::RaceSetup setup =
        sample::race_setup("ANST0001", sample::sample_course("crestpark"), cars);
    setup.laps = 0;
    sim::exact::ExactRace race(setup);
    race.start_countdown();
    for (int tick = 0; tick < kWarmUpTicks; ++tick) {
        race.step({});
    }

    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    for (int tick = 0; tick < ticks; ++tick) {
        race.step({});
    }
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;

    std::printf("cars %d, ticks %d (after %d warm-up ticks)\n", cars, ticks, kWarmUpTicks);
    return 0;
}
