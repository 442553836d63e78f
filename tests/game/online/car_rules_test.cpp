/*
 * Tests the check that decides whether a car may enter a room and the text that explains the
 * answer. Each case starts from the same plain road car, changes a few facts and compares the
 * complete refusal message, so both the decision and the wording are fixed. Rules left at their
 * defaults refuse little, but the course type still shuts out some listed classes.
 */
#include "game/online/car_rules.h"

#include <gtest/gtest.h>

#include "game/online/car/online_car.h"
#include "game/online/car_facts.h"

namespace trov::game {
namespace {

CarFacts road_car() {
    CarFacts facts;
    facts.known = true;
    facts.rated = true;
    facts.power = 250;
    facts.drive = 2;
    facts.front_tire = 0;
    facts.kg_per_ps = 5.9f;
    facts.weight_class = 2;
    return facts;
}

// Folds the result into one string: empty means the car was accepted, otherwise it is the reason.
// The car itself matters only to cases that concern mod cars, so it defaults to an empty one.
std::string refusal(const CarFacts& facts, const CarRules& rules, OnlineCar car = {}) {
    std::string error;
    if (car_meets_rules(car, facts, rules, &error)) {
        return "";
    }
    return error;
}

TEST(OnlineCars, RulesSummariseInAFewWords) {
    struct Case {
        CarRules rules;
        const char* text;
    };
    CarRules all;
    all.car_class = 3;
    all.category = 1;
    all.drive = 3;
    all.aspiration = 2;
    all.stock_only = true;
    all.stock_settings = true;
    // The tyre rule is a bit mask with one bit per type. 0x3 allows types 0 and 1 and is
    // summarised as a count, while 0x8 allows just type 3 and is summarised by name.
    all.tires = 0x3;
    all.max_ps = 300;
    all.mods = false;
    const Case cases[] = {
        {CarRules{}, "any car"},
        {CarRules{.mods = false}, "no mod cars"},
        {CarRules{.tires = 0}, "no tires allowed"},
        {CarRules{.tires = 0x8}, "Racing Slick tires only"},
        {all,
         "Class A, production, 4WD, turbo, stock, stock settings, 2 tire types, at most 300 "
         "PS, no mod cars"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(car_rules_summary(c.rules), c.text);
    }
    EXPECT_STREQ(drive_rule_name(6), "?");
    EXPECT_STREQ(category_rule_name(2), "race and rally cars");
}

TEST(OnlineCars, TheFirstRuleACarBreaksIsNamed) {
    CarFacts turbo = road_car();
    turbo.turbo = true;
    CarFacts tuned = road_car();
    // Both flags are set on one car, so the two stock rules can each be tried against it and must
    // give their own message.
    tuned.tuned = true;
    tuned.changed_settings = true;
    // The road car's weight class is 2, so a message naming Class A shows that the class list took
    // precedence.
    CarFacts listed_a = road_car();
    listed_a.arcade_class = 3;
    CarFacts rally = road_car();
    rally.arcade_class = 5;
    CarFacts unrated = road_car();
    unrated.rated = false;
    CarFacts bad = road_car();
    bad.problem = "too much camber";
    CarFacts hot = road_car();
    // Power is judged as a whole number: 300.6 counts as 301 and breaks a limit of 300, while
    // 300.4 counts as 300 and passes.
    hot.power = 300.6f;
    CarFacts fine_power = road_car();
    fine_power.power = 300.4f;

    struct Case {
        CarFacts facts;
        CarRules rules;
        std::string error;
    };
    // The road car is class 2 by weight, yet a Class B rule refuses it on dirt, where it counts as
    // a rally car. Mask 0x2 leaves out its tyre type 0, but that rule is not applied on dirt.
    const Case cases[] = {
        {road_car(), {}, ""},
        {bad, {}, "not a legal setup: too much camber"},
        {road_car(), {.car_class = 3}, "only Class A cars (this is a Class B car: 5.9 kg/PS)"},
        {unrated, {.car_class = 3}, "only Class A cars (its class is unknown here)"},
        {listed_a, {.car_class = 4}, "only Class S cars (this is one of the Class A cars)"},
        {road_car(),
         {.car_class = 2, .dirt = true},
         "only Class B cars (on dirt every car without a class list is a rally car)"},
        {rally, {}, "rally cars are not available on road courses"},
        {listed_a, {.dirt = true}, "Class A cars are not available on dirt courses"},
        {road_car(), {.category = 2}, "race and rally cars only"},
        {road_car(), {.drive = 1}, "FF cars only (this is FR)"},
        {turbo, {.aspiration = 1}, "NA cars only"},
        {tuned, {.stock_only = true}, "tuned garage cars are not allowed (stock cars only)"},
        {tuned, {.stock_settings = true}, "changed settings are not allowed (stock settings only)"},
        {road_car(), {.tires = 0x2}, "Stock tires are not allowed"},
        {road_car(), {.tires = 0x2, .dirt = true}, ""},
        {hot, {.max_ps = 300}, "301 PS is over the 300 PS limit"},
        {fine_power, {.max_ps = 300}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.facts, c.rules), c.error);
    }
}

TEST(OnlineCars, ModCarsAreRefusedEvenWhenUnknownHere) {
    // The package hash is what marks this garage car as a mod. Its facts are unknown, so the mod
    // rule must be applied before unknown cars are let through.
    OnlineCar garage_mod;
    garage_mod.kind = OnlineCar::kGarage;
    garage_mod.package_hash = std::string(64, 'a');
    EXPECT_EQ(refusal(CarFacts{}, {.mods = false}, garage_mod), "mod cars are not allowed");
    EXPECT_EQ(refusal(CarFacts{}, {.car_class = 1}), "")
        << "unknown cars are left to the disc check";
}

}  // namespace
}  // namespace trov::game
