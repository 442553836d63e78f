#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/zv_data.h"

// The plain records that the career rules hand back: an event's rules, an entry check, what a
// result earned, a prize roll and an arcade result.

namespace trov::game {

/// The career rules of one disc event.
struct EventRules {
    std::string code;
    std::string course;
    std::int32_t license = 0;  ///< 0 none, 1..6 for licence 0..5
    std::int32_t cars = 0;     ///< in the race, the player included
    std::int32_t laps = 0;
    std::array<std::uint32_t, 6> prize_money{};  ///< places 1..6, in credits
    std::uint32_t champion_bonus = 0;
    std::int32_t byte485 = 0;          ///< carried for callers; no rule reads it
    std::int32_t tuning_rule = 0;      ///< 1 race cars, 2 tuned cars, 3 stock production cars only
    std::int32_t aspiration_rule = 0;  ///< 1 naturally aspirated, 2 or more turbocharged only
    std::int32_t drivetrain_rule = 0;  ///< 1 FF, 2 FR, 3 4WD, 4 MR, 5 RR
    bool dirt = false;
    std::int32_t grade = 0;  ///< 5..8 earn trophies with their prize money
    std::string car_list;    ///< a regulation's name; empty for none
    std::uint32_t gold_ms = 0;
    std::uint32_t silver_ms = 0;
    std::uint32_t bronze_ms = 0;
    std::int32_t byte410 = 0;  ///< carried for callers; no rule reads it
    std::vector<std::string> pool;
};

/// Which entry rules a car breaks.
struct EntryCheck {
    bool dirt_tires = false;
    bool license = false;
    bool drivetrain = false;
    bool car_list = false;
    bool aspiration = false;
    bool tuning = false;

    bool operator==(const EntryCheck&) const = default;
};

/// What one recorded result earned, for the menus to present.
struct Award {
    std::int64_t money = 0;  ///< prize money and a championship bonus
    std::int64_t bonus = 0;
    std::int32_t place = -1;
    std::int32_t medal = -1;
    bool license_obtained = false;
    bool all_gold = false;
    bool champion = false;
    bool season_over = false;    ///< the championship's last round was recorded
    std::int32_t standing = -1;  ///< then the player's place on points, from 0
    std::int32_t trophy = -1;
    bool prizes_given = false;
    std::vector<std::int32_t> prize_cars;  ///< garage indices, valid after the whole award
    std::vector<std::string> notices;
};

/// One prize car handed out, as the roulette shows it.
struct PrizeRoll {
    std::string name;
    std::vector<PrizeCar> cars;  ///< the candidates as offered
    std::vector<std::int32_t> paints;
    std::int32_t pick = 0;
};

/// What an arcade single race changed.
struct ArcadeOutcome {
    bool recorded = false;
    bool improved = false;
    std::int32_t levels_opened = 0;
    std::vector<std::int32_t> car_levels_opened;  ///< car levels 1..12 in the order they opened
};

}  // namespace trov::game
