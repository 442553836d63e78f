#pragma once

#include <map>
#include <string>
#include <vector>

#include "race/menus/common/result_row.h"

namespace trov {
class Vfs;
}

namespace trov::race_screen {

class Launch;
class Run;
struct RaceSetup;

/// The texts of the quick menu's pages, by name.
using MenuTexts = std::map<std::string, std::string>;

/// The top three of the career's list of a machine test or a course's time trial.
void fill_top3(MenuTexts& texts, const Launch& launch, const Run& run, const RaceSetup& setup);
/// A championship round's number, and with `rows` the points each place gave.
void fill_championship(MenuTexts& texts, std::vector<race::ResultRow>* rows, const Launch& launch,
                       RaceSetup& setup, const Vfs* vfs);
/// After a championship's last round, "qm_champ_end": how the series ended by the race's `rows`
/// in finishing order, which the result's log tells too. Nothing after any other run.
void fill_championship_end(MenuTexts& texts, const std::vector<race::ResultRow>& rows,
                           const Launch& launch, bool finished);

}  // namespace trov::race_screen
