#include "race/screen/results/result_rows_cache.h"

#include <algorithm>

namespace trov::race_screen {
namespace {

const std::vector<race::RaceField::Standing>& standings_of(const ResultRowsSource& source) {
    static const std::vector<race::RaceField::Standing> kNone;
    return source.field ? source.field->standings() : kNone;
}

/// Whether two lists of standings give the same rows: the rows read the cars' order, whether
/// each has finished, its time and its laps, not how far a car still driving has gone.
bool same_standings(const std::vector<race::RaceField::Standing>& a,
                    const std::vector<race::RaceField::Standing>& b) {
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
        return x.car == y.car && x.finished == y.finished && x.finish_time == y.finish_time &&
               x.laps == y.laps;
    });
}

/// Whether two sources make the same rows of the same standings: the field and the database
/// that name the cars, the player's car and name, the second car, a solo run's lap and online the
/// players' names.
bool same_names(const ResultRowsSource& a, const ResultRowsSource& b) {
    return a.field == b.field && a.database == b.database && a.player_label == b.player_label &&
           a.player_name == b.player_name && a.second_label == b.second_label &&
           a.two_player == b.two_player && a.best_lap == b.best_lap &&
           a.online_names == b.online_names && a.online_own_name == b.online_own_name;
}

bool same_points(const ChampionshipPoints& a, const ChampionshipPoints& b) {
    return a.before == b.before && a.table == b.table && a.language == b.language;
}

}  // namespace

bool ResultRowsCache::still_holds(const ResultRowsSource& source, int page,
                                  const ChampionshipPoints& points) const {
    return made_ && page == page_ && same_standings(standings_of(source), standings_) &&
           same_names(source, source_) && same_points(points, points_);
}

const std::vector<race::ResultRow>& ResultRowsCache::rows(const ResultRowsSource& source, int page,
                                                          const ChampionshipPoints& points) {
    if (still_holds(source, page, points)) {
        return rows_;
    }
    rows_ = page < 0 ? result_rows(source, true) : result_panel_rows(source, page, points);
    standings_ = standings_of(source);
    source_ = source;
    points_ = points;
    page_ = page;
    made_ = true;
    return rows_;
}

}  // namespace trov::race_screen
