#pragma once

#include <string>
#include <vector>

#include "menu/flow/game_request.h"

namespace trov {

class App;
struct QuickEvent;

/// What a quick race asks of the race screen, built as plain requests so that a test can read
/// them; `launch` then starts the race. Nothing of a quick race goes into the career.
namespace quick_launch {

/// The player's choices for a disc event.
struct EventChoice {
    std::string code;    ///< the event's code at the chosen level
    std::string course;  ///< of a single race; may be empty
    bool own_car = true;
    std::string car;  ///< the chosen car's key, with `own_car`
    int paint = 0;
    bool manual = false;
    int level = 1;
    bool vexlin = false;
};

/// One CPU car of a custom race, in start order.
struct Opponent {
    std::string car;
    int paint = 0;
    std::string race;  ///< the event whose CPU driver drives it
};

struct CustomChoice {
    std::string code;  ///< the event that lends the race its rules
    std::string course;
    int laps = 3;
    std::string car;
    int paint = 0;
    bool manual = false;
    bool catch_up = false;
    bool fastest_first = false;
    std::vector<Opponent> opponents;
    int player_slot = 0;  ///< 0 is pole
};

const char* action_of(int kind);
menu::flow::GameRequest event_request(const QuickEvent& event, const EventChoice& choice);
menu::flow::GameRequest custom_request(const CustomChoice& choice);

/// Queues the race screen of a request on top of the caller. A result left unread in the mailbox
/// is dropped first, so that it cannot pass for this race's.
void launch(App& app, const menu::flow::GameRequest& request);

}  // namespace quick_launch
}  // namespace trov
