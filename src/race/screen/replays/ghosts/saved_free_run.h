#pragma once

#include <optional>
#include <string>

#include "sim/field/field_config.h"
#include "sim/race/solo/solo_recorders.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class RaceTrack;
struct Replay;
}  // namespace trov::race

namespace trov::race_screen {

/// The recorder stores of a saved run's race, driven again from its record on a field of its
/// own, closed: where a best-lap ghost comes from. None, with a warning, when the race cannot be
/// rebuilt. It runs the whole race at once on the calling thread.
std::optional<sim::exact::SoloRecorders> solo_recorders_of(const race::Replay& replay,
                                                           const race::RaceTrack& track,
                                                           const data::CarDatabase& database,
                                                           race::ExactFieldOptions options);

}  // namespace trov::race_screen
