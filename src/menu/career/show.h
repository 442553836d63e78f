#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/animations/car_get_roulette.h"
#include "game/animations/prize_count_up.h"

namespace trov::game::zv_menu {

/// One presentation the career shows after a race: prize money counting up, a trophy, a licence
/// card, the prize-car roulette, a notice, or the entry of a record holder's name. `page` is also
/// its kind. A plain value: the queue and the current slot of the menu state hold copies.
struct Show {
    std::string control;              ///< the menu set opened; for prize money the same as `page`
    std::string page;                 ///< the page opened in it
    std::vector<std::string> layers;  ///< switched on when the page opens
    std::string item;                 ///< what it announces, such as the key of a Vexlin car
    std::string message;              ///< what the car-get page says in "event_message"
    std::string car_label;            ///< the prize car, when the roulette shows none
    std::int32_t car_paint = 0;
    std::vector<std::string> cars;  ///< the roulette's candidates
    /// The ranking of a name entry ("lic:" and a code, ...); the career is saved when a show with
    /// one ends.
    std::string entry_key;
    std::int32_t entry_row = -1;  ///< the ranking row being named; -1 for none
    std::string model;            ///< the prize model shown with the page
    std::int64_t money = 0;
    std::string rank_text;  ///< the place as an ordinal
    bool credited = false;  ///< `money` is already in the career's credits
    /// Credits booked with `money` that a later presentation pays, such as the championship bonus
    /// of the round's prize: the count starts below them too.
    std::int64_t paid_later = 0;
    PrizeCountUp count_up{.delay = 120};
    std::int32_t count_done_frame = -1;
    bool count_started = false;
    std::vector<std::int32_t> paints;  ///< of `cars`, by position
    std::int32_t chosen = 0;           ///< the index in `cars` the roulette stops on
    CarGetRoulette roulette;
    std::int32_t roulette_stop_frame = -1;

    /// What of the career's credits this presentation and the ones after it pay: its count
    /// starts that far below them.
    std::int64_t credits_ahead() const { return credited ? money + paid_later : 0; }
};

}  // namespace trov::game::zv_menu
