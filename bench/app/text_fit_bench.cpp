// Fitting a status line with one enormous word costs about its length, not its length squared:
// a mod that calls itself by 60,000 letters must not hold up a frame for seconds.

#include <benchmark/benchmark.h>

#include <string>

#include "app/ui/text_fit.h"
#include "app/ui/ui.h"

namespace trov {
namespace {

void WrapOneLongWord(benchmark::State& state) {
    const std::string text =
        "Installed " + std::string(static_cast<std::size_t>(state.range(0)), 'W');
    for (auto _ : state) {
        benchmark::DoNotOptimize(wrap_lines(text, 600, 2));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WrapOneLongWord)->Arg(600)->Arg(60'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
