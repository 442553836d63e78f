/*
 * Ranks a finish against the stored records and the session, and keeps the best laps of free
 * practice. rank_finish gathers the facts into one RecordFinish, which the record, retry and lap
 * tests share. FreePractice carries its laps and grid from one session to the next.
 */
#include "race/screen/results/finish_rank.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/log/log.h"
#include "race/menus/quick/quick_rules.h"
#include "race/screen/results/records/records.h"

namespace trov::race_screen {
namespace {

constexpr std::uint32_t kNoTime = 359999999;

std::string best_laps_text(const std::vector<std::uint32_t>& best,
                           const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < best.size(); ++i) {
        if (!text.empty()) {
            text += ", ";
        }
        text += i < names.size() ? names[i] : "?";
        text += " (slot " + std::to_string(i) + ") ";
        // Adding 1000 and cutting the first digit keeps the leading zeros: 83045 ms leaves 45,
        // which becomes 1045 and then "045", giving 83.045.
        text += best[i] == kNoTime ? std::string("-")
                                   : std::to_string(best[i] / 1000) + "." +
                                         std::to_string(best[i] % 1000 + 1000).substr(1);
    }
    return text;
}

std::int32_t record_place(const FinishFacts& facts, const RecordFinish& finish) {
    if (facts.stored) {
        return record_rank(*facts.stored, facts.value, facts.speed);
    }
    // Nothing to rank against but the session: a slower run is no record.
    return sets_record(finish) ? 0 : -1;
}

}  // namespace

FinishRank rank_finish(const FinishFacts& facts) {
    FinishRank rank;
    // A top speed is no time, so it is passed as -1, which also keeps lap_done false below.
    const RecordFinish finish{.finished = true,
                              .playback = facts.playback,
                              .failed = facts.failed,
                              .time = facts.speed ? -1 : facts.value,
                              .session_best = facts.session_best,
                              .retry_lock = facts.retry_lock};
    // A licence test keeps the default place of -1.
    if (!facts.licence) {
        rank.record_place = record_place(facts, finish);
    }
    rank.retry_locked = locks_retry(finish);
    rank.session_record = sets_record(finish) && facts.kind != race::RunKind::free_run;
    rank.lap_done = (facts.licence || facts.machine_test) && !facts.playback && finish.time >= 0;
    // The log counts places from 1, so a 0 there means no place.
    log_message(LogLevel::info, "Race: finish %.3f, record place %d%s%s", facts.value,
                rank.record_place + 1, rank.session_record ? ", session record" : "",
                rank.retry_locked ? ", RETRY locked" : "");
    return rank;
}

std::optional<std::vector<int>> FreePractice::end_session(
    const std::vector<std::uint32_t>& best_laps, const std::vector<std::string>& names) {
    // The first session also comes through here when it brings cars, as the saved list starts
    // empty.
    if (best.size() != best_laps.size()) {
        best.assign(best_laps.size(), kNoTime);
    }
    for (std::size_t i = 0; i < best.size(); ++i) {
        best[i] = std::min(best[i], best_laps[i]);
    }
    // The grid is replaced only when the laps call for it; otherwise the earlier one stays and the
    // caller gets none.
    const bool regrid = race::practice_regrids(best);
    if (regrid) {
        grid = race::practice_grid(best);
    }
    log_message(LogLevel::info, "Race: free practice ended, best laps %s%s",
                best_laps_text(best, names).c_str(),
                regrid ? "; the grid by them" : "; no lap by the player, the grid kept");
    return regrid ? std::optional(grid) : std::nullopt;
}

}  // namespace trov::race_screen
