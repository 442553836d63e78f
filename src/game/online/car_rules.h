#pragma once

#include <cstdint>
#include <string>

namespace trov::game {

struct CarFacts;
struct OnlineCar;

/// Which cars the host of an online session lets race.
struct CarRules {
    bool mods = true;
    bool stock_only = false;      ///< tuned garage cars are refused
    std::int32_t max_ps = 0;      ///< below 1: no limit
    std::int32_t car_class = 0;   ///< 0 any, 1 to 5 as the arcade classes
    std::int32_t category = 0;    ///< 0 any, 1 production cars, 2 race and rally cars
    std::int32_t drive = 0;       ///< 0 any, 1 FF, 2 FR, 3 4WD, 4 MR, 5 RR
    std::int32_t aspiration = 0;  ///< 0 any, 1 NA, 2 turbo
    bool stock_settings = false;
    std::uint16_t tires = 0x0FFF;  ///< bit t allows tyre type t
    bool dirt = false;             ///< the race runs on a dirt course

    bool operator==(const CarRules&) const = default;
};

/// "any", "FF" ... "RR"; "?" outside the table.
const char* drive_rule_name(int value);
const char* category_rule_name(int value);
const char* aspiration_rule_name(int value);

/// The rules in a few words, "any car" when they allow every car.
std::string car_rules_summary(const CarRules& rules);

/// Whether the car may race under the rules; when not, why in `*error`.
bool car_meets_rules(const OnlineCar& car, const CarFacts& facts, const CarRules& rules,
                     std::string* error);

}  // namespace trov::game
