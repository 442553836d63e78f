/*
 * Judges finishes against records, names a run's record list, gathers a course's best laps from
 * saved replays, logs laps as they are driven and finds the option row under a point. The free
 * functions keep no state of their own. In LapLogger, sample() fills the current lap, finish_lap()
 * copies it to the last and perhaps the best lap, and start_lap() empties it for the next. Room is
 * reserved ahead of the samples, and thin_out() keeps a long lap inside it.
 */
#include "race/screen/results/records/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/log/log.h"
#include "race/replay/replay_storage.h"
#include "race/replay/replay_texts.h"

namespace trov::race_screen {
namespace {

/// The options list's rows in its page: their lines, pitch and half height, and the bars' span.
constexpr float kFirstRowY = 110;
// These figures match the ones draw_option_list() draws with; change both together, or a point
// would find a different row from the bar under it.
constexpr float kRowPitch = 34;
constexpr float kRowHalfHeight = 14;
constexpr float kBarLeft = 120;
constexpr float kBarRight = 520;

// Rounds to the nearest millisecond, so 83.4567 becomes 83457.
std::int64_t milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

// The test on the time also drops speed results, whose time is -1.
bool qualifies(const RecordFinish& finish) {
    return finish.finished && !finish.playback && !finish.failed && finish.time >= 0;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A course trial counts only when the event has no trial of its own: event_trial -1 with
// course_trial 4 gives "AT050001".
std::string time_trial_code(const RecordsKeyFacts& facts) {
    if (facts.event_trial < 0 && facts.course_trial >= 0) {
        char code[24];
        std::snprintf(code, sizeof code, "AT%02d0001", facts.course_trial + 1);
        return code;
    }
    return facts.event_code;
}

/// Every channel of a trace.
std::array<std::vector<float>*, 6> channels(race::LapTrace& trace) {
    // A channel left out here would be neither reserved, cleared nor halved, and would fall out of
    // step with the others.
    return {&trace.distance, &trace.speed, &trace.throttle,
            &trace.brake,    &trace.pos_x, &trace.pos_z};
}

void reserve_lap(race::LapTrace& trace) {
    for (std::vector<float>* channel : channels(trace)) {
        channel->reserve(LapLogger::kLapRoom);
    }
}

}  // namespace

// The list must be sorted best first, since the first entry matched gives the place. For times of
// 60, 62 and 65, a value of 62 ranks 1 and 70 ranks 3, the next free place.
std::int32_t record_rank(const std::vector<double>& list, double value, bool speed) {
    const std::size_t count = std::min(list.size(), kRecordEntries);
    for (std::size_t i = 0; i < count; ++i) {
        if (speed ? value >= list[i] : value <= list[i]) {
            return static_cast<std::int32_t>(i);
        }
    }
    return list.size() >= kRecordEntries ? -1 : static_cast<std::int32_t>(list.size());
}

bool sets_record(const RecordFinish& finish) {
    return qualifies(finish) && (finish.session_best < 0 ||
                                 milliseconds(finish.session_best) >= milliseconds(finish.time));
}

bool locks_retry(const RecordFinish& finish) {
    return finish.retry_lock != 0 && sets_record(finish);
}

std::string records_key(const RecordsKeyFacts& facts) {
    if (!facts.career_run) {
        return {};
    }
    if (facts.licence) {
        return "lic:" + facts.licence_event;
    }
    if (facts.mode == "go_machine_test") {
        return "mt:" + facts.event_code;
    }
    if (!facts.has_field && (facts.mode == "free_run" || facts.mode == "go_free_run")) {
        return "ct:" + facts.course;
    }
    // Without a code the key stays empty, so such runs don't share a bare "at:" list.
    if (facts.mode == "time_trial") {
        const std::string code = time_trial_code(facts);
        return code.empty() ? std::string() : "at:" + code;
    }
    return {};
}

std::vector<RecordEntry> course_records(const std::string& folder, const std::string& course,
                                        std::size_t max_entries, std::size_t max_files) {
    std::vector<RecordEntry> entries;
    std::size_t read = 0;
    for (const race::ReplayFile& file : race::list_replays(folder)) {
        if (!starts_with(file.name, course) || read >= max_files) {
            continue;
        }
        // Counted before the read, so a broken file uses up one of the `max_files` too.
        ++read;
        std::string error;
        const std::optional<race::Replay> replay = race::read_replay_file(file.path, &error);
        if (!replay) {
            log_message(LogLevel::warning, "Records: %s: %s", file.name.c_str(), error.c_str());
            continue;
        }
        // The name test is only a prefix, which "c1" shares with "c10"; the course stored in the
        // replay decides.
        if (replay->course == course && replay->best_lap > 0) {
            entries.push_back({replay->car, replay->best_lap, race::record_date(file.name)});
        }
    }
    // Equal laps keep the order in which the files were listed.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const RecordEntry& a, const RecordEntry& b) { return a.best_lap < b.best_lap; });
    if (entries.size() > max_entries) {
        entries.resize(max_entries);
    }
    return entries;
}

void LapLogger::sample(float distance, float speed, float throttle, float brake, float x, float z) {
    if (current.distance.capacity() == 0) {
        make_room();
    }
    if (++skipped_ < stride_) {
        return;
    }
    skipped_ = 0;
    // Thinning before the append keeps each channel within its reserved room, so the appends below
    // don't reallocate.
    if (current.distance.size() == kLapRoom) {
        thin_out();
    }
    current.distance.push_back(distance);
    current.speed.push_back(speed);
    current.throttle.push_back(throttle);
    current.brake.push_back(brake);
    current.pos_x.push_back(x);
    current.pos_z.push_back(z);
}

void LapLogger::finish_lap(double time) {
    current.lap_time = time;
    if (!current.empty()) {
        last = current;
        if (!best) {
            // The first best lap takes over the reserved room, so the copy that follows needs no
            // allocation. Later laps must be strictly faster, and a tie keeps the earlier one.
            best = std::move(best_room_);
            *best = current;
        } else if (time < best->lap_time) {
            *best = current;
        }
    }
    start_lap();
}

void LapLogger::start_lap() {
    // Clearing a vector keeps its capacity, which the next lap reuses.
    for (std::vector<float>* channel : channels(current)) {
        channel->clear();
    }
    current.lap_time = -1;
    stride_ = 1;
    skipped_ = 0;
    make_room();
}

void LapLogger::thin_out() {
    // The first sample of the lap stays; the one after the last kept is the next one taken.
    for (std::vector<float>* channel : channels(current)) {
        std::vector<float>& values = *channel;
        // The read index is never behind the write index, so no sample is overwritten before it is
        // read. A full lap of 10800 keeps samples 0, 2 up to 10798; the sample then appended is
        // 10800, which keeps the spacing even.
        for (std::size_t i = 0; 2 * i < values.size(); ++i) {
            values[i] = values[2 * i];
        }
        values.resize((values.size() + 1) / 2);
    }
    stride_ *= 2;
}

void LapLogger::make_room() {
    // Once a trace has its room, these take nothing.
    reserve_lap(current);
    reserve_lap(last);
    if (!best) {
        reserve_lap(best_room_);
    }
}

// In a 1280 by 896 rectangle at the origin, the point (640, 300) is (320, 150) in the page. Row 1
// spans 130 to 158, so it is returned; a y from 124 up to 130 falls in the gap between rows 0 and
// 1 and gives -1.
std::int32_t option_list_row(std::size_t rows, float x, float y, const PanelRect& rect) {
    if (rect.w <= 0 || rect.h <= 0 || rows == 0) {
        return -1;
    }
    const float page_x = (x - rect.x) * 640 / rect.w;
    if (page_x < kBarLeft || page_x >= kBarRight) {
        return -1;
    }
    const float page_y = (y - rect.y) * 448 / rect.h;
    for (std::size_t i = 0; i < rows; ++i) {
        const float line = kFirstRowY + kRowPitch * static_cast<float>(i);
        if (line - kRowHalfHeight <= page_y && page_y < line + kRowHalfHeight) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

}  // namespace trov::race_screen
