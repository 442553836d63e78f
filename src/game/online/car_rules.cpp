/*
 * Holds a car's facts against the host's rules, and words both the rules and the refusals for the
 * players. The checks run in a fixed order and stop at the first that fails, so a car that breaks
 * several rules gets one reason. They work from the facts and the car alone, without the database,
 * and take the class from car_class, so it is chosen the same way as the one a car list shows.
 */
#include "game/online/car_rules.h"

#include <bit>
#include <cmath>
#include <vector>

#include "core/text/strings.h"
#include "game/online/car/online_car.h"
#include "game/online/car/online_car_tires.h"
#include "game/online/car_facts.h"
#include "game/online/classes/car_classes.h"

namespace trov::game {
namespace {

// Bits 0 to 11, one for each tyre type. Higher bits of a mask have no meaning and are cut off
// before counting.
constexpr std::uint16_t kAllTires = 0x0FFF;
constexpr int kTireTypes = 12;
constexpr int kAspirationTurbo = 2;

// The length comes from the array itself, so the bounds check follows when a name is added to a
// table.
template <std::size_t N>
const char* name_in(const char* const (&names)[N], int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[value] : "?";
}

std::string tires_piece(std::uint16_t tires) {
    const int allowed = std::popcount(static_cast<unsigned>(tires & kAllTires));
    if (allowed == 0) {
        return "no tires allowed";
    }
    // With a single bit set, the number of zeros below it is the tyre type: 0x0400 has ten, which
    // gives "Arcade Racing tires only".
    if (allowed == 1) {
        return std::string(
                   tire_type_name(std::countr_zero(static_cast<unsigned>(tires & kAllTires)))) +
               " only";
    }
    return std::to_string(allowed) + " tire types";
}

std::string class_cars(int car_class) {
    if (car_class == kRallyClass) {
        return "rally cars";
    }
    return std::string(arcade_class_name(car_class)) + " cars";
}

// A garage car is a mod car as soon as it names a package. For the other kinds a package hash
// alone does not decide it.
bool counts_as_mod(const OnlineCar& car, const CarFacts& facts) {
    return facts.mod || car.kind == OnlineCar::kMod ||
           (car.kind == OnlineCar::kGarage && !car.package_hash.empty());
}

// Always returns false, so that a check can refuse the car and give its reason in one return
// statement. `error` may be null.
bool fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
    return false;
}

// Tells the player how the car came by its class. The cases follow the order of car_class, so the
// note names the ground that really decided: a listed car on dirt is explained by its list, not by
// the course.
std::string class_note(const CarFacts& facts, int own, bool dirt) {
    if (own == 0) {
        return " (its class is unknown here)";
    }
    if (facts.arcade_class != 0) {
        return " (this is one of the " + class_cars(own) + ")";
    }
    if (dirt) {
        return " (on dirt every car without a class list is a rally car)";
    }
    return strprintf(" (this is a %s car: %.1f kg/PS)", arcade_class_name(own),
                     static_cast<double>(facts.kg_per_ps));
}

// An unknown type, below 0, passes, since a car is not refused for tyres that cannot be told.
// Types past the table are refused before the shift.
bool tire_allowed(int type, std::uint16_t mask) {
    return type < 0 || (type < kTireTypes && (mask & (1u << type)) != 0);
}

}  // namespace

const char* drive_rule_name(int value) {
    static constexpr const char* kNames[] = {"any", "FF", "FR", "4WD", "MR", "RR"};
    return name_in(kNames, value);
}

const char* category_rule_name(int value) {
    static constexpr const char* kNames[] = {"any", "production cars", "race and rally cars"};
    return name_in(kNames, value);
}

const char* aspiration_rule_name(int value) {
    static constexpr const char* kNames[] = {"any", "NA", "turbo"};
    return name_in(kNames, value);
}

std::string car_rules_summary(const CarRules& rules) {
    std::vector<std::string> pieces;
    if (rules.car_class != 0) {
        pieces.emplace_back(arcade_class_name(rules.car_class));
    }
    if (rules.category != 0) {
        pieces.emplace_back(rules.category == 1 ? "production" : "race and rally");
    }
    if (rules.drive != 0) {
        pieces.emplace_back(drive_rule_name(rules.drive));
    }
    if (rules.aspiration != 0) {
        pieces.emplace_back(aspiration_rule_name(rules.aspiration));
    }
    if (rules.stock_only) {
        pieces.emplace_back("stock");
    }
    if (rules.stock_settings) {
        pieces.emplace_back("stock settings");
    }
    // Tyres are mentioned only when at least one type is barred, so the default mask adds nothing
    // to the summary.
    if ((rules.tires & kAllTires) != kAllTires) {
        pieces.push_back(tires_piece(rules.tires));
    }
    if (rules.max_ps != 0) {
        pieces.push_back("at most " + std::to_string(rules.max_ps) + " PS");
    }
    if (!rules.mods) {
        pieces.emplace_back("no mod cars");
    }
    return pieces.empty() ? "any car" : join(pieces, ", ");
}

bool car_meets_rules(const OnlineCar& car, const CarFacts& facts, const CarRules& rules,
                     std::string* error) {
    // This comes before the test for a known car, so a mod car is refused even when its base car
    // is not here.
    if (!rules.mods && counts_as_mod(car, facts)) {
        return fail(error, "mod cars are not allowed");
    }
    // Without the base car the remaining facts mean nothing, so no further rule is held against
    // the car.
    if (!facts.known) {
        return true;
    }
    if (!facts.problem.empty()) {
        return fail(error, "not a legal setup: " + facts.problem);
    }
    const int own = car_class(facts, rules.dirt);
    // A car of unknown class has 0 here and so fails any class rule.
    if (rules.car_class != 0 && own != rules.car_class) {
        return fail(error,
                    "only " + class_cars(rules.car_class) + class_note(facts, own, rules.dirt));
    }
    // These two checks look at the arcade class alone and apply even when the host set no class
    // rule. A car outside the lists may race on both surfaces, although car_class calls it a rally
    // car on dirt.
    if (facts.arcade_class == kRallyClass && !rules.dirt) {
        return fail(error, "rally cars are not available on road courses");
    }
    if (facts.arcade_class >= 1 && facts.arcade_class <= 4 && rules.dirt) {
        return fail(error, class_cars(facts.arcade_class) + " are not available on dirt courses");
    }
    if (rules.category == 1 && facts.category != 0) {
        return fail(error, "production cars only");
    }
    if (rules.category == 2 && facts.category == 0) {
        return fail(error, "race and rally cars only");
    }
    if (rules.drive != 0 && facts.drive != rules.drive) {
        return fail(error, std::string(drive_rule_name(rules.drive)) + " cars only (this is " +
                               drive_rule_name(facts.drive) + ")");
    }
    // The right side is true only for the turbo rule, so rule 1 refuses turbo cars and rule 2
    // refuses cars without one.
    if (rules.aspiration != 0 && facts.turbo != (rules.aspiration == kAspirationTurbo)) {
        return fail(error, std::string(aspiration_rule_name(rules.aspiration)) + " cars only");
    }
    if (rules.stock_only && facts.tuned) {
        return fail(error, "tuned garage cars are not allowed (stock cars only)");
    }
    if (rules.stock_settings && facts.changed_settings) {
        return fail(error, "changed settings are not allowed (stock settings only)");
    }
    // The tyre rule holds on road courses only; on dirt the mask is not looked at.
    if (!rules.dirt) {
        for (const int type : {facts.front_tire, facts.rear_tire}) {
            if (!tire_allowed(type, rules.tires)) {
                return fail(error, std::string(tire_type_name(type)) + " are not allowed");
            }
        }
    }
    // The half PS matches the rounding of the number shown. With a limit of 300, a car of 300.4 PS
    // passes and one of 300.6 is refused as 301 PS; without it the first would read "300 PS is
    // over the 300 PS limit". An unrated car has no power to compare.
    if (rules.max_ps >= 1 && facts.rated && facts.power > rules.max_ps + 0.5f) {
        const int shown = static_cast<int>(facts.power + 0.5f);
        return fail(error, std::to_string(shown) + " PS is over the " +
                               std::to_string(rules.max_ps) + " PS limit");
    }
    return true;
}

}  // namespace trov::game
