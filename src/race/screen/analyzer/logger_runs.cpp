/*
 * Plays recorded races back without input and turns what their cars do into the analyzer's tracks.
 * Both passes build a field through logger_field, step it with the controls at rest and feed a
 * binner after each step, from which the track is made. exact_logger_track runs one car for the
 * length of its record and keeps its states; exact_analysis_pass runs up to two cars in one race
 * and keeps recorder frames and snapshots. The field lives only as long as its pass, so results
 * are copied or moved out.
 */
#include "race/screen/analyzer/logger_runs.h"

#include "core/log/log.h"
#include "race/analyzer/logger_binner.h"
#include "race/replay/replay.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/field/source/course_cache.h"
#include "sim/race/exact_race.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

using sim::exact::Conductor;
using sim::exact::ExactRace;

/// The exact race counts its clock in 1/3000 s.
constexpr double kClockRate = 3000;
/// The page has room for this many sector starts.
constexpr std::size_t kMostSectors = 40;
/// How far the analysis race may run past the record's last frame for its cars to end the lap.
constexpr std::uint32_t kExtraSteps = 600;

// Both passes ask this before logger_field, which dereferences the record, the track and the
// database without a check of its own.
bool can_rerun(const LoggerRace& race, const race::Replay& replay) {
    return replay.record && race.track && race.database && race.program_loaded;
}

/// Nobody at the pad: every control at rest, the gearbox automatic.
void neutral_step(race::RaceField& field) {
    // The inputs stay at rest because the recorded run is given to the field as its playback in
    // logger_field.
    const sim::ControlInputs neutral{};
    field.player().step(neutral, 1.0 / field.tick_hz());
}

double race_seconds(const ExactRace& race) {
    return race.flow.clock / kClockRate;
}

bool analysis_running(const ExactRace& race) {
    return race.recorders && race.recorders->analysing;
}

/// The analysis is over once the player's recorded run has been read to its end, or once the car
/// of each run it times has finished: what a recording holds after that is the car driving on
/// behind the result, no lap of its own.
bool analysis_ended(const ExactRace& race, bool two_cars) {
    // A race without recorders counts as ended, so the pass's loop stops instead of reading
    // through an empty optional.
    const std::optional<sim::exact::SoloRecorders>& recorders = race.recorders;
    if (!recorders || recorders->run_stream.recorder.closed) {
        return true;
    }
    const bool a_done = race.cars.at(0).finished != 0;
    // Track B also counts as done when its own recording has closed, even if its car is not marked
    // finished. With one car it must not hold the loop up, and cars.at(1) is not read.
    const bool b_done =
        !two_cars || race.cars.at(1).finished != 0 || recorders->ghost_stream.recorder.closed;
    return a_done && b_done;
}

// Null tables and a car past their end both give null, so a track can be made without snapshots.
const std::map<int, sim::exact::Snapshot>* table_of(const race::LoggerTables* tables,
                                                    std::size_t car) {
    return tables && tables->size() > car ? &(*tables)[car] : nullptr;
}

/// Track A's states from the step before its first frame up to its last, for the ghost.
void attach_states(race::AnalyzerTrack& track, const std::vector<sim::VehicleState>& states) {
    // The state after step i lies at index i - 1: with first_frame 5 and last_frame 8, states[4]
    // to states[7] are kept. The test for zero keeps the unsigned subtraction from wrapping, and
    // the loop also stops where the states run out.
    std::size_t k = track.first_frame > 0 ? track.first_frame - 1 : 0;
    for (; k < states.size() && k < track.last_frame; ++k) {
        track.states.push_back(states[k]);
        // One flag goes in for each state, because recorded_ghost_state ignores flags that are
        // fewer than the states.
        track.state_flags.push_back(true);
    }
}

}  // namespace

ExactLap exact_lap(ByteSpan course_file, const std::string& course,
                   const sim::exact::ProgramData& program) {
    const std::shared_ptr<const sim::exact::RaceCourse> loaded =
        race::exact_course(course_file, course, program);
    const sim::exact::CourseQuery& query = *loaded->query;
    ExactLap lap;
    lap.length = ee::to_host(query.length);
    // The leading 0 counts towards the limit, so at most 39 of the course's marks are taken and
    // later ones are dropped.
    lap.sectors = {0};
    for (int i = 0; i < query.logger_marks() && lap.sectors.size() < kMostSectors; ++i) {
        lap.sectors.push_back(ee::to_host(query.logger_mark(i)));
    }
    return lap;
}

bool pad_drove(const sim::exact::RaceRecord& record) {
    // Only the two computer-driver values are excluded; every other value of player_driver counts
    // as the pad.
    return record.player_driver != sim::exact::kPlayerByAi &&
           record.player_driver != sim::exact::kPlayerWithAi;
}

race::AnalyzerTrack empty_logger_track() {
    race::AnalyzerTrack track;
    track.lap_trace.lap_time = -1;
    track.rate = 60;
    return track;
}

// The caller must have passed can_rerun first. `second` is used for the analysis race alone and is
// otherwise dropped.
std::unique_ptr<race::RaceField> logger_field(const LoggerRace& race, const race::Replay& replay,
                                              bool analysis, race::ExactFieldOptions::Record second,
                                              std::string& failure) {
    race::FieldConfig config;
    config.event_id = replay.event;
    config.opponents = replay.opponents;
    // The run's own options are copied first and then overridden; copying them later would undo
    // the settings below.
    config.options = race.options;
    config.options.playback = replay.record;
    // Ghosts left over from the run's options are cleared so that they do not enter the re-run.
    // The analysis ghost is set again below when the analysis asks for one.
    config.options.ghost = nullptr;
    config.options.analysis_ghost = nullptr;
    config.options.mode = replay.record->mode;
    config.options.logger_run = true;
    config.options.keep_marks = true;
    if (analysis) {
        config.options.analysis = true;
        config.options.analysis_ghost = std::move(second);
    }
    return race::RaceField::create(*race.track, *race.database, config, &failure);
}

race::AnalyzerTrack exact_logger_track(const LoggerRace& race, const race::Replay& replay) {
    if (!can_rerun(race, replay)) {
        return empty_logger_track();
    }
    std::string failure;
    const std::unique_ptr<race::RaceField> field = logger_field(race, replay, false, {}, failure);
    // A field that was not built and a field without an exact race both end in the empty track; in
    // the second case `failure` may hold no text.
    const ExactRace* exact = field ? race::exact_race_of(*field) : nullptr;
    if (!exact) {
        log_message(LogLevel::warning, "Analyzer: the replay's race cannot be built (%s)",
                    failure.c_str());
        return empty_logger_track();
    }
    race::LoggerBinner binner(exact->course->query->length);
    std::vector<sim::VehicleState> states;
    const std::uint32_t frames = replay.record->frames;
    states.reserve(frames);
    // Steps count from 1, so the first sample is the race after one step and carries frame 1. The
    // binner and the state list see the same moment.
    for (std::uint32_t i = 1; i <= frames; ++i) {
        neutral_step(*field);
        binner.add(exact->cars.at(0), race_seconds(*exact), i);
        states.push_back(field->player().state());
    }
    // The binner is finished after its last sample and before logger_track reads it.
    binner.finish();
    race::AnalyzerTrack track = race::logger_track(
        binner, table_of(race::exact_logger_tables(*field), 0), field->tick_hz());
    // This has to follow logger_track, as the range of states comes from the track's first and
    // last frame.
    attach_states(track, states);
    log_message(
        LogLevel::info,
        "Analyzer: the logger's pass over %u frames: %zu bins of %.3f m, %zu sectors timed, "
        "lap %.3f s",
        frames, binner.bins.size(), static_cast<double>(ee::to_host(binner.bin_width)),
        track.sector_times.size(), track.lap_trace.lap_time);
    return track;
}

bool exact_analysis_pass(const LoggerRace& race, const race::Replay& replay,
                         race::ExactFieldOptions::Record second, race::AnalyzerTrack& a,
                         race::AnalyzerTrack& b, AnalysisPass& pass) {
    // This must stay ahead of the mode and driver tests, which dereference the record.
    if (!can_rerun(race, replay)) {
        return false;
    }
    const Conductor mode = replay.record->mode;
    if (mode != Conductor::time_trial && mode != Conductor::licence &&
        mode != Conductor::machine_test) {
        return false;
    }
    if (!pad_drove(*replay.record)) {
        log_message(LogLevel::info,
                    "Analyzer: the computer drove track A's car, and the logger's race times only "
                    "a car that the pad drives: each run is re-run alone");
        return false;
    }
    // Noted now because `second` is moved into the field below and can no longer tell whether it
    // was given.
    const bool compared = second != nullptr;
    std::string failure;
    const std::unique_ptr<race::RaceField> field =
        logger_field(race, replay, true, std::move(second), failure);
    const ExactRace* exact = field ? race::exact_race_of(*field) : nullptr;
    // A field that was built but whose recorders are not analysing is refused as well. Up to here
    // a, b and pass are unchanged, so the caller can fall back to separate runs.
    if (!exact || !analysis_running(*exact)) {
        log_message(LogLevel::warning, "Analyzer: the logger's race cannot be built (%s)",
                    failure.c_str());
        return false;
    }
    // Car 1 is read as track B below, so it has to exist and be the race's ghost car, not merely
    // have been asked for.
    const bool two_cars = compared && exact->cars.size() >= 2 && exact->ghost_car == 1;
    const ee::F lap_length = exact->course->query->length;
    race::LoggerBinner binner_a(lap_length);
    race::LoggerBinner binner_b(lap_length);
    pass.frames.clear();
    // A bound for a car that never finishes: a record of 3000 frames allows at most 3600 steps.
    const std::uint32_t most = replay.record->frames + kExtraSteps;
    for (std::uint32_t i = 0; i < most && !analysis_ended(*exact, two_cars); ++i) {
        neutral_step(*field);
        const double t = race_seconds(*exact);
        // The recorder's frame is asked for rather than taken from i, since the two need not
        // agree; jump_step later turns such a frame back into a step.
        const std::uint32_t frame_a = race::exact_device_frame(*field, 0);
        binner_a.add(exact->cars.at(0), t, frame_a);
        if (two_cars) {
            binner_b.add(exact->cars.at(1), t, race::exact_device_frame(*field, 1));
        }
        // One entry a step, with the frame after step n at index n - 1, which jump_step relies on.
        pass.frames.push_back(frame_a);
    }
    binner_a.finish();
    binner_b.finish();
    const race::LoggerTables* tables = race::exact_logger_tables(*field);
    // Empty tables are treated like missing ones, so pass.tables is either null or has at least
    // one car.
    const bool has_tables = tables && !tables->empty();
    a = race::logger_track(binner_a, table_of(has_tables ? tables : nullptr, 0), field->tick_hz());
    // With one car b keeps what the caller put in it; build_tracks may then fill it from a
    // separate run.
    if (two_cars) {
        b = race::logger_track(binner_b, table_of(has_tables ? tables : nullptr, 1),
                               field->tick_hz());
    }
    // The tables are copied because the field they were asked from is destroyed when this function
    // returns.
    pass.tables = has_tables ? std::make_shared<const race::LoggerTables>(*tables) : nullptr;
    log_message(
        LogLevel::info,
        "Analyzer: the logger's race over %zu steps: track A %zu bins (lap %.3f s), track B "
        "%zu bins (lap %.3f s)",
        pass.frames.size(), binner_a.bins.size(), a.lap_trace.lap_time,
        two_cars ? binner_b.bins.size() : std::size_t{0}, two_cars ? b.lap_trace.lap_time : 0.0);
    return true;
}

}  // namespace trov::race_screen
