#pragma once

#include <string>
#include <vector>

namespace trov::menu::flow {

/// What the player has chosen in the arcade so far. The arcade flow keeps it and changes it; the
/// carousel, the split-screen setup, the Vexlin edition's flow and the draw list read it.
struct ArcadeChoices {
    int arcade_top_focus = 0;               ///< Of "ar/top" when it opens.
    std::string arcade_mode;                ///< The action chosen on "ar/top".
    std::vector<std::string> arcade_steps;  ///< The mode's pages, in order.
    int arcade_step_index = -1;             ///< -1 on "ar/top" or in a game.
    int arcade_level = 0;                   ///< 0 easy, 1 normal, 2 hard, 3 pro.
    std::string arcade_course;              ///< Or the event of a compulsory time trial.
    std::string arcade_class;
    std::string arcade_car;  ///< A leading "_" marks a garage car.
    int arcade_colour = 0;
    int arcade_transmission = 0;  ///< 0 automatic, 1 manual.
    int arcade_tyres = 0;         ///< 0 racing, 1 drift.
    int arcade_assist_level = 0;  ///< The Vexlin edition's driving aids, 0 to 2.
};

}  // namespace trov::menu::flow
