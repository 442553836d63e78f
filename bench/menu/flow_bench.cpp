// One menu frame of the arcade's car page, the busiest of the pickers: the flow's tick, and the
// draw list it builds for the frame. Both run sixty times a second and should stay far below a
// tenth of a millisecond.

#include <benchmark/benchmark.h>

#include "menu/flow/game/game_flow.h"
#include "sample/disc/content.h"
#include "sample/menu/title_menus.h"

namespace trov::menu::flow {
namespace {

/// The sample disc's menus, on the single race's car page.
class CarPage {
public:
    CarPage() {
        sample::add_title_menus(disc_);
        sample::add_arcade_menus(disc_);
        flow.start();
        settle();
        for (const std::uint16_t press :
             {pad::kConfirm, pad::kConfirm, pad::kConfirm, pad::kConfirm, pad::kConfirm}) {
            flow.tick(press);
            settle();
        }
    }

    void settle() {
        for (int i = 0; i < 400 && (flow.countdown() > 0 || flow.controller()->busy()); ++i) {
            flow.tick(0);
        }
    }

private:
    sample::DiscContent disc_;

public:
    GameFlow flow{disc_.reader(), "US"};
};

void CarPageTickAndDraw(benchmark::State& state) {
    CarPage page;
    if (!page.flow.controller() || page.flow.controller()->page_name() != "ar/select_car") {
        state.SkipWithError("not on the car page");
        return;
    }
    for (auto _ : state) {
        page.flow.tick(0);
        benchmark::DoNotOptimize(page.flow.draw_list());
        page.flow.outputs.take_sounds();
        page.flow.outputs.take_music();
        page.flow.outputs.take_movie();
    }
}
BENCHMARK(CarPageTickAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::menu::flow
