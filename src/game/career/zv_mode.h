#pragma once

#include <memory>

#include "game/career/awards/career_arcade.h"
#include "game/career/awards/career_licenses.h"
#include "game/career/awards/career_prizes.h"
#include "game/career/awards/career_results.h"
#include "game/career/cars/career_garage.h"
#include "game/career/cars/career_parts.h"
#include "game/career/cars/dealer.h"
#include "game/career/cars/engine_wear.h"
#include "game/career/events/career_codes.h"
#include "game/career/events/career_entry.h"
#include "game/career/events/career_types.h"
#include "game/career/progress/career_records.h"
#include "game/data/zv_data.h"
#include "game/options/expert_rules.h"
#include "game/state/game_state.h"

namespace trov::game {

/// The career's rules over one career state and the disc's shared career data, whose car database
/// is the source of every price, flag and part. It owns the state and one component for each
/// concept of the rules: the dealer (what the database says of cars), the garage, the workshop
/// (parts, wheels and upkeep of the ridden car), event entry, results, prizes, licences, records
/// and the arcade. Each component is bound for life to this object's `data` pointer and `state`,
/// so a `ZvMode` is neither copied nor moved; assigning `state` loads a career, and assigning
/// `data` hands the rules other career data. Queries answer a `Check` and change nothing; actions
/// check every condition first and change nothing when one fails. Main thread only; no lock.
class ZvMode {
public:
    using Owned = game::Owned;
    using ArcadeOutcome = game::ArcadeOutcome;

    /// A new career with a freshly seeded generator.
    explicit ZvMode(std::shared_ptr<const ZvData> data);
    ZvMode(const ZvMode&) = delete;
    ZvMode& operator=(const ZvMode&) = delete;

    std::shared_ptr<const ZvData> data;
    GameState state;

    Dealer dealer;
    Prizes prizes;
    Garage garage;
    Workshop workshop;
    EventEntry entry;
    Results results;
    Licenses licenses;
    Records records;
    Arcade arcade;

    /// Starts the career again from the disc's initial credits, keeping the generator.
    void new_game();
    /// Mixes fresh entropy into the career's generator.
    void stir_random();

    /// Whether an ending movie opens: a league completed, or the arcade won at any difficulty.
    bool arcade_ending_open() const;
    /// Whether the long ending opens: the amateur or pro league, or the arcade above easy.
    bool arcade_long_ending_open() const;
};

/// The expert rules that reach a race: the neutral ones while expert mode is off.
ExpertRules active_expert_rules(const GameState& state);

}  // namespace trov::game
