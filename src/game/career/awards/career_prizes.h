#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/career/events/career_types.h"
#include "game/state/game_state.h"

// Prize sets: the condition each one's name stands for, and handing out one car of a set, drawn
// by weight in a paint of its own.

namespace trov::game {

/// Where the prizes that one call hands out are noted.
struct PrizeDesk {
    bool enabled = true;
    std::int32_t* skipped = nullptr;
    std::vector<PrizeRoll>* rolls = nullptr;
};

/// The sets that the test accepts are given, each once per call; the garage indices of the cars.
std::vector<std::int32_t> give_prizes(const ZvData& data, GameState& state, const PrizeDesk& desk,
                                      const std::function<bool(const PrizeSet&)>& accept);
/// The sets that a result code earns now.
std::vector<std::int32_t> award_prizes(const ZvData& data, GameState& state, const PrizeDesk& desk,
                                       const std::string& code);
bool prize_earned(const ZvData& data, const GameState& state, const PrizeSet& set);
std::vector<const PrizeSet*> earned_prizes(const ZvData& data, const GameState& state);
std::int32_t prize_paint(const ZvData& data, std::uint32_t& rng, const PrizeCar& car);
std::int32_t pick_prize(std::uint32_t& rng, const PrizeSet& set);
/// Mixes fresh entropy into the career's generator.
void stir_career_random(GameState& state);

/// The prize cars of one career: which of the disc's prize sets are earned and handing them out.
/// It keeps what the last hand-out did, for the roulette and the menus. Bound for life to its
/// career's data and state. Main thread only.
class Prizes {
public:
    Prizes(const std::shared_ptr<const ZvData>& data, GameState& state);

    /// Earned prize sets skipped because the garage was full; only the menus clear it.
    std::int32_t prizes_skipped = 0;
    /// While false no prize is handed out.
    bool prizes_enabled = true;
    /// The rolls of the last `give_prizes`, for the roulette.
    std::vector<PrizeRoll> prize_rolls;

    /// Where the results, licences and arcade note the prizes they hand out.
    PrizeDesk desk();

    std::vector<std::int32_t> award_prizes(const std::string& code);
    std::vector<std::int32_t> give_prizes(const std::function<bool(const PrizeSet&)>& accept);
    std::vector<const PrizeSet*> earned_prizes() const;
    /// Hands out every set that the career has earned, as a save editor's change may have.
    std::vector<std::int32_t> award_earned_prizes();
    bool prize_earned(const PrizeSet& set) const;
    std::int32_t pick_prize(const PrizeSet& set);
    std::int32_t prize_paint(const PrizeCar& car);

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
};

}  // namespace trov::game
