#pragma once

#include <span>

namespace trov::race {

/// The points of a finishing place (0 first); an empty table gives 10, 6, 4, 3, 2, 1.
int championship_points(int place, std::span<const int> table);

}  // namespace trov::race
