#pragma once

#include "sim/ai/plan/stop_zone.h"
#include "sim/race/flow/entry_records.h"
#include "sim/race/flow/hud_message.h"
#include "sim/race/flow/progress.h"
#include "sim/race/flow/snapshot.h"

// The race flow decides what the cars' motion means for the race: laps, times, finishes.

namespace trov::sim::exact {

/// Values of `player_drive`. Only the times of a run that the player drives enter the records.
enum PlayerDrive : std::uint8_t {
    kPlayerDrives = 0,
    kPlayerReplayed = 1,
    kPlayerByAi = 2,
    kPlayerWithAi = 3,
};

/// Values of `start_type`.
enum StartType : std::int32_t {
    kStartAtOnce = -1,
    kStartAfterCountdown = 0,
    kStartAfterFourSeconds = 1,
    kStartAfterTenSeconds = 2,
    kStartRolling = 3,  ///< The first car counts its own start down.
};

/// Values of `finish_kind`.
enum FinishKind : std::uint8_t {
    kFinishByStopping = 1,
    kFinishAtSplit = 2,
    kFinishAfterLaps = 3,
    kFinishPodRace = 5,
};

/// Values of `result_grade`.
enum Grade : std::int32_t {
    kGradeNone = -2,
    kGradeLeftCourse = -1,
    kGradeFailed = 0,
    kGradeNoTime = 1,
    kGradeGold = 2,
    kGradeSilver = 3,
    kGradeBronze = 4,
};

/// What the flow sees of the solo recorders. The pointers are into those.
struct SoloView {
    bool may_record = false;
    std::uint32_t best_time = kNoTime;
    bool ghost_loaded = false;
    std::uint32_t ghost_time = kNoTime;
    const Snapshot* ghost_snapshot = nullptr;
    const Snapshot* lap_snapshot = nullptr;
    bool ghost_allowed = false;
};

/// What the flow reads and never changes.
struct RaceFlowInputs {
    Conductor conductor = Conductor::single_player;
    const CourseQuery* course = nullptr;
    ee::F split_line;       ///< Where a run from point to point ends; 0 for none.
    std::int32_t hold = 0;  ///< Ticks left in the start countdown.
    std::int32_t start_type = kStartAfterCountdown;
    std::uint32_t race_laps_to_run = 0;
    bool licence_at_line = false;  ///< A test starts at the line, not when the countdown ends.
    std::uint8_t config_laps = 0;
    std::uint8_t finish_kind = 0;
    std::uint16_t time_limit = 0;  ///< Minutes; 0 for none.
    std::uint8_t player_drive = kPlayerDrives;
    HudDurations hud_durations{};
    MachineLines machine_lines{};
    bool unjudged = false;  ///< The run neither finishes nor is graded.
    bool no_records = false;
    bool no_grading = false;  ///< A licence test only finishes.
    bool logger_run = false;
    bool keep_marks = false;                            ///< Keeps a snapshot at each logger mark.
    std::array<std::uint32_t, 3> licence_limits{};      ///< Gold, silver, bronze.
    std::array<std::int32_t, kMaxCars> logger_words{};  ///< Frames of each car's recording so far.
    std::array<bool, kMaxCars> logger_flags{};          ///< The recording is of a single lap.
    MoodTables mood_tables;
    std::uint8_t speed_units = 0;  ///< Of the top speed event: 0 km/h, 1 mph, else m/s.
    SoloView solo;
    Behaviour behaviour;

    bool out_of_time(std::uint32_t race_time) const {
        return time_limit != 0 && race_time >= time_limit * kMsPerMinute;
    }
};

/// The cars that have passed one sector's end on the leading lap, in order of time.
struct SectorOrder {
    static constexpr int kListed = 8;

    std::array<std::uint32_t, kListed> times{};
    std::array<std::uint8_t, kListed> cars{};
    std::int16_t lead_lap = -1;
    std::uint8_t crossed = 0;
    std::uint8_t shown = 0;  ///< How many have had their gap displayed.
};

/// The flow's state. It belongs to one race.
struct RaceFlow {
    std::uint32_t clock = 0;
    std::uint16_t run_on = 0;  ///< Ticks for which a race that the AI has finished goes on.
    std::int32_t result_grade = kGradeNone;
    std::uint32_t result_time = kNoTime;
    std::uint32_t ghost_beaten = 0;
    std::uint32_t record_flag = 0;  ///< A time has beaten `record_lap`.
    SectorTimes record_sectors = kNoSectorTimes;
    std::uint32_t record_lap = kNoTime;
    std::vector<EntryRecords> entries;
    std::array<SectorOrder, kMaxSectors> sector_order = initial_sector_order();
    std::vector<std::map<int, Snapshot>> logger_snapshots;  ///< By car, then by mark.
    std::vector<RecorderEvent> recorder_events;
    StopZone stop_zone;

    /// Both lists grow on demand.
    EntryRecords& entry(std::size_t car);
    std::map<int, Snapshot>& marks_of(std::size_t car);

    /// The times are what the console's memory happens to hold before the first crossing.
    static std::array<SectorOrder, kMaxSectors> initial_sector_order();
};

/// Every mode has its flow.
constexpr bool race_flow_ported(Conductor) {
    return true;
}

/// Whether a car's times stay out of the records.
bool records_locked(const Car& car, const RaceFlowInputs& inputs);

/// One tick of the clock, which stands during the countdown.
void race_clock(RaceFlow& flow, const RaceFlowInputs& inputs);

}  // namespace trov::sim::exact
