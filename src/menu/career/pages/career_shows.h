#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "menu/career/show.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

// The career's presentations after a run: the queue's head and the prize money of a race, and
// what each presentation page does frame by frame (the count-up, the licence card's and trophy's
// messages, the roulette, the name entry's cursor). Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game {

class ZvMode;
class ZvModeSession;

/// Queues the prize money of a race from the event's own prize table, counting up from the
/// credits; false without a career, rules or prize.
bool queue_race_prize(const std::string& event, int place);

/// The prize model a page shows now, empty for none; `count` gets the presentations started so
/// far and `progress` how far the model has come in (0 to 1).
std::string presentation_model(const std::string& page, int* count = nullptr,
                               float* progress = nullptr);

}  // namespace trov::game

namespace trov::game::zv_menu {

/// The prize-money presentation of a race placed `place` (0 first) in an event of class 5 to 8.
std::optional<Show> race_prize_show(const ZvMode& mode, const std::string& event, int place,
                                    std::int64_t money);

/// Ends the presentation on screen (saving a named record) and starts the next.
std::optional<menu::flow::ZvModeHooks::Presentation> next_presentation();

/// One frame of a presentation page; false when the page is none. `sound` may be set.
bool presentation_frame(menu::flow::MenuController& controller, const ZvModeSession* session,
                        const std::string& page, std::string& sound);

void start_car_get(Show& show);
bool counter_done(const Show& show);
/// The trophy page's closing message is due.
bool trophy_ok();
/// A car-get roulette is still turning.
bool car_get_holding();
bool car_get_ok();
/// How opaque the prize money's drawings are at `frame`, fading in from `start`.
float remain_alpha(const Show& show, int frame, int start);

}  // namespace trov::game::zv_menu
