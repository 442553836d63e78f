// A screen with pickers reads the picker art once, when it opens: the arcade and career menu sets,
// the pages that carry the pictures and the course previews. It should not make opening the screen
// feel slow.

#include <benchmark/benchmark.h>

#include "core/log/log.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "screens/pickers/picker_art.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

void LoadPickerArt(benchmark::State& state) {
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    const Vfs vfs(&disc->volume());
    log_set_level(LogLevel::warning);
    for (auto _ : state) {
        PickerArt art;
        art.load(&vfs, "US");
        benchmark::DoNotOptimize(art.art().car_icons.size());
    }
    log_set_level(LogLevel::info);
}
BENCHMARK(LoadPickerArt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
