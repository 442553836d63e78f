/*
 * Checks how a car gets its class from 1 to 5 and how that class is named. Weight per horsepower
 * gives classes 1 to 4, a class list entry overrides that, and a dirt course turns a rated car
 * without a list entry into a rally car. Tables of cases pin down the bounds, the tags and the
 * text shown in a car list.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/tables/class_by_weight.h"
#include "game/online/car_facts.h"
#include "game/online/classes/car_classes.h"

namespace trov::game {
namespace {

TEST(CarClasses, ClassByWeightBoundsBelongToTheSlowerClass) {
    // A bound counts for the slower class: 2.99 is still class 4, but exactly 3.0 is class 3 and
    // exactly 5.0 is class 2.
    const struct {
        float kg_per_ps;
        int car_class;
    } cases[] = {
        {1.0f, 4}, {2.99f, 4}, {3.0f, 3}, {4.99f, 3}, {5.0f, 2}, {5.9f, 2}, {6.3f, 1}, {12.0f, 1},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(data::class_by_weight(each.kg_per_ps), each.car_class) << each.kg_per_ps;
    }
}

TEST(CarClasses, TagsAndNamesRoundTripAndOthersAreEmpty) {
    for (int car_class = 1; car_class <= kRallyClass; ++car_class) {
        EXPECT_EQ(arcade_class_index(arcade_class_tag(car_class)), car_class);
    }
    EXPECT_STREQ(arcade_class_tag(5), "CLASS_DIRT");
    EXPECT_STREQ(arcade_class_name(3), "Class A");
    EXPECT_STREQ(arcade_class_name(5), "Rally cars");
    for (const int outside : {0, 6, -1}) {
        EXPECT_STREQ(arcade_class_tag(outside), "");
        EXPECT_STREQ(arcade_class_name(outside), "");
    }
    // Tags must match exactly. Lower case or a trailing space gives 0, which stands for no class.
    EXPECT_EQ(arcade_class_index("class_c"), 0);
    EXPECT_EQ(arcade_class_index("CLASS_C "), 0);
    EXPECT_EQ(arcade_class_index(""), 0);
}

// The weight class is derived from the ratio, so rated(5.9f) gets class 2 and the two values agree
// unless a test overrides one.
CarFacts rated(float kg_per_ps) {
    CarFacts facts;
    facts.known = true;
    facts.rated = true;
    facts.kg_per_ps = kg_per_ps;
    facts.weight_class = data::class_by_weight(kg_per_ps);
    return facts;
}

TEST(CarClasses, ClassAndTextOfACarListEntry) {
    // By weight, 2.0 kg/PS would be class 4, so a result of 2 can come only from the class list.
    CarFacts listed = rated(2.0f);
    listed.arcade_class = 2;
    CarFacts unweighed = rated(5.9f);
    unweighed.weight_class = 0;
    const struct {
        const char* what;
        CarFacts facts;
        bool dirt;
        int car_class;
        std::string text;
    } cases[] = {
        {"by weight", rated(5.9f), false, 2, "Class B, 5.9 kg/PS"},
        {"on dirt", rated(5.9f), true, 5, "Rally cars, dirt course"},
        {"class list wins", listed, false, 2, "Class B, class list"},
        {"class list on dirt", listed, true, 2, "Class B, class list"},
        {"not rated", CarFacts{}, false, 0, ""},
        {"not rated on dirt", CarFacts{}, true, 0, ""},
        {"no weight class", unweighed, false, 0, ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(car_class(each.facts, each.dirt), each.car_class) << each.what;
        EXPECT_EQ(car_class_text(each.facts, each.dirt), each.text) << each.what;
    }
}

}  // namespace
}  // namespace trov::game
