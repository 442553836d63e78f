// Loading a disc's career data happens once a disc, on opening the career: the car database, the
// product configuration, the program's texts and the career menus.

#include <benchmark/benchmark.h>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

void LoadCareerData(benchmark::State& state) {
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    const Vfs vfs(&disc->volume());
    const ReadFn read = vfs.reader();
    for (auto _ : state) {
        game::ZvData data;
        benchmark::DoNotOptimize(data.load(read));
    }
}
BENCHMARK(LoadCareerData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
