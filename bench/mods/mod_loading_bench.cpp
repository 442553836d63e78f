// Every user of the car database loads its own, mods included: the race screen, the career, the
// mods screen's details pane. A mod must not make that load noticeably slower.

#include <benchmark/benchmark.h>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "mods/loading/file_loaders.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

void load_database(benchmark::State& state, bool with_mod) {
    log_set_level(LogLevel::warning);
    data::install_mod_loaders(mods::file_loaders());
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs(&disc->volume());
    if (with_mod) {
        vfs.scan_mods(test::sample_disc_path("mods"), nullptr);
    }
    for (auto _ : state) {
        data::CarDatabase db;
        db.load(vfs);
        benchmark::DoNotOptimize(db.cars.size());
    }
    log_set_level(LogLevel::info);
}

void BM_CarDatabaseLoad(benchmark::State& state) {
    load_database(state, false);
}

void BM_CarDatabaseLoadWithSampleMod(benchmark::State& state) {
    load_database(state, true);
}

BENCHMARK(BM_CarDatabaseLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarDatabaseLoadWithSampleMod)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
