#pragma once

#include "sim/field/field_config.h"
#include "sim/field/race_field.h"
#include "sim/program/pad_frame.h"
#include "sim/view/car_entry.h"

// What only the exact field can do. Given any other field, each of these answers null, empty,
// false or 0. An entry is a car's number in the race: the players, a ghost, then the opponents.

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race {

const sim::exact::ExactRace* exact_race_of(const RaceField& field);
const LapSource* exact_lap_source(const RaceField& field);
/// The last step's pads, by entry.
const std::vector<sim::exact::PadFrame>* exact_frames_of(const RaceField& field);

/// Tells the race that a car has hit something outside it, such as a pylon; see `hit_course_out`.
bool exact_report_hit(RaceField& field, int entry, int value);

/// Ends the player's run for a race that is being left, after closing its record. False for a
/// playback.
bool exact_exit_finish(RaceField& field, bool retire);

// Replays.

/// The record being played, or the race so far as a finished record.
std::shared_ptr<const sim::exact::RaceRecord> exact_recording(const RaceField& field);
/// Whether a playback has come out as it was recorded; none before its last frame.
std::optional<bool> exact_playback_matches(const RaceField& field);

// The solo modes.

/// In milliseconds or `kNoTime`: the player's first, then each opponent's.
struct ExactBestLaps {
    std::vector<std::uint32_t> best;
    std::vector<std::uint32_t> record;  ///< The lap whose sector times the race has recorded.
};

ExactBestLaps exact_best_laps(const RaceField& field);
const sim::exact::SoloRecorders* exact_solo_recorders(const RaceField& field);
/// Both only in a live free run.
bool exact_best_lap_to_ghost(RaceField& field);
bool exact_ghost_from_best(RaceField& field, const sim::exact::SoloRecorders& other);

// The data logger.

const LoggerTables* exact_logger_tables(const RaceField& field);
/// Puts the race back to a mark, and its playback to that mark's frame.
bool exact_logger_jump(RaceField& field, int mark, unsigned frame);
bool exact_analysis_field(const RaceField& field);
/// How many frames the recorder of the player (0) or of the ghost's entry has passed.
std::uint32_t exact_device_frame(const RaceField& field, int who);

// Online races.

/// A race of one remote opponent alone, in which it can be predicted from its pad.
std::unique_ptr<sim::exact::ExactRace> exact_shadow(const RaceField& field, int opponent,
                                                    const net::CarEntry& entry);
std::optional<net::CarEntry> exact_player_entry(const RaceField& field);

}  // namespace trov::race
