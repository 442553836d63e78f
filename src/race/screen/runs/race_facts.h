#pragma once

#include <optional>
#include <string>
#include <vector>

#include "race/hud/events/hud_run.h"
#include "race/menus/common/run_kind.h"
#include "race/menus/quick/quick_rules.h"
#include "race/replay/replay.h"
#include "race/screen/menus/pause_control.h"
#include "race/screen/menus/quick_menu_pages.h"
#include "race/screen/results/records/records.h"
#include "race/screen/results/result_rows.h"
#include "race/screen/results/run_end.h"
#include "race/screen/runs/ghosts.h"

namespace trov {
class Vfs;
}

namespace trov::race_screen {

class Launch;
class Playback;
class Run;
struct RaceSetup;
class RunMode;

// What the race's parts read of the run, gathered from the launch, what is raced, the run on its
// field and its mode. Plain functions of what they are handed; main thread only.

/// What classifies the run and decides what its end leaves.
RunFacts run_facts(const Launch& launch, const RunMode& mode, const Run& run);
race::RunKind run_kind(const Launch& launch, const RunMode& mode, const Run& run);
/// What the ghosts read of the run, and the run whose field and recorders they hand a ghost.
GhostRun ghost_run(const Launch& launch, const RunMode& mode, const Run& run);
/// The kind of run a recording of it is filed as.
race::ReplayKind replay_kind(const Launch& launch, const Run& run);
/// The kind of run the HUD and the lap events show.
race::HudRun hud_run(const Launch& launch, const Run& run);
/// How the run ended, for the career's prizes and the menus after it.
race::RunOutcome run_outcome(const Run& run);

/// The menus' own: the Vexlin edition's career menus run a menu's race that is no quick race.
bool vexlin_menus(const Launch& launch, const Vfs* vfs);
/// What the pause reads of the run.
PauseRun pause_run(const Launch& launch, const RunMode& mode, const Run& run,
                   const Playback& playback, const CaptureOffer& offer);
/// What the pre-race and quick menus' pages read of the run.
QuickMenuRun quick_menu_run(const Launch& launch, const Run& run, const Vfs* vfs);
/// What names the career's record list of the run.
RecordsKeyFacts records_key_facts(const Launch& launch, const Run& run,
                                  const std::string& course_name);
/// The best values of the career's list of the run, best first; none outside a career session
/// or for a run that keeps no list, and empty for a list that holds nothing yet.
std::optional<std::vector<double>> stored_records(const Launch& launch, const Run& run,
                                                  const std::string& course_name);
/// Where the result rows of the run come from.
ResultRowsSource result_source(const Launch& launch, const RaceSetup& setup, const Run& run);

}  // namespace trov::race_screen
