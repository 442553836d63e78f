#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/maths/random.h"
#include "game/paints/car_colors.h"

namespace trov::race {

/// One car of a race.
struct PaintEntry {
    std::string key;
    std::int32_t paint = -1;  ///< The colour id that it must have; -1 to have one chosen.
};

/// Chooses the missing paints, favouring a model's first colours and those unlike the other cars'.
/// Returns each car's paint number, or -1. The same generator state gives the same paints.
std::vector<std::int32_t> assign_paints(const CarColors& colors, std::vector<PaintEntry> entries,
                                        GameRandom& random);

}  // namespace trov::race
