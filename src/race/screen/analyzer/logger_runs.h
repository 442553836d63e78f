#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bytes/bytes.h"
#include "race/analyzer/analyzer_track.h"
#include "sim/field/field_config.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class RaceField;
class RaceTrack;
struct Replay;
}  // namespace trov::race

namespace trov::race_screen {

/// What a re-run of a recorded race is built from: the run's track and cars, and how the run
/// races its exact race. Without a track, a database or the program's tables nothing re-runs.
struct LoggerRace {
    const race::RaceTrack* track = nullptr;
    const data::CarDatabase* database = nullptr;
    race::ExactFieldOptions options;
    bool program_loaded = false;
};

/// What the analysis race leaves besides its two tracks.
struct AnalysisPass {
    /// For each step, the frame that the player's recorder had passed after it.
    std::vector<std::uint32_t> frames;
    /// The race's snapshots at each logger mark, by car; null when it recorded none.
    std::shared_ptr<const race::LoggerTables> tables;
};

/// The field that plays `replay`'s race back for the logger; for the analysis race it runs the
/// player's car again beside `second` (which may be null). Null, with the reason in `failure`,
/// when it cannot be built.
std::unique_ptr<race::RaceField> logger_field(const LoggerRace& race, const race::Replay& replay,
                                              bool analysis, race::ExactFieldOptions::Record second,
                                              std::string& failure);

/// One logged lap of `replay`'s race, re-run alone, with the player's state of every step; an
/// empty track when the race cannot be re-run.
race::AnalyzerTrack exact_logger_track(const LoggerRace& race, const race::Replay& replay);

/// Whether the pad drove the player's car of the recorded run. The analysis race drives every
/// car the way its first run's car was driven and times only a car the pad drives, so it can
/// stand for no other run: one that the computer drove is re-run alone.
bool pad_drove(const sim::exact::RaceRecord& record);

/// Re-runs `replay`'s race for the analysis, beside `second` when given, and fills track A (and
/// track B when both cars ran). False, with neither track touched, for a race that is not a time
/// trial, licence or machine test, whose car the pad did not drive, or that cannot be built.
bool exact_analysis_pass(const LoggerRace& race, const race::Replay& replay,
                         race::ExactFieldOptions::Record second, race::AnalyzerTrack& a,
                         race::AnalyzerTrack& b, AnalysisPass& pass);

/// The lap as the exact race measures it: its length, and the sectors the logger cuts it into,
/// from 0 and then the course's logger marks in the course's order, at most 40 starts.
struct ExactLap {
    float length = 0;
    std::vector<float> sectors;
};

/// The exact race's lap of a course file; throws what loading the course throws.
ExactLap exact_lap(ByteSpan course_file, const std::string& course,
                   const sim::exact::ProgramData& program);

/// The track the page shows for a race that gives none: no samples, no lap time.
race::AnalyzerTrack empty_logger_track();

}  // namespace trov::race_screen
