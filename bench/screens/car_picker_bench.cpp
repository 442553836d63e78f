// The car picker redraws its whole car view every frame: the current car's paint list and
// figures, the strip of its group's cars and their icons. A big list must not slow a frame.

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench/support/headless_app.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_art.h"

namespace trov {
namespace {

using bench::HeadlessApp;

/// 200 cars of one maker, so that they share one group and one strip.
std::vector<PickerCar> many_cars(const data::CarDatabase& database) {
    std::vector<PickerCar> list;
    for (int i = 0; i < 200; ++i) {
        const data::Car& car = database.cars[static_cast<std::size_t>(i) % database.cars.size()];
        list.push_back({.id = car.label,
                        .name = car.label,
                        .model = database.model_of(car),
                        .maker = "Arden"});
    }
    return list;
}

void CarPickerFrame(benchmark::State& state) {
    log_set_level(LogLevel::warning);
    HeadlessApp headless;
    data::CarDatabase database;
    if (!headless.ok || !headless.app.vfs || !database.load(*headless.app.vfs)) {
        state.SkipWithError("the sample disc did not open");
        return;
    }
    App& app = headless.app;
    const std::vector<PickerCar> cars = many_cars(database);
    PickerArt art;
    CarPicker picker;
    picker.open(app, art, database, cars, 100, 0);
    for (auto _ : state) {
        app.menu_input = {};
        benchmark::DoNotOptimize(picker.update(app));
        picker.render(app, *app.ui);
    }
    log_set_level(LogLevel::info);
}
BENCHMARK(CarPickerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov
