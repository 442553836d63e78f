#pragma once

#include <vector>

#include "race/menus/common/result_row.h"
#include "race/screen/results/result_rows.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {

/// The result panel's rows, cached from frame to frame: made again only when what they are made of
/// has changed, the field's standings, the page, the cars' names or the points. Main thread only.
class ResultRowsCache {
public:
    /// The rows of a page of the panel, or with `page` -1 the standings alone, as each half of a
    /// split screen shows them.
    const std::vector<race::ResultRow>& rows(const ResultRowsSource& source, int page,
                                             const ChampionshipPoints& points);

private:
    bool still_holds(const ResultRowsSource& source, int page,
                     const ChampionshipPoints& points) const;

    bool made_ = false;
    int page_ = 0;
    std::vector<race::RaceField::Standing> standings_;  ///< What the rows were made of.
    ResultRowsSource source_;
    ChampionshipPoints points_;
    std::vector<race::ResultRow> rows_;
};

}  // namespace trov::race_screen
