#pragma once

#include <algorithm>
#include <bit>

namespace trov::game {

/// How the player has changed the rules of career and arcade races in expert mode.
struct ExpertRules {
    int race_length = 1;  ///< Multiplies the laps: 1, 2, 4 or 8.
    int tire_wear = 0;    ///< 1 to 4; 0 keeps each event's own.
    int opponents = 0;    ///< Up to 31; 0 keeps each event's own.
    bool catch_up = true;

    /// The rules brought into range.
    ExpertRules valid() const {
        const unsigned length = std::clamp(race_length, 1, 8);
        return {static_cast<int>(std::bit_floor(length)), std::clamp(tire_wear, 0, 4),
                std::clamp(opponents, 0, 31), catch_up};
    }

    bool operator==(const ExpertRules&) const = default;
};

}  // namespace trov::game
