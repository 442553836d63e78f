/*
 * Looks up a finishing place in the given table or the default one; places outside the table in
 * use score 0.
 */
#include "game/results/championship_points.h"

namespace trov::race {
namespace {

constexpr int kDefaultPoints[] = {10, 6, 4, 3, 2, 1};

}  // namespace

int championship_points(int place, std::span<const int> table) {
    if (!table.empty()) {
        return place >= 0 && place < static_cast<int>(table.size()) ? table[place] : 0;
    }
    return place >= 0 && place < 6 ? kDefaultPoints[place] : 0;
}

}  // namespace trov::race
