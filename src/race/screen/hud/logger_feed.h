#pragma once

#include "race/screen/analyzer/analyzer_session.h"
#include "race/screen/launch/run.h"

namespace trov {
class App;
}

namespace trov::race_screen {

class HudLayer;
struct RaceSetup;
class RunMode;

/// What the data logger keeps of the tick that `news` reports.
LoggerTick logger_tick(const Run& run, const RunMode& mode, const Run::StepNews& news);

/// The page and the course the analyzer is loaded with.
AnalyzerCourse analyzer_course(const App& app, HudLayer& hud, const RaceSetup& setup,
                               const Run& run);

}  // namespace trov::race_screen
