#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/analyzer/lap_trace.h"

namespace trov::race_screen {

/// How many entries a record list keeps.
inline constexpr std::size_t kRecordEntries = 12;

/// The place a value takes in a list, best first: for a speed higher is better, for a time lower
/// is; a tie ranks ahead of the stored entry. -1 when it misses a full list.
std::int32_t record_rank(const std::vector<double>& list, double value, bool speed);

/// A finish as the records judge it.
struct RecordFinish {
    bool finished = false;
    bool playback = false;  ///< A replay, or a demonstration behind the menus.
    bool failed = false;
    double time = -1;          ///< Seconds; -1 for a speed result.
    double session_best = -1;  ///< The best lap of this screen's session; -1 when none.
    std::int32_t retry_lock = 0;
};

/// The finish beats or equals the session's best to the millisecond.
bool sets_record(const RecordFinish& finish);
/// The same, for a caller that locks the retry on it.
bool locks_retry(const RecordFinish& finish);

/// What names a run's career record list.
struct RecordsKeyFacts {
    bool career_run = false;  ///< A menu launch that the request does not keep out of the career.
    bool licence = false;
    std::string licence_event;
    std::string mode;  ///< The request's action.
    std::string event_code;
    bool has_field = false;
    std::string course;
    /// The career's time-trial index of the event code, and of the course; -1 for none.
    std::int32_t event_trial = -1;
    std::int32_t course_trial = -1;
};

/// "lic:", "mt:", "ct:" or "at:" and the list's code; empty for a run without a list.
std::string records_key(const RecordsKeyFacts& facts);

/// One course record from the saved replays.
struct RecordEntry {
    std::string car;
    double best_lap = 0;
    std::string date;  ///< "year/month/day", or empty.
};

/// The best laps of a course among the saved replays of a folder, fastest first. At most
/// `max_files` of that course are read; broken ones are logged and skipped.
std::vector<RecordEntry> course_records(const std::string& folder, const std::string& course,
                                        std::size_t max_entries, std::size_t max_files);

/// The current, last and best laps of the data logger, by distance into the lap. The first sample
/// or lap takes room for a lap of `kLapRoom` samples in each, so that sampling a lap and keeping
/// it allocate nothing. A longer lap never takes more: once its room is full, every other sample is
/// dropped and the lap is sampled on every other tick from then on, then every fourth, and so on,
/// so that it still runs from the line to the line.
class LapLogger {
public:
    using Trace = race::LapTrace;

    /// Three minutes of ticks.
    static constexpr std::size_t kLapRoom = 3 * 60 * 60;

    void sample(float distance, float speed, float throttle, float brake, float x, float z);
    /// The current lap ends in `time`: it becomes the last lap, and the best when it is faster.
    void finish_lap(double time);
    /// A new current lap, in the room of the one before, so that sampling it allocates nothing.
    void start_lap();
    void clear() { *this = {}; }

    Trace current;
    Trace last;
    std::optional<Trace> best;

private:
    void make_room();
    /// Halves the current lap's samples in place, and the rate it is sampled at.
    void thin_out();

    /// The room that the first best lap takes.
    Trace best_room_;
    std::size_t stride_ = 1;   ///< Ticks between two samples of the current lap.
    std::size_t skipped_ = 0;  ///< Ticks since the current lap's last sample.
};

/// The row of the options list under a point, -1 for none; the list is drawn in the 640 by 448
/// page of the rectangle.
struct PanelRect {
    float x = 0, y = 0, w = 0, h = 0;
};
std::int32_t option_list_row(std::size_t rows, float x, float y, const PanelRect& rect);

}  // namespace trov::race_screen
