#pragma once

#include <string>

#include "game/online/car/online_car.h"

namespace trov {

/// Whether another player's car can be raced on this machine, as the car choice answers it for an
/// encoded car record, with the reason when it cannot.
struct Here {
    game::CarHere value = game::CarHere::same;
    std::string text;  ///< the explanation, may be empty
};

/// Whether the answer keeps the car out of a race here: not on this disc, built differently, no
/// model to draw or a setup this disc cannot give.
constexpr bool keeps_car_out(game::CarHere value) {
    return value >= game::CarHere::not_on_disc && value <= game::CarHere::bad_setup;
}

}  // namespace trov
