/*
 * Wires the rule components to one data pointer and one state, and starts a career in the
 * constructor. Components that take the dealer or the prizes need those built before them, which
 * the order of the members ensures. The ending queries combine league results with arcade wins.
 */
#include "game/career/zv_mode.h"

#include "core/maths/random.h"
#include "game/options/career_options.h"

namespace trov::game {

ZvMode::ZvMode(std::shared_ptr<const ZvData> career_data)
    : data(std::move(career_data)),
      dealer(data),
      prizes(data, state),
      garage(data, state, dealer),
      workshop(data, state, dealer),
      entry(data, state),
      results(data, state, prizes),
      licenses(data, state, prizes),
      records(data, state),
      arcade(data, state, prizes) {
    new_game();
    // The seed comes after new_game because that call carries the old generator over; one draw is
    // then discarded.
    state.rng = hardware_random();
    GameRandom::next(state.rng);
}

void ZvMode::new_game() {
    const std::uint32_t rng = state.rng;
    // The state is assigned in place, so the components stay bound to the same object. The
    // generator is saved first because this wipes it.
    state = GameState();
    state.rng = rng;
    state.credits = data->initial_credits;
    state.day = 1;
}

void ZvMode::stir_random() {
    stir_career_random(state);
}

bool ZvMode::arcade_ending_open() const {
    return results.league_complete("beginner") || results.league_complete("amateur") ||
           results.league_complete("pro") || arcade.arcade_all_won_at(0) ||
           arcade.arcade_all_won_at(1) || arcade.arcade_all_won_at(2) ||
           arcade.arcade_all_won_at(3);
}

bool ZvMode::arcade_long_ending_open() const {
    return results.league_complete("amateur") || results.league_complete("pro") ||
           arcade.arcade_all_won_at(1) || arcade.arcade_all_won_at(2) ||
           arcade.arcade_all_won_at(3);
}

ExpertRules active_expert_rules(const GameState& state) {
    return expert_mode() ? state.expert.valid() : ExpertRules();
}

}  // namespace trov::game
