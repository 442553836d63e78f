// The race screen's side of an online race: its launch, the own car that the lobby's description
// builds here, and what the online layer reads of the run and hands back to it.

#include "core/log.h"
#include "net/session/session.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

std::unique_ptr<Screen> make_online_race_screen(const OnlineLaunch& launch) {
    return std::make_unique<RaceScreen>(launch);
}

// Runs the default constructor first, then replaces the launch with the lobby's choices. Events,
// replays, saving and the second player are cleared so that no other kind of run can start from
// the preset. The world keeps a pointer to the seats inside `online`, so that member must stay in
// place while the world uses it.
RaceScreen::RaceScreen(const OnlineLaunch& online_launch) : RaceScreen() {
    launch.online_race = true;
    DebugPreset& preset = launch.preset;
    preset.course = online_launch.course;
    preset.car = online_launch.car;
    preset.paint = online_launch.paint;
    preset.mt = online_launch.manual;
    preset.laps = online_launch.laps;
    preset.event.clear();
    preset.tt_event.clear();
    preset.replay.clear();
    preset.watch = false;
    preset.save = false;
    preset.p2 = false;
    preset.warp = 0;
    preset.present = true;
    launch.aids_fixed = true;
    launch.fixed_asm = online_launch.asm_on;
    launch.fixed_tcs = online_launch.tcs_on;
    online.state.own_car = online_launch.car_record;
    online.attach(net::online());
    world.online_seats = &online.state.seats;
}

// Without a resolved car the preset keeps the lobby's car and paint. The wheel and gearbox flag
// are taken over for a garage car alone.
void RaceScreen::take_own_online_car(const data::CarDatabase& database) {
    const std::optional<OwnOnlineCar> own =
        resolve_own_car(database, online.state.own_car, launch.preset.course);
    if (!own) {
        return;
    }
    launch.preset.car = own->car;
    launch.preset.paint = own->paint;
    launch.player_source = own->source;
    launch.start_condition = own->condition;
    launch.has_condition = own->garage;
    if (own->garage) {
        launch.request.wheel = own->wheel;
        launch.request.part_flag = own->racing_gearbox;
    }
}

// The pointers are borrowed from the current run, so fetch a fresh one after the run is rebuilt
// instead of keeping it.
OnlineRun RaceScreen::online_run() {
    return {.field = run.field.get(),
            .track = run.track.get(),
            .fixed_step = &run.fixed_step,
            .finished = run.finished,
            .race_clock = run.race_clock};
}

void RaceScreen::carry_out(const OnlineNews& news) {
    for (const std::string& text : news.toasts) {
        toasts.show(text);
    }
    // A slot without a visual of its own is ignored.
    for (const int slot : news.dropped_slots) {
        if (slot >= 0 && static_cast<std::size_t>(slot) < world.opponent_visuals.size()) {
            world.opponent_visuals[static_cast<std::size_t>(slot)].reset();
        }
    }
    // Leaving comes last, once the messages and dropped cars have been dealt with.
    if (news.leave && app_ != nullptr) {
        leave(*app_);
    }
}

}  // namespace trov::race_screen
