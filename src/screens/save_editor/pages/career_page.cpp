/*
 * Builds the Career page as three groups of rows: money, progress and endings. Each editable row
 * is given the state's present value, its text and a callback that writes a new value back, so the
 * page keeps no copy of its own. The callbacks hold a reference to the open save's state and run
 * after the building method has returned, so they need that state object to stay in place. Most
 * write their field directly, while the race and win counts go through game functions because one
 * limits the other.
 */
#include "screens/save_editor/pages/career_page.h"

#include "game/saves/progress_edits.h"
#include "game/state/career_texts.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {
namespace {

// Upper limit for both the credits and the prize money rows; the day, race, win and trophy rows
// use kCountMax instead.
constexpr std::int64_t kMoneyMax = 999999999;
constexpr std::int64_t kMoneyStep = 10000;
constexpr std::int64_t kCountMax = game::kMaxRaceCount;

// Narrows without a range check, so a negative value would wrap to a huge count. The rows that use
// it ask for a minimum of 0 or 1 and a maximum of kCountMax.
std::uint32_t count_of(std::int64_t value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string credits(std::int64_t amount) {
    return game::format_credits(amount) + " Cr.";
}

void CareerPage::build_career() {
    money();
    progress();
    endings();
}

void CareerPage::money() {
    game::GameState& state = save_.state();
    rows_.heading("Money");
    rows_.number("Credits",
                 "The money you have to spend. {Left/Right}: 10,000 Cr. at a time; {Cross}: type "
                 "a number.",
                 state.credits, 0, kMoneyMax, kMoneyStep, credits(state.credits),
                 [&state](std::int64_t value) { state.credits = value; });
}

// Races and wins must keep wins at or below races, so their callbacks call set_races and set_wins;
// assigning either field directly would bypass that rule. Day and trophies depend on no other row
// here and are assigned directly.
void CareerPage::progress() {
    game::GameState& state = save_.state();
    rows_.heading("Progress");
    // The minimum is 1, not 0 as for the other counters.
    rows_.number("Day", "VI Vedu's day count: a day passes for every race or test you enter.",
                 state.day, 1, kCountMax, 1, game::format_credits(state.day),
                 [&state](std::int64_t value) { state.day = count_of(value); });
    rows_.number("Races entered",
                 "Every race entered, championship rounds included. Never fewer than the races "
                 "won.",
                 state.races, 0, kCountMax, 1, game::format_credits(state.races),
                 [&state](std::int64_t value) { game::set_races(state, count_of(value)); });
    rows_.number("Races won", "More wins than races entered raises the races entered too.",
                 state.wins, 0, kCountMax, 1, game::format_credits(state.wins),
                 [&state](std::int64_t value) { game::set_wins(state, count_of(value)); });
    // Separate from the credits: changing this total gives no money to spend, and changing the
    // credits leaves it alone.
    rows_.number("Prize money won",
                 "All the prize money won so far, as VI Vedu's Status page shows it. Not money to "
                 "spend.",
                 state.prize_money, 0, kMoneyMax, kMoneyStep, credits(state.prize_money),
                 [&state](std::int64_t value) { state.prize_money = value; });
    rows_.number("Trophies",
                 "Trophies won, as the Status page counts them: every top-three race finish, "
                 "championship and arcade race won.",
                 state.trophies, 0, kCountMax, 1, game::format_credits(state.trophies),
                 [&state](std::int64_t value) { state.trophies = count_of(value); });
    // Has no callback, as the text is worked out from the save's records.
    rows_.info("Completion", save_.mode->records.completion_text(),
               "How much of the game is done: races won, license tests, arcade results. It "
               "follows the other pages.");
}

void CareerPage::endings() {
    game::GameState& state = save_.state();
    rows_.heading("Endings");
    rows_.either("Short ending seen",
                 "No: the short ending plays again after a win once the Beginner League is "
                 "complete.",
                 "No", "Yes", state.short_ending_seen,
                 [&state](bool seen) { state.short_ending_seen = seen; });
    rows_.either("Long ending seen",
                 "No: the long ending plays again after a win once the Amateur or Professional "
                 "League is complete.",
                 "No", "Yes", state.long_ending_seen,
                 [&state](bool seen) { state.long_ending_seen = seen; });
}

}  // namespace trov::save_editor
