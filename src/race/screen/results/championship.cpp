#include "race/screen/results/championship.h"

#include <iterator>

namespace trov::race_screen {

std::string session_text(int round, const ChampionshipWords& words) {
    return words.before_round + std::to_string(round) + words.after_round;
}

void fill_row_points(std::vector<race::ResultRow>& rows, const std::vector<int>& points,
                     const ChampionshipWords& words) {
    for (race::ResultRow& row : rows) {
        const int index = row.car + 1;
        const int before = index >= 0 && index < std::ssize(points) ? points[index] : 0;
        row.points = std::to_string(before) + " " + (before < 2 ? words.point : words.points);
    }
}

}  // namespace trov::race_screen
