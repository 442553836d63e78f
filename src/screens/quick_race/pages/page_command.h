#pragma once

#include <string>

namespace trov {

/// What a page of the quick race hands back to its screen, which carries it out: the pages own
/// their state but not the pickers, the race launch or the configuration file.
struct PageCommand {
    enum Kind {
        none = 0,
        back,          ///< Triangle or a back action
        choose,        ///< open the selected row of the event list
        changed,       ///< a choice changed: remember the choices
        open_cars,     ///< the car picker for `target` at `car` and `paint`
        open_courses,  ///< the course picker of the custom race
        start,         ///< start the race of the page
        save,          ///< save the custom race under `name`
        remove,        ///< delete the saved race open on the page
    };

    Kind kind = none;
    int target = -1;  ///< open_cars: -1 the event's car, -2 the custom race's, n opponent n
    int car = -1;
    int paint = 0;
    std::string name;
};

}  // namespace trov
