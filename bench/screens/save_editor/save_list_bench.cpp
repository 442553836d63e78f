// The save editor lists the library's saves when it opens and whenever a save closes, and every
// listing reads and parses every file again: this is what a library of 100 saves costs.

#include <benchmark/benchmark.h>

#include "core/process/environment.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/folders/save_library.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/save_list.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

constexpr int kSaves = 100;

game::GameState career_of(int i) {
    game::GameState state;
    state.credits = 10000 * i;
    state.day = static_cast<std::uint32_t>(1 + i);
    for (int car = 0; car < 1 + i % 5; ++car) {
        game::GarageCar garage_car;
        garage_car.code = "arden_coupe_99";
        state.garage.push_back(garage_car);
    }
    return state;
}

/// The sample disc's career with a library of 100 saves, made once for every run of the benchmark.
struct HundredSaves {
    HundredSaves() {
        set_env("TROV_DATA_DIR", data.path());
        ready = game::ensure_zv_mode_session(vfs.reader()) && game::save_library();
        for (int i = 0; ready && i < kSaves; ++i) {
            ready = game::save_library()->create(career_of(i), "Save " + std::to_string(i));
        }
        if (ready) {
            texts.career_data = game::zv_mode_session()->mode.data;
        }
    }

    test::TempDir data;
    std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs{&disc->volume()};
    save_editor::CareerTexts texts;
    bool ready = false;
};

void RefreshHundredSaves(benchmark::State& state) {
    static HundredSaves library;
    if (!library.ready) {
        state.SkipWithError("no career or save library");
        return;
    }
    save_editor::SaveList list;
    for (auto _ : state) {
        list.refresh_saves(library.texts);
        benchmark::DoNotOptimize(list.summaries.data());
    }
    state.counters["saves"] = static_cast<double>(list.saves.size());
}
BENCHMARK(RefreshHundredSaves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
