/*
 * Builds the page's two tracks and translates between distances on the page and positions in the
 * replay behind it. setup comes first: it prefers one analysis race for both tracks and falls back
 * to separate runs, and `analysis` records which it was. That flag then decides how seek, frame
 * and hand_to answer: by logger entry and recorder frame, or by playback position. For an entry
 * seek, jump uses the tables and pass_frames that the same analysis pass left.
 */
#include "race/screen/analyzer/logger_session.h"

#include <algorithm>

#include "core/log/log.h"
#include "race/menus/analyzer/analyzer.h"
#include "race/replay/replay.h"
#include "race/screen/analyzer/analyzer_session.h"
#include "sim/field/exact_services.h"
#include "sim/race/flow/snapshot.h"

namespace trov::race_screen {
namespace {

using Table = std::map<int, sim::exact::Snapshot>;

// Fewer than two samples read as 0, which also keeps front() off an empty list.
float first_distance(const race::AnalyzerTrack& track) {
    const std::vector<float>& distance = track.lap_trace.distance;
    return distance.size() >= 2 ? distance.front() : 0;
}

float last_distance(const race::AnalyzerTrack& track) {
    const std::vector<float>& distance = track.lap_trace.distance;
    return distance.size() >= 2 ? distance.back() : 0;
}

/// The second replay when the analysis race can drive its run beside track A's.
const race::Replay* drivable_beside(const race::Replay& second) {
    // A replay without a record is passed through unjudged; build_tracks then skips the analysis
    // race because of the missing record.
    if (!second.record || pad_drove(*second.record)) {
        return &second;
    }
    log_message(LogLevel::info,
                "Analyzer: the computer drove track B's car, so it is re-run alone, as it was "
                "driven");
    return nullptr;
}

}  // namespace

// With starts 0, 100 and 250, distance 100 gives sector 1 and 300 gives sector 2. The starts must
// ascend; an empty list gives 0, and so does a distance before the first start.
int sector_of(const std::vector<float>& sectors, float distance) {
    const int count = std::max(1, static_cast<int>(sectors.size()));
    for (int i = 0; i + 1 < count; ++i) {
        if (sectors[i + 1] > distance) {
            return i;
        }
    }
    return count - 1;
}

std::optional<Table::const_iterator> jump_entry(const Table& table, int entry) {
    if (table.empty()) {
        return std::nullopt;
    }
    // With keys 0, 2 and 5, entry 3 finds 5, and entry 7 falls back to 5. The step back from end()
    // needs the table to be non-empty, as tested above.
    const Table::const_iterator found = table.lower_bound(entry);
    return found != table.end() ? found : std::prev(table.end());
}

std::uint32_t jump_step(const std::vector<std::uint32_t>& pass_frames, std::uint32_t frame) {
    // For pass frames 1, 2, 2, 3, frame 2 is first reached at index 1, so the step is 2. The
    // binary search needs frames that never fall from step to step. A frame beyond them all gives
    // one more than the number of steps.
    const auto reached = std::ranges::lower_bound(pass_frames, frame);
    return 1 + static_cast<std::uint32_t>(reached - pass_frames.begin());
}

LoggerSeek LoggerSession::setup(AnalyzerSession& analyzer, const LoggerRace& race,
                                const LoggerRequest& request) {
    race::AnalyzerTrack a = empty_logger_track();
    race::AnalyzerTrack b = empty_logger_track();
    build_tracks(race, request, a, b);
    a.name = request.car_name;
    // The frame range and the states are taken, and the log is written, before `a` is moved into
    // the page.
    first_frame = a.first_frame;
    last_frame = a.last_frame;
    states.clear();
    state_flags.clear();
    // After an analysis race both lists stay empty, so recorded_ghost_state finds nothing to draw.
    if (!analysis) {
        states = a.states;
        state_flags = a.state_flags;
    }
    log_message(
        LogLevel::info, "Analyzer: track A %zu samples (%.3f s, %.0f-%.0f m), track B %zu samples",
        a.lap_trace.distance.size(), a.lap_trace.lap_time, static_cast<double>(first_distance(a)),
        static_cast<double>(last_distance(a)), b.lap_trace.distance.size());
    race::Analyzer& page = analyzer.page;
    page.set_tracks(std::move(a), std::move(b));
    page.open(request.graph_view ? race::Analyzer::View::graph : race::Analyzer::View::replay);
    // The page must hold its tracks by now, since seek reads them. A negative start seeks to 0 but
    // leaves the page's cursor alone, and passing false makes either kind of seek restart.
    const LoggerSeek first = seek(page, std::max(request.start, 0.0f), false);
    if (request.start >= 0) {
        page.set_cursor(request.start);
    }
    return first;
}

void LoggerSession::build_tracks(const LoggerRace& race, const LoggerRequest& request,
                                 race::AnalyzerTrack& a, race::AnalyzerTrack& b) {
    const race::Replay& first = *request.replay;
    // A second replay of another course is treated as if none had been given, so track B stays
    // empty.
    const race::Replay* second =
        request.second && request.second->course == first.course ? &*request.second : nullptr;
    // What an earlier setup left is cleared first, so a failed analysis cannot leave an old record
    // or old tables behind.
    analysis = false;
    analysis_record = nullptr;
    tables = nullptr;
    const race::Replay* beside = second ? drivable_beside(*second) : nullptr;
    AnalysisPass pass;
    // A second replay without a record rules the analysis race out; a second car driven by the
    // computer does not, and track A then runs in it without a ghost.
    const bool ran =
        (!second || second->record) &&
        exact_analysis_pass(race, first, beside ? beside->record : nullptr, a, b, pass);
    pass_frames = std::move(pass.frames);
    // Called only after b has its final track, because assigning the track would overwrite the
    // name.
    const auto name_b = [&] {
        if (second && request.display_name) {
            b.name = request.display_name(second->car);
        }
    };
    if (ran) {
        analysis = true;
        analysis_record = beside ? beside->record : nullptr;
        tables = std::move(pass.tables);
        // The pass ran without this replay, so its track comes from a run of its own, though track
        // A keeps the analysis result.
        if (second && !beside) {
            b = exact_logger_track(race, *second);
        }
        name_b();
        return;
    }
    if (second) {
        b = exact_logger_track(race, *second);
        name_b();
    }
    a = exact_logger_track(race, first);
}

LoggerSeek LoggerSession::seek(const race::Analyzer& page, float distance,
                               bool analysis_running) const {
    // The page's sector index serves as the logger entry, so the seek lands at the start of a
    // sector and not at the exact distance.
    if (analysis) {
        return {.kind = LoggerSeek::Kind::entry,
                .restart = !analysis_running,
                .entry = sector_of(page.sectors, distance)};
    }
    // With fewer than two samples a distance cannot be looked up, so the target is the lap's first
    // frame.
    std::uint32_t target = first_frame;
    if (page.track_a.lap_trace.distance.size() >= 2) {
        target = page.track_a.frame_at_distance(distance, first_frame);
    }
    return {.kind = LoggerSeek::Kind::replay, .restart = true, .frame = target};
}

std::optional<std::uint32_t> LoggerSession::jump(race::RaceField* field, int entry) const {
    const bool have_tables = tables != nullptr;
    // The first table is track A's. An empty one has to be caught here, because the result of
    // jump_entry is dereferenced below without a test.
    if (!field || !have_tables || tables->empty() || tables->front().empty()) {
        const std::size_t count = have_tables ? tables->size() : 0;
        const std::size_t entries = count > 0 ? tables->front().size() : 0;
        log_message(LogLevel::warning,
                    "Analyzer: REPLAY: no logger's race or table to jump in (field %d, tables %d, "
                    "%zu, entries %zu)",
                    field ? 1 : 0, have_tables ? 1 : 0, count, entries);
        return std::nullopt;
    }
    const Table::const_iterator found = *jump_entry(tables->front(), entry);
    // The key found may differ from `entry`; the jump has to use the key, whose snapshot supplies
    // the frame.
    const int key = found->first;
    const std::uint32_t frame = found->second.frame;
    const std::uint32_t step = jump_step(pass_frames, frame);
    if (!race::exact_logger_jump(*field, key, step)) {
        log_message(LogLevel::warning, "Analyzer: REPLAY: the jump to the logger's entry %d failed",
                    key);
        return std::nullopt;
    }
    log_message(LogLevel::info,
                "Analyzer: REPLAY from the logger's entry %d (track A's frame %u, the pass's step "
                "%u)",
                key, frame, step);
    return step;
}

std::uint32_t LoggerSession::frame(const race::RaceField* field, std::uint32_t position) const {
    if (analysis && field) {
        return race::exact_device_frame(*field, 0);
    }
    // Position 0 is frame 1, the same count from 1 that exact_logger_track gives its binner.
    return position + 1;
}

std::optional<float> LoggerSession::cursor(const race::Analyzer& page, std::uint32_t frame) const {
    if (page.track_a.lap_trace.distance.size() < 2) {
        return std::nullopt;
    }
    return page.track_a.distance_at_frame(frame, first_frame);
}

void LoggerSession::hand_to(race::ExactFieldOptions& options) const {
    // Without an analysis race the options stay exactly as the caller filled them.
    if (!analysis) {
        return;
    }
    options.analysis = true;
    options.analysis_ghost = analysis_record;
    options.snapshots = tables;
}

}  // namespace trov::race_screen
