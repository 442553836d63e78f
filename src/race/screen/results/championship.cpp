/*
 * Makes the championship texts and works out the final standing. Points lists start with the
 * player, while a row's car is -1 for the player and counts opponents from 0, so both loops look
 * points up at car + 1. championship_end adds the last race to the earlier points, and
 * championship_end_text puts its answer into words.
 */
#include "race/screen/results/championship.h"

#include <algorithm>
#include <iterator>

#include "core/text/strings.h"
#include "game/results/championship_points.h"

namespace trov::race_screen {

std::string session_text(int round, const ChampionshipWords& words) {
    return words.before_round + std::to_string(round) + words.after_round;
}

void fill_row_points(std::vector<race::ResultRow>& rows, const std::vector<int>& points,
                     const ChampionshipWords& words) {
    for (race::ResultRow& row : rows) {
        const int index = row.car + 1;
        const int before = index >= 0 && index < std::ssize(points) ? points[index] : 0;
        // The singular word goes with 0 as well as 1.
        row.points = std::to_string(before) + " " + (before < 2 ? words.point : words.points);
    }
}

ChampionshipEnd championship_end(const std::vector<race::ResultRow>& rows,
                                 const std::vector<int>& before, std::span<const int> table,
                                 bool finished) {
    std::vector<int> totals;
    int player = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int index = rows[i].car + 1;
        const bool own = rows[i].car == -1;
        int total = index >= 0 && index < std::ssize(before) ? before[index] : 0;
        // The row's index is the finishing place from 0. An unfinished player keeps the earlier
        // points and adds none.
        if (!own || finished) {
            total += race::championship_points(static_cast<int>(i), table);
        }
        if (own) {
            player = static_cast<int>(i);
        }
        totals.push_back(total);
    }
    // Without a row for the player there is nothing to compare, so the default answer claims no
    // title.
    if (player < 0) {
        return {};
    }
    const int own = totals[static_cast<std::size_t>(player)];
    // Every other car with as many points as the player's stands ahead of it: a tie wins no title.
    const auto ahead =
        static_cast<int>(std::ranges::count_if(totals, [own](int total) { return total >= own; })) -
        1;
    // The count includes the player, hence the one taken off: with totals 20, 18 and 18 and the
    // player on 18, three reach 18, so the place is 2.
    return {.place = ahead, .champion = ahead == 0};
}

std::string championship_end_text(const ChampionshipEnd& end) {
    if (end.champion) {
        return "Champion! The series is over.";
    }
    return "The series is over: " + ordinal(end.place + 1) + " on points.";
}

}  // namespace trov::race_screen
