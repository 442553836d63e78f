#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/results/championship_points.h"

namespace trov::data {
class CarDatabase;
}

// The columns of result lists and the championship points.

namespace trov::race {

/// "Running...", the leader's time, "+1 lap" and "+3 laps", or the gap to the leader.
std::string result_time_text(bool first, bool finished, double time, double leader_time,
                             int laps_behind);

/// A car's name as result lists show it, optionally with its suffix; an unknown label as it is.
std::string result_car_name(const data::CarDatabase& database, std::string_view label,
                            bool with_suffix);

/// Fills `totals` with each row's points after this race and returns the rows by total, highest
/// first; equal totals keep this race's finishing order.
std::vector<std::size_t> total_points_order(std::span<const int> previous, std::vector<int>& totals,
                                            std::span<const int> table);

/// "+10pts", " 1pt"; " pt" after every count for the language code "JP".
std::string result_points_text(char prefix, int points, std::string_view language);

/// Every character outside ASCII becomes one "-".
std::string ascii_name(std::string_view text);

}  // namespace trov::race
