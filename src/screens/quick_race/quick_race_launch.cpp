/*
 * Turns the choices made on the quick race screen into a game request and pushes the race screen
 * that runs it. A catalogue event and a custom race each fill a plain choice struct, have it
 * converted to a request, log it and hand it to one shared launch step. That step saves the
 * choices, drops any stale result and marks a new one as awaited before the push.
 */
#include <algorithm>

#include "app/app.h"
#include "core/log.h"
#include "menu/flow/game_request.h"
#include "race/screen/race_screen.h"
#include "screens/quick_race/quick_launch.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {

void QuickRaceScreen::start_race(App& app) {
    const QuickEvent* event = selected_event();
    if (event == nullptr) {
        return;
    }
    // The car key is filled in only when the own car is switched on and a car is picked; otherwise
    // it stays empty.
    quick_launch::EventChoice choice{
        .code = event_code(),
        .course = event_course(),
        .own_car = own_car_,
        .car = own_car_ && car_ >= 0 ? car_key(car_) : std::string(),
        .paint = paint_,
        .manual = manual_,
        .level = level_,
        .vexlin = catalogue_.vexlin,
    };
    const menu::flow::GameRequest request = quick_launch::event_request(*event, choice);
    log_message(LogLevel::info, "Quick race: %s (%s) with %s, paint %d, %s", event->name.c_str(),
                request.record_code.c_str(),
                request.car.empty() ? "the test's car" : request.car.c_str(), request.colour,
                manual_ ? "MT" : "AT");
    launch(app, request);
}

void QuickRaceScreen::start_custom(App& app) {
    refresh_grid_order(app);
    const int n = grid_.shown();
    // The player's slot counts from zero, so it is capped at the number of opponents: with 5 of
    // them, slot 5 is behind them all.
    const int p = std::min(n, grid_.place);
    quick_launch::CustomChoice choice{
        .code = custom_event(),
        .course = custom_.course,
        .laps = custom_.laps,
        .car = car_key(custom_.car),
        .paint = custom_.paint,
        .manual = custom_.manual,
        .catch_up = custom_.catch_up,
        .fastest_first = custom_.fastest_first,
        .opponents = {},
        .player_slot = p,
    };
    for (int i = 0; i < n; ++i) {
        // Rows 0 to 2 of the grid are settings, so slots start at 3, and the player's own slot p +
        // 3 is stepped over. With p = 2, i = 0, 1, 2 reads rows 3, 4 and 6.
        const int r = grid_.who(i < p ? i + 3 : i + 4);
        if (r < 0 || r >= OpponentGrid::kMaxCars) {
            continue;
        }
        const OpponentGrid::Car& row = grid_.rows[static_cast<std::size_t>(r)];
        quick_launch::Opponent opponent{row.label, row.paint, skill_event(row.skill, row.label)};
        log_message(LogLevel::info, "Quick race: opponent %d: %s, paint %d, %s (%s)", r + 1,
                    opponent.car.c_str(), opponent.paint,
                    OpponentGrid::skill_name(row.skill, catalogue_.vexlin), opponent.race.c_str());
        choice.opponents.push_back(std::move(opponent));
    }
    const menu::flow::GameRequest request = quick_launch::custom_request(choice);
    log_message(LogLevel::info, "Quick race: custom race at %s, %d laps, with %s",
                custom_.course.c_str(), custom_.laps, request.car.c_str());
    launch(app, request);
}

void QuickRaceScreen::launch(App& app, const menu::flow::GameRequest& request) {
    remember(app);
    // A result that nobody took must not pass for this race's.
    (void)menu::flow::take_game_result();
    last_result_.clear();
    awaiting_result_ = true;
    app.push(race_screen::make_menu_race_screen(request));
}

}  // namespace trov
