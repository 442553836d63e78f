#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/career/awards/career_prizes.h"
#include "game/career/events/career_types.h"
#include "game/state/game_state.h"

// Booking a race result: prize money, counters, best places, trophy bits, championship points and
// the championship's end with its bonus, trophy model and title prize.

namespace trov::game {

/// The prize money of finishing `place` (0 first) in an event: what the race's booking pays and
/// its prize page counts up. Nothing past the sixth place.
std::int64_t race_prize(const EventRules& rules, std::int32_t place);
Award record_race(const ZvData& data, GameState& state, const PrizeDesk& desk,
                  const std::string& code, std::int32_t place);
bool start_championship(const ZvData& data, GameState& state, const std::string& code);
Award record_round(const ZvData& data, GameState& state, const PrizeDesk& desk, std::int32_t place,
                   std::vector<std::int32_t> order);
/// The championship points by place of a mod event that sets its own; empty where the usual
/// 10, 6, 4, 3, 2, 1 hold.
std::vector<int> points_table(const ZvData& data, const std::string& code);
/// The trophy bits of a paid finish in an event of grade 5 to 8.
void note_race_prize(GameState& state, const EventRules& rules, std::int32_t place,
                     std::int64_t money);
/// Draws and books a championship's trophy model.
std::int32_t pick_trophy(const ZvData& data, GameState& state);

class Prizes;

/// The race results of one career: booking a race or a championship round, starting a
/// championship, and what the leagues and series hold. Hands the prizes that results earn to the
/// career's `Prizes`. Bound for life to its career's data, state and prizes. Main thread only.
class Results {
public:
    Results(const std::shared_ptr<const ZvData>& data, GameState& state, Prizes& prizes);

    Award record_race(const std::string& code, std::int32_t place);
    bool start_championship(const std::string& code);
    /// Books a round of the running championship with the finishing order of its cars.
    Award record_round(std::int32_t place, std::vector<std::int32_t> order);
    std::vector<int> points_table(const std::string& code) const;
    void note_race_prize(const EventRules& rules, std::int32_t place, std::int64_t money);
    std::int32_t pick_trophy();
    bool league_complete(const std::string& league) const;
    /// The races of a series and how many of them were won.
    std::pair<int, int> series_results(const std::string& key) const;

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
    Prizes& prizes_;
};

}  // namespace trov::game
