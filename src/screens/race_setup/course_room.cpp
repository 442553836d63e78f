/*
 * Turns a grid size into a CPU car count: 6 places give 5, and 40 are capped at 31.
 */
#include "screens/race_setup/course_room.h"

#include <algorithm>

#include "screens/race_setup/opponent_grid.h"

namespace trov {

int course_room(int grid_places) {
    if (grid_places <= 0) {
        return OpponentGrid::kMaxCars;
    }
    if (grid_places == 1) {
        return 1;
    }
    return std::min(grid_places - 1, OpponentGrid::kMaxCars);
}

}  // namespace trov
