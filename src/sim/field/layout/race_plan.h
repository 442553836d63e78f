#pragma once

#include <stdexcept>

#include "sim/field/field_config.h"
#include "sim/race/race_setup.h"

namespace trov::race {

/// Why a field cannot be built, in words for the player.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A field's configuration worked out into the race that it stands for.
///
/// The cars are in this order: the players, at most one ghost, the opponents, the remote cars.
struct RacePlan {
    /// Points at the next two, or into `playback`, and at the car database.
    sim::exact::RaceSetup setup;
    std::shared_ptr<const sim::exact::ProgramData> program;
    std::shared_ptr<const sim::exact::RaceConfig> race_config;

    std::vector<std::string> labels;  ///< By car.
    int humans = 1;
    int remotes = 0;
    std::shared_ptr<const sim::exact::RaceRecord> playback;  ///< Null for a live race.
    bool analysis = false;
};

/// Throws FieldError, or the FormatError of a damaged database record.
RacePlan plan_race(const data::CarDatabase& db, const FieldConfig& config);

// The two ways to finish a plan whose program data and course are settled.
void plan_live_race(const data::CarDatabase& db, const FieldConfig& config, RacePlan& plan);
void plan_played_race(const data::CarDatabase& db, const FieldConfig& config, RacePlan& plan);

/// Empty when the options have none.
ByteSpan course_bytes(const ExactFieldOptions& options);

}  // namespace trov::race
