#pragma once

#include "race/screen/launch/field_outcome.h"

namespace trov {
class App;
}

namespace trov::race_screen {

class OnlineRace;
class Toast;
struct FieldSources;
struct RaceParts;

/// The parts that the run's field is built from, with the screen's online race.
FieldSources field_sources(RaceParts& parts, OnlineRace& online);

/// Builds the run's field and its cars, player two's and the opponents' with their sounds, from
/// what `sources` hands the field's request; nothing read for the build outlives it. When the
/// field could not be built, the outcome says why, and the toasts tell the player what they can
/// do about it. Main thread only.
FieldOutcome build_run_field(App& app, RaceParts& parts, const FieldSources& sources,
                             Toast& toasts);

}  // namespace trov::race_screen
