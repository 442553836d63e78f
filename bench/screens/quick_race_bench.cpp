// The quick race builds its catalogue of events and cars once, on its first frame, and then
// redraws its custom race page every frame: 31 opponents' rows, their icons and paints.

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench/support/headless_app.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "menu/flow/menu_set.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/quick_race_screen.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov {
namespace {

// Times the building of a whole catalogue. The career data is read once before the loop and shared
// by pointer, so its loading is not in the figure.
void QuickRaceCatalogue(benchmark::State& state) {
    log_set_level(LogLevel::warning);
    const Vfs& vfs = test::sample_vfs();
    auto data = std::make_shared<game::ZvData>();
    if (!data->load(menu::flow::vfs_reader(vfs))) {
        state.SkipWithError("the sample disc's career data did not load");
        return;
    }
    for (auto _ : state) {
        // A new catalogue each round, so that no cars or events carry over from the last; its
        // destruction is timed as well.
        Catalogue catalogue;
        catalogue.database.load(vfs);
        catalogue.data = data;
        catalogue.add_disc_cars(vfs);
        catalogue.build_events(vfs, "US");
        benchmark::DoNotOptimize(catalogue.events.size());
    }
    log_set_level(LogLevel::info);
}
BENCHMARK(QuickRaceCatalogue)->Unit(benchmark::kMillisecond);

// Times one update and one render of the custom race page with a full grid, the screen being kept
// from frame to frame.
void QuickRaceCustomFrame(benchmark::State& state) {
    log_set_level(LogLevel::warning);
    bench::HeadlessApp headless;
    if (!headless.ok || !headless.app.vfs) {
        state.SkipWithError("the sample disc did not open");
        return;
    }
    App& app = headless.app;
    std::string grid = "page=custom,grid=";
    for (int i = 0; i < 31; ++i) {
        // Each entry is a car label and two numbers, closed by a slash: i = 5 gives
        // "halvik_fjell_00:2:1/". Labels alternate and the numbers cycle through 0 to 2 and 0 to
        // 3, so a combination comes back only after 12 rows.
        grid += std::string(i % 2 ? "halvik_fjell_00" : "arden_coupe_99") + ":" +
                std::to_string(i % 3) + ":" + std::to_string(i % 4) + "/";
    }
    QuickRaceScreen screen(QuickScript::parse(grid.c_str()));
    for (auto _ : state) {
        // Cleared before every frame, so that each update starts with no menu input.
        app.menu_input = {};
        screen.update(app, 0);
        screen.render(app, *app.ui);
    }
    log_set_level(LogLevel::info);
}
BENCHMARK(QuickRaceCustomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov
