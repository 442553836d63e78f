/*
 * Keeps the ranked tables of times and speeds, the machine test bests and the share of the career
 * that is done. Results enter through add_record, directly or by way of record_machine_test and
 * record_course_time_trial, which check the value and choose the key prefix, "mt:" or "ct:".
 * ranking_top reads a table back and, for an "at:" key that has none, builds rows from the event's
 * medal times. Completion is worked out afresh from the stored results on each call. The Records
 * methods run the free functions on the data and state they were bound to.
 */
#include "game/career/progress/career_records.h"

#include <algorithm>
#include <cmath>

#include "core/ee/ps2.h"
#include "core/text/strings.h"
#include "game/career/events/career_codes.h"
#include "game/career/progress/arcade_progress.h"
#include "game/career/progress/career_wins.h"
#include "game/state/record_dates.h"

namespace trov::game {
namespace {

// Three medal times of 4 bytes each fill bytes 452 to 463, so a usable record is longer than 463
// bytes.
constexpr std::size_t kLongestEventRecord = 463;
constexpr std::size_t kMedalTimesAt = 452;
// 4194303 ms, about 69 minutes and 54 seconds.
constexpr std::int64_t kLongestCourseMs = 0x3FFFFF;
constexpr std::size_t kCourseTrials = 44;
constexpr float kAlmostDone = 0.99f;
constexpr int kBaseTotal = 160;

// A time takes 4 bytes: minutes, seconds, then milliseconds in 16 bits. 1, 23 and 456 give 83.456.
double medal_seconds(const data::RawRecord& record, std::size_t at) {
    return record.u8(at) * 60.0 + record.u8(at + 1) + record.u16(at + 2) / 1000.0;
}

// Null also for a record too short to hold the medal times, so callers can read all three without
// a size check of their own.
const data::Event* record_event(const data::CarDatabase& database, const std::string& code) {
    const data::Event* event = database.event(code);
    return event && event->record.size() > kLongestEventRecord ? event : nullptr;
}

/// Every licence test has a medal, every result code is won and every single-race course is won
/// at hard: all there is to do.
bool everything_done(const ZvData& data, const GameState& state) {
    const bool tests = std::ranges::all_of(
        state.licenses, [](const LicenseResult& test) { return test.medal != -1; });
    bool arcade = true;
    // With no counted courses the arcade part stands as done.
    for (std::int32_t i = 0; i < arcade_course_count(data); ++i) {
        arcade = arcade && arcade_best(data, state, 2, i) == 0;
    }
    return tests && arcade && all_result_codes_won(data, state);
}

}  // namespace

std::vector<double> time_trial_defaults(const data::CarDatabase& database,
                                        const std::string& code) {
    const data::Event* event = record_event(database, code);
    if (!event) {
        return {};
    }
    std::vector<double> times;
    for (std::size_t k = 0; k < 3; ++k) {
        const double seconds = medal_seconds(data::RawRecord(event->record), kMedalTimesAt + 4 * k);
        // A zero time is left out, so the result can hold fewer than three.
        if (seconds > 0) {
            times.push_back(seconds);
        }
    }
    return times;
}

std::vector<RankEntry> time_trial_seed_ranking(const data::CarDatabase& database,
                                               const std::string& code) {
    const std::int32_t n = time_trial_index(code);
    const data::Event* event = n >= 0 ? record_event(database, code) : nullptr;
    if (!event) {
        return {};
    }
    std::vector<RankEntry> rows;
    for (std::int32_t k = 0; k < 3; ++k) {
        const double seconds = medal_seconds(data::RawRecord(event->record),
                                             kMedalTimesAt + 4 * static_cast<std::size_t>(k));
        if (!(seconds > 0)) {
            continue;
        }
        // Keeps the rows from fastest to slowest; of two equal times the one read later lands
        // first.
        const auto at =
            std::ranges::find_if(rows, [&](const RankEntry& row) { return !(row.time < seconds); });
        // One byte stands for the holder's name, and record_name turns it back into the index 3 *
        // n + k. Trial 2 with k = 1 gives 255 - 6 - 1 = 248, and 248 ^ 0xFF is 7.
        const char holder = static_cast<char>(255 - 3 * n - k);
        rows.insert(at, RankEntry{seconds, {}, 0, std::string(1, holder), 0, {}});
    }
    return rows;
}

std::string record_name(const ZvData& data, const std::string& name) {
    // Only a single byte with its top bit set is a coded name. Other text, an empty one included,
    // comes back unchanged.
    if (name.size() != 1 || (static_cast<unsigned char>(name[0]) & 0x80) == 0) {
        return name;
    }
    const std::size_t index = static_cast<unsigned char>(name[0]) ^ 0xFF;
    return index < data.record_names.size() ? data.record_names[index] : "-";
}

std::vector<RankEntry> ranking_top(const data::CarDatabase& database, const GameState& state,
                                   const std::string& key, std::size_t n) {
    std::vector<RankEntry> rows;
    // A stored table is used even when it is empty; the medal rows stand in only while the key has
    // no table.
    if (const auto found = state.rankings.find(key); found != state.rankings.end()) {
        rows = found->second;
    } else if (key.starts_with("at:")) {
        rows = time_trial_seed_ranking(database, key.substr(3));
    }
    if (rows.size() > n) {
        rows.resize(n);
    }
    return rows;
}

std::int32_t add_record(GameState& state, const std::string& key, double value,
                        const std::string& car, bool lower_is_better, std::size_t n) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(value > 0)) {
        return -1;
    }
    // Creates the table for a new key, after which ranking_top no longer falls back on medal rows
    // for it.
    std::vector<RankEntry>& rows = state.rankings[key];
    const auto better = [&](const RankEntry& row) {
        return lower_is_better ? row.time < value : row.time > value;
    };
    // The rows must already be in order, best first, so the number of better rows is the place to
    // insert at. Equal rows are not counted: with times 61.0, 62.5 and 64.0 stored, a new 62.5
    // gets p = 1 and goes ahead of the old one.
    const auto p = static_cast<std::size_t>(std::ranges::count_if(rows, better));
    if (p >= n) {
        return -1;
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(p),
                RankEntry{value,
                          car,
                          static_cast<std::int32_t>(state.day),
                          state.player,
                          record_stamp_now(),
                          {}});
    // p is below n, so the cut drops old rows from the end and never the new one.
    if (rows.size() > n) {
        rows.resize(n);
    }
    return static_cast<std::int32_t>(p);
}

// The single best is kept apart from the ranked table, so a value that misses the best can still
// earn a place. Any code other than MMAX is ranked as a time, lowest first.
std::int32_t record_machine_test(GameState& state, const std::string& code, double value,
                                 const std::string& car) {
    if (!(value > 0)) {
        return -1;
    }
    MachineRecords& records = state.machine_records;
    if (code == "MMAX") {
        if (value > records.top_speed) {
            records.top_speed = value;
            records.car_top_speed = car;
        }
        return add_record(state, "mt:MMAX", value, car, false, kRankingRows);
    }
    // A negative stored time means that there is none yet.
    if (code == "M400" && (records.time_400 < 0 || value < records.time_400)) {
        records.time_400 = value;
        records.car_400 = car;
    }
    if (code == "M1000" && (records.time_1000 < 0 || value < records.time_1000)) {
        records.time_1000 = value;
        records.car_1000 = car;
    }
    return add_record(state, "mt:" + code, value, car, true, kRankingRows);
}

// Only the first 44 courses of the group count; a later one gets -1 and so cannot be recorded.
std::int32_t course_time_trial_index(const ZvData& data, const std::string& course) {
    const auto group = data.arcade_courses.find("TIME_ATTACK");
    if (group == data.arcade_courses.end()) {
        return -1;
    }
    const auto& courses = group->second;
    for (std::size_t i = 0; i < courses.size() && i < kCourseTrials; ++i) {
        if (courses[i].code == course) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t record_course_time_trial(const ZvData& data, GameState& state,
                                      const std::string& course, double seconds,
                                      const std::string& car) {
    // Rounding comes first so that the limits apply to the value that is stored: 83.4564 s becomes
    // 83456 ms and is kept as 83.456. NaN fails the range test below.
    const double rounded = std::round(seconds * 1000);
    if (!(rounded >= 1 && rounded <= kLongestCourseMs) ||
        course_time_trial_index(data, course) < 0) {
        return -1;
    }
    return add_record(state, "ct:" + course, rounded / 1000, car, true, kRankingRows);
}

// Counts one point per won result code and per licence test with a medal, plus the arcade points,
// against 160 plus the number of result codes. With 200 codes the total is 360, and 90 points give
// 0.25.
float career_completion(const ZvData& data, const GameState& state) {
    if (everything_done(data, state)) {
        return 1.0f;
    }
    const auto won = std::ranges::count_if(
        data.result_codes, [&](const std::string& code) { return state.best_position(code) == 0; });
    const auto tests = std::ranges::count_if(
        state.licenses, [](const LicenseResult& test) { return test.medal != -1; });
    const auto total = static_cast<std::int64_t>(kBaseTotal + data.result_codes.size());
    const std::int64_t done = won + tests + arcade_completion(data, state);
    if (done == total) {
        return 1.0f;
    }
    const float fraction = static_cast<float>(done) / static_cast<float>(total);
    // Holds an unfinished career at 0.99, however close its fraction comes to 1.
    return std::min(fraction, kAlmostDone);
}

// Up to three points a course, as a win also counts for the easier rows: row 2 earns 3, row 1
// earns 2 and row 0 earns 1. Row 3 earns none, and 36 courses give at most 108.
std::int32_t arcade_completion(const ZvData& data, const GameState& state) {
    const std::int32_t n = arcade_course_count(data);
    std::int32_t points = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto won = [&](std::int32_t row) { return arcade_best(data, state, row, i) == 0; };
        points += (won(0) || won(1) || won(2)) ? 1 : 0;
        points += (won(1) || won(2)) ? 1 : 0;
        points += won(2) ? 1 : 0;
    }
    return points;
}

std::string completion_text(float completion) {
    if (completion == 1.0f) {
        return "100.0 %";
    }
    // Works in tenths of a percent: 0.125 becomes 125 and prints as "12.5 %". The limit of 999
    // leaves "100.0 %" to a completion of exactly 1.
    const std::int32_t v = std::min(ps2::to_int(ps2::mul(completion, 1000.0f)), 999);
    return strprintf("%d.%d %%", v / 10, v % 10);
}

// Takes a percentage, not a fraction, and has neither an upper limit nor a space before the sign:
// 12.5 gives "12.5%".
std::string completion_file_text(float percent) {
    const std::int32_t v = ps2::to_int(ps2::mul(percent, 10.0f));
    return strprintf("%d.%01d%%", v / 10, v % 10);
}

Records::Records(const std::shared_ptr<const ZvData>& data, GameState& state)
    : data_(data), state_(state) {}

std::vector<double> Records::time_trial_defaults(const std::string& code) const {
    // The game:: prefix is needed here and in the methods below that share a free function's name,
    // since the bare name would find the member instead.
    return game::time_trial_defaults(*data_, code);
}

std::string Records::record_name(const std::string& name) const {
    return game::record_name(*data_, name);
}

std::vector<RankEntry> Records::ranking_top(const std::string& key, std::size_t n) const {
    return game::ranking_top(*data_, state_, key, n);
}

std::int32_t Records::add_record(const std::string& key, double value, const std::string& car,
                                 bool lower_is_better, std::size_t n) {
    return game::add_record(state_, key, value, car, lower_is_better, n);
}

std::int32_t Records::record_machine_test(const std::string& code, double value,
                                          const std::string& car) {
    return game::record_machine_test(state_, code, value, car);
}

std::int32_t Records::course_time_trial_index(const std::string& course) const {
    return game::course_time_trial_index(*data_, course);
}

std::int32_t Records::record_course_time_trial(const std::string& course, double seconds,
                                               const std::string& car) {
    return game::record_course_time_trial(*data_, state_, course, seconds, car);
}

float Records::completion() const {
    return career_completion(*data_, state_);
}

std::int32_t Records::arcade_completion() const {
    return game::arcade_completion(*data_, state_);
}

std::string Records::completion_text() const {
    return game::completion_text(completion());
}

// On the scale of 0 to 100 that completion_file_text expects.
float Records::completion_percent() const {
    return ps2::mul(completion(), 100.0f);
}

// With no best places stored the answer is no, whatever the result codes say.
bool Records::all_races_won() const {
    return !state_.race_best.empty() && all_result_codes_won(*data_, state_);
}

// Rank 0 is the top one, and a single other rank makes this false.
bool Records::time_trials_cleared() const {
    return std::ranges::all_of(state_.arcade_time_ranks,
                               [](std::int32_t rank) { return rank == 0; });
}

}  // namespace trov::game
