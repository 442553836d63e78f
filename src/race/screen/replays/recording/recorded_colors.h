#pragma once

#include <string>
#include <vector>

#include "race/replay/replay.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class CustomPaints;
}

namespace trov::race_screen {

/// A car of the run as its paint is looked up: its label, its model and its paint index.
struct PaintedCar {
    std::string label;
    std::string model;
    int paint = 0;
};

/// The custom paints that a run's cars wear, described so that another installation can find or
/// remake them: the player in slot 0, then opponent i in slot i + 1. Cars in their own paints give
/// nothing; opponents beyond the file's limit are left out.
std::vector<race::Replay::CustomColor> recorded_colors(const data::CarDatabase& database,
                                                       const race::CustomPaints& paints,
                                                       const PaintedCar& player,
                                                       const std::vector<PaintedCar>& opponents);

}  // namespace trov::race_screen
