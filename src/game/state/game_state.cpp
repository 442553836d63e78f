/*
 * Answers place queries from `race_best` by a lookup that never adds an entry.
 */
#include "game/state/game_state.h"

namespace trov::game {

std::int32_t GameState::best_position(const std::string& code) const {
    const auto found = race_best.find(code);
    return found != race_best.end() ? found->second : kNoPlace;
}

}  // namespace trov::game
