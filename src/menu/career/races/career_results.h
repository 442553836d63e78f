#pragma once

#include <string>
#include <vector>

#include "menu/flow/game_request.h"

// Booking a finished career run: the car's wear and dirt, a race's prize money, a championship
// round with its points and bonus, a licence test's medal, the endings a finished league opens,
// and the presentations the career pages then show (prize money, licence card, trophy, prize cars
// and a prize car that could not be given). The career is saved afterwards. Main thread only.

namespace trov::game::zv_menu {

/// Books the result; its notes go to the log ("vi vedu: ..."), so the answer is empty.
std::vector<std::string> on_result(const menu::flow::GameResult& result);

/// The message of a prize car's reason on the car-get page.
std::string prize_reason_message(const std::string& reason);

}  // namespace trov::game::zv_menu
