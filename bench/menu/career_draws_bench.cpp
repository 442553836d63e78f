// One frame of the career's garage list with a full garage of 200 cars: the texts the career puts
// into the page's widgets and its drawing pass over the frame. Both run sixty times a second, so
// together they should stay well under a millisecond.

#include <benchmark/benchmark.h>

#include "core/process/environment.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/draws/extra_draws.h"
#include "menu/career/session_start.h"
#include "menu/career/texts/widget_texts.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov::game::zv_menu {
namespace {

// Times the per-frame work on a career page taken from the sample disc. The setup starts a session
// in a temporary data folder, fills its garage, opens the page and ticks the controller until it
// settles. The draw list is then taken once, and each timed pass copies it, fills in the texts and
// runs the extra draws. The session is shared through menu_state(), so it must exist before the
// page opens.
constexpr int kGarageCars = 200;

void fill_garage(ZvModeSession& session) {
    const std::string& code = session.mode.data->catalog.dealer_cars.front().label;
    session.mode.state.credits = 1'000'000'000;
    for (int i = 0; i < kGarageCars; ++i) {
        // The second argument cycles through 0, 1 and 2, so 200 purchases split 67, 67 and 66.
        session.mode.garage.buy_car(code, i % 3);
    }
    session.mode.garage.ride(0);
}

void with_texts(const std::string& page, std::vector<menu::ElementDraw>& draws) {
    for (menu::ElementDraw& draw : draws) {
        if (draw.element && draw.element->text) {
            // Without a text for this widget, the draw keeps what the controller gave it.
            if (std::optional<std::string> text = widget_text(page, *draw.element)) {
                draw.set_text(std::move(*text));
            }
        }
    }
}

void FullGarageFrame(benchmark::State& state) {
    const test::TempDir dir;
    set_env("TROV_DATA_DIR", dir.path());
    set_env("TROV_ZVMODE_NOSAVE", "1");
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    const Vfs vfs(&disc->volume());
    const ReadFn read = vfs.reader();
    if (!start_session(read)) {
        state.SkipWithError("no career on the sample disc");
        return;
    }
    fill_garage(*menu_state().session);
    const menu::flow::MenuSet set(read, "zv_mode", "US");
    menu::flow::MenuController controller(set);
    controller.open("hm/hm_gr");
    // The cap of 100 ticks keeps a controller that stays busy from hanging the run; the page name
    // is checked afterwards.
    for (int i = 0; i < 100 && controller.busy(); ++i) {
        controller.tick(0);
    }
    if (controller.page_name() != "hm/hm_gr") {
        state.SkipWithError("not on the garage list");
        return;
    }
    const std::vector<menu::ElementDraw> page = controller.draw_list();
    for (auto _ : state) {
        // A fresh copy each pass, since the next two calls change the list in place; its cost is
        // part of the measured time.
        std::vector<menu::ElementDraw> draws = page;
        with_texts(controller.page_name(), draws);
        extra_draws(controller, draws);
        benchmark::DoNotOptimize(draws.data());
    }
    // The session outlives this function in shared state, so it is dropped while the disc and
    // reader still exist.
    menu_state().session.reset();
}
BENCHMARK(FullGarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::game::zv_menu
