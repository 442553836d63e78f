/*
 * Builds the Races page: the prize car row, two rows for the whole career, then the series grouped
 * by league, and last the results that no listed series covers. Every row works on the save's
 * race_best map, keyed by race code, where place 0 is a win and a missing code counts as kNoPlace.
 * Codes are collected as their rows are added, which is how the last group knows what is left. The
 * number of places offered comes from each race's rules and is kept per code.
 */
#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/data/catalog.h"
#include "game/saves/career_edits.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/result_pages.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {
namespace {

/// At most this many places are offered, and without rules this many.
constexpr int kMostPlaces = 7;
constexpr int kPlacesWithoutRules = 6;

// The first text is compared with a series' category, the second is the heading; the order here is
// the order on the page. A series in a category not listed gets no group, and those of its codes
// found in the result list appear under "Other results".
constexpr std::array<std::pair<const char*, const char*>, 6> kLeagues{{
    {"beginner", "Beginner League"},
    {"amateur", "Amateur League"},
    {"pro", "Professional League"},
    {"dirt", "Rally Events"},
    {"end", "Endurance Races"},
    {"custom", "Custom Events"},
}};

// A series with a single event needs no number. Otherwise the zero-based index is shown from 1:
// index 1 gives "Race 2", or "Round 2" when the series has a championship.
std::string event_label(const std::string& name, const game::RaceSeries& series, std::size_t j) {
    if (series.events.size() < 2) {
        return name;
    }
    return name + (series.champ.empty() ? " - Race " : " - Round ") + std::to_string(j + 1);
}

}  // namespace

// Takes a zero-based place: 0 gives the text for 1st.
std::string ordinal(int place) {
    return trov::ordinal(place + 1);
}

// Entry 0 stands for no usable place and entry p + 1 for place p. With six places offered, a best
// of 2 selects entry 3, "3rd". A recorded best of 6 is not among the six, so entry 0 shows it as
// "7th" in place of "Not raced" and is selected, which keeps the odd record visible.
PlaceChoice place_choice(int offered, int best) {
    PlaceChoice choice;
    choice.texts.push_back(best >= offered && best <= kMostPlaces ? ordinal(best) : "Not raced");
    for (int p = 0; p < offered; ++p) {
        choice.texts.push_back(ordinal(p));
    }
    choice.index = best >= 0 && best < offered ? best + 1 : 0;
    return choice;
}

// Looks up a race's rules once and remembers the count under its code. Twelve cars are cut to
// seven places, and a race without rules offers six.
int RacesPage::place_count(const std::string& code) {
    if (const auto found = place_counts_.find(code); found != place_counts_.end()) {
        return found->second;
    }
    const std::optional<game::EventRules> rules = save_.mode->entry.rules(code);
    const int count = rules ? std::clamp(rules->cars, 1, kMostPlaces) : kPlacesWithoutRules;
    place_counts_[code] = count;
    return count;
}

void RacesPage::place_row(std::string label, const std::string& code) {
    const int offered = place_count(code);
    game::GameState& state = save_.state();
    const auto recorded = state.race_best.find(code);
    const int best = recorded == state.race_best.end() ? game::kNoPlace : recorded->second;
    PlaceChoice choice = place_choice(offered, best);
    rows_.choice(std::move(label), "The best place in this race (1st: won).",
                 std::move(choice.texts), choice.index, [&state, code](int i) {
                     // Undoes the shift made by place_choice(): entry 0 clears the result, entry 3
                     // stores place 2. Choosing entry 0 clears it even when that entry shows a
                     // place.
                     game::set_race_best(state, code, i == 0 ? game::kNoPlace : i - 1);
                 });
}

void RacesPage::build_races() {
    const std::vector<std::string>& races = texts_.career_data->result_codes;
    prizes_.prize_row();
    add_whole_career_rows(races);
    std::set<std::string> listed;
    for (const auto& [league, title] : kLeagues) {
        // The heading waits for the first matching series, so a league without any leaves no empty
        // group.
        bool headed = false;
        for (const game::RaceSeries* series : texts_.series) {
            if (series->category != league) {
                continue;
            }
            if (!headed) {
                rows_.heading(title);
                headed = true;
            }
            add_series_rows(*series, listed);
        }
    }
    // Results that no series row has covered; they have no title here, so the code itself is the
    // label.
    bool headed = false;
    for (const std::string& code : races) {
        if (listed.contains(code)) {
            continue;
        }
        if (!headed) {
            rows_.heading("Other results");
            headed = true;
        }
        place_row(code, code);
    }
}

void RacesPage::add_whole_career_rows(const std::vector<std::string>& races) {
    game::GameState& state = save_.state();
    // Counts only codes in the result list, so results stored under other codes do not affect "won
    // of total".
    const auto won = std::ranges::count_if(races, [&state](const std::string& code) {
        const auto found = state.race_best.find(code);
        return found != state.race_best.end() && found->second == 0;
    });
    OpenSave& save = save_;
    rows_.action("Win every race",
                 "Every race and championship won; Receive prize cars then gives their prize "
                 "cars.",
                 std::to_string(won) + " of " + std::to_string(races.size()) + " won", [&save] {
                     game::win_every_race(*save.mode);
                     save.changed();
                 });
    rows_.action("Clear every result", "Every race back to not raced.", {}, [&save] {
        game::clear_race_results(save.state());
        save.changed();
    });
}

void RacesPage::add_series_rows(const game::RaceSeries& series, std::set<std::string>& listed) {
    game::GameState& state = save_.state();
    // The title found for the series' page is preferred to the name in the catalogue.
    const auto own = texts_.titles.find(series.page);
    const std::string name = own != texts_.titles.end() ? own->second : series.name;
    for (std::size_t j = 0; j < series.events.size(); ++j) {
        place_row(event_label(name, series, j), series.events[j]);
        listed.insert(series.events[j]);
    }
    if (series.champ.empty()) {
        return;
    }
    const std::string champ = game::championship_code(series);
    // Marked as listed like the events, or the championship would show again under "Other
    // results".
    listed.insert(champ);
    const auto found = state.race_best.find(champ);
    // Only place 0 counts as won. Choosing "Not won" stores kNoPlace, so any other recorded place
    // is lost.
    rows_.either(name + " - Championship",
                 "The championship's title (won on points), which completes the series.", "Not won",
                 "Won", found != state.race_best.end() && found->second == 0,
                 [&state, champ](bool title_won) {
                     game::set_race_best(state, champ, title_won ? 0 : game::kNoPlace);
                 });
}

}  // namespace trov::save_editor
