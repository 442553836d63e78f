/*
 * Turns the result of a finished game into one line of text for the menu. LastResult arms itself
 * when a race starts and then takes the posted result once, formatting it through took_result()
 * and lap_time(). Calls to take() without a started() before them change nothing.
 */
#include "screens/quick_race/launch/last_result.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ui/input/menu_input.h"
#include "core/text/strings.h"
#include "menu/flow/game_request.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov {
namespace {

constexpr const char* kMedals[] = {"Gold", "Silver", "Bronze"};

bool test_action(const std::string& action) {
    return action == "go_license" || action == "go_machine_test";
}

}  // namespace

std::string lap_time(double seconds) {
    if (seconds < 0) {
        return "--";
    }
    // Halves round up; one fused step, so 59.9996 s reads 1'00.000.
    const auto ms = static_cast<std::int64_t>(std::fma(seconds, 1000.0, 0.5));
    const auto part = [](std::int64_t value) { return static_cast<int>(value); };
    // The format is chosen after rounding to milliseconds. 3725.042 s is 3725042 ms, which splits
    // into 1 h, 2 min, 5 s and 42 ms: 1:02'05.042.
    if (ms >= 3600000) {
        return strprintf("%d:%02d'%02d.%03d", part(ms / 3600000), part(ms / 60000 % 60),
                         part(ms / 1000 % 60), part(ms % 1000));
    }
    if (ms >= 60000) {
        return strprintf("%d'%02d.%03d", part(ms / 60000), part(ms / 1000 % 60), part(ms % 1000));
    }
    return strprintf("%d.%03d", part(ms / 1000), part(ms % 1000));
}

std::string took_result(const std::optional<menu::flow::GameResult>& result) {
    if (!result) {
        return {};
    }
    const menu::flow::GameResult& r = *result;
    // A medal decides first, whatever the action. Values above 2 count as Bronze, which keeps the
    // index inside kMedals.
    if (r.medal >= 0) {
        return std::string("Last run: ") + kMedals[std::min(r.medal, 2)] + "  " + lap_time(r.time);
    }
    if (test_action(r.action)) {
        return r.finished ? "Last run: " + lap_time(r.time) : "Last run: not completed";
    }
    // Fewer than two cars means there is no position to report, so only a lap counts.
    if (r.cars < 2) {
        return r.best_lap >= 0 ? "Last run: best lap " + lap_time(r.best_lap) : std::string();
    }
    if (!r.finished) {
        return "Last race: retired";
    }
    return "Last race: " + OpponentGrid::ordinal(r.position) + " of " + std::to_string(r.cars) +
           "   best lap " + lap_time(r.best_lap);
}

void LastResult::started() {
    line_.clear();
    awaiting_ = true;
}

void LastResult::take(MenuInput& input) {
    if (!awaiting_) {
        return;
    }
    // Disarming first makes this happen once per race; later updates leave the buttons and the
    // line alone. If nothing was posted, the line stays empty.
    awaiting_ = false;
    input.swallow_press();
    line_ = took_result(menu::flow::take_game_result());
}

}  // namespace trov
