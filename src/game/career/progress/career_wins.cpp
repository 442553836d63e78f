/*
 * Judges wins by asking the game state for the best position of each race code, where 0 counts as
 * won, and takes the codes to ask about from the career data. A league is checked through the
 * catalogue's series, a single series through the codes that share its stem, and the whole career
 * through the plain list of result codes. Nothing is changed or cached.
 */
#include "game/career/progress/career_wins.h"

#include <algorithm>
#include <string_view>

#include "game/data/career_tables.h"

namespace trov::game {

bool is_series_key(const std::string& name) {
    return name.size() >= kSeriesSuffix.size() && name.ends_with(kSeriesSuffix);
}

bool league_complete(const ZvData& data, const GameState& state, const std::string& league) {
    bool any = false;
    for (const RaceSeries& series : data.catalog.series) {
        // A series whose first event starts with 'X' neither blocks its league nor counts towards
        // it.
        if (series.category != league ||
            (!series.events.empty() && series.events.front().starts_with('X'))) {
            continue;
        }
        any = true;
        if (!series.champ.empty()) {
            if (series.events.empty()) {
                return false;
            }
            // A championship is judged by one code, made by setting the last two characters of its
            // first event to "00": "abc_0003" is looked up as "abc_0000". The minimum keeps the
            // start from wrapping on a very short code.
            std::string champion = series.events.front();
            champion.replace(champion.size() - std::min<std::size_t>(2, champion.size()), 2, "00");
            if (state.best_position(champion) != 0) {
                return false;
            }
            continue;
        }
        for (const std::string& event : series.events) {
            if (state.best_position(event) != 0) {
                return false;
            }
        }
    }
    return any;
}

std::pair<int, int> series_results(const ZvData& data, const GameState& state,
                                   const std::string& key) {
    int count = 0;
    int won = 0;
    const auto tally = [&](const std::string& code) {
        // Only the last four characters may differ, so key "ab_0000" takes "ab_0003" but not
        // "ab_00031". The length test also keeps the subtraction from wrapping.
        const bool same = code.size() == key.size() && key.size() >= 4 &&
                          code.compare(0, code.size() - 4, key, 0, key.size() - 4) == 0;
        if (!same || is_series_key(code)) {
            return;
        }
        ++count;
        won += state.best_position(code) == 0 ? 1 : 0;
    };
    for (const std::string& code : data.result_codes) {
        tally(code);
    }
    for (const std::string& code : data.mod_result_codes) {
        tally(code);
    }
    return {count, won};
}

bool all_result_codes_won(const ZvData& data, const GameState& state) {
    // An empty list would pass all_of, so it is ruled out first.
    return !data.result_codes.empty() &&
           std::ranges::all_of(data.result_codes, [&](const std::string& code) {
               return state.best_position(code) == 0;
           });
}

}  // namespace trov::game
