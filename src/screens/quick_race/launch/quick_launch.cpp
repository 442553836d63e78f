/*
 * Translates the choices made on the quick race pages into a GameRequest. Disc events and custom
 * races have separate builders, which start from the same base request and fill in what their kind
 * needs. Fields that a builder does not set keep the defaults of GameRequest. Nothing is started
 * here.
 */
#include "screens/quick_race/launch/quick_launch.h"

#include <cctype>

#include "screens/quick_race/catalogue/catalogue.h"

namespace trov::quick_launch {
namespace {

menu::flow::GameRequest quick_request() {
    menu::flow::GameRequest request;
    request.kind = menu::flow::GameRequest::Kind::game;
    request.page = "quickrace";
    request.quick_run = true;
    return request;
}

// "D" is the one special case; otherwise the first letter is lowered, so "B" gives "class_b". An
// empty letter leaves just "class_".
std::string single_race_class(const std::string& letter) {
    if (letter == "D") {
        return "class_dirt";
    }
    std::string name = "class_";
    if (!letter.empty()) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
    }
    return name;
}

}  // namespace

const char* action_of(int kind) {
    switch (kind) {
    case QuickEvent::license_test:
        return "go_license";
    case QuickEvent::machine_test:
        return "go_machine_test";
    case QuickEvent::time_trial:
        return "time_trial";
    // Pod races have no case of their own and run as "single_race"; event_request() tells them
    // apart by their class.
    default:
        return "single_race";
    }
}

menu::flow::GameRequest event_request(const QuickEvent& event, const EventChoice& choice) {
    menu::flow::GameRequest request = quick_request();
    request.code = choice.code;
    request.record_code = choice.code;
    request.action = action_of(event.kind);
    // Each kind sets only the fields listed for it. A time trial, for instance, gets no course or
    // class here and is identified by its code.
    if (event.kind == QuickEvent::single_race) {
        request.level = choice.level;
        request.course = choice.course;
        if (!choice.vexlin) {
            request.car_class = single_race_class(event.car_class);
        }
    } else if (event.kind == QuickEvent::license_test && choice.vexlin) {
        request.course = choice.course;
    } else if (event.kind == QuickEvent::pod_race) {
        request.course = choice.course;
        request.car_class = "CLASS_PODRACE";
    }
    const bool own_car_event = event.kind == QuickEvent::time_trial ||
                               event.kind == QuickEvent::pod_race ||
                               (event.kind == QuickEvent::license_test && choice.vexlin);
    // The player's own car wins over the event's. If neither applies, the car field is left at its
    // default.
    if (choice.own_car) {
        request.car = choice.car;
    } else if (own_car_event) {
        request.car = event.car;
    }
    // The chosen paint belongs to the chosen car, so an event's car gets colour 0 instead.
    request.colour = choice.own_car ? choice.paint : 0;
    request.transmission = choice.manual ? 1 : 0;
    return request;
}

menu::flow::GameRequest custom_request(const CustomChoice& choice) {
    menu::flow::GameRequest request = quick_request();
    request.action = "single_race";
    request.code = choice.code;
    request.record_code = choice.code;
    request.course = choice.course;
    request.level = 1;
    request.laps = choice.laps;
    request.car = choice.car;
    request.colour = choice.paint;
    request.transmission = choice.manual ? 1 : 0;
    // These three lists are parallel: entry i of each describes the same opponent, in start order.
    // Add to all of them or none.
    for (const Opponent& opponent : choice.opponents) {
        request.opponents.push_back(opponent.car);
        request.opponent_colours.push_back(opponent.paint);
        request.opponent_names.push_back(opponent.race);
    }
    // The request holds the opposite sense of the choice, hence the negation.
    request.no_catch_up = !choice.catch_up;
    request.fastest_first = choice.fastest_first;
    request.grid_position = choice.player_slot;
    request.large_field = true;
    return request;
}

}  // namespace trov::quick_launch
