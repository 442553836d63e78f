// The Vexlin edition's cars and races, on the sample disc's database with arcade classes of our
// own.

#include "game/vexlin/vexlin_cars.h"

#include <gtest/gtest.h>

#include "data/tables/table_id.h"
#include "game/vexlin/vexlin_races.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

/// The id of the front tyres that a part list fits.
std::uint64_t front_tire(const data::PartIds& parts) {
    return data::part_id(parts, data::TableId::front_tire);
}

/// The sample's career data, whose class B lists the coupe's and the roadster's variants.
std::shared_ptr<const ZvData> classes_data(text::Language language = text::Language::US) {
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    data->language = language;
    // The three entries differ in what they exercise: the coupe has an event of its own, the lark
    // has none and needs the fallback name, and the third is a dirt entry by its zvcmd_ prefix.
    data->arcade_cars["CLASS_B"] = {{"arden_coupe_99_ai", "ANST0001", 0, 0, true},
                                    {"arden_lark_00_ai", "", 0, 0, true},
                                    {"zvcmd_halvik_fjell_00_ai", "", 0, 0, true}};
    data->arcade_cars["CLASS_A_UK"] = {};
    return data;
}

TEST(VexlinCars, ClassesPicturesAndEntries) {
    const std::shared_ptr<const ZvData> us = classes_data();
    const std::shared_ptr<const ZvData> british = classes_data(text::Language::BR);
    EXPECT_EQ(vexlin_category_class(*us, 2), "CLASS_A");
    // The same category 2 names another class once the language is BR, while category 1 is CLASS_B
    // there too.
    EXPECT_EQ(vexlin_category_class(*british, 2), "CLASS_A_UK");
    EXPECT_EQ(vexlin_category_class(*british, 1), "CLASS_B");
    // A category out of range gives an empty name.
    EXPECT_EQ(vexlin_category_class(*us, 5), "");
    EXPECT_EQ(vexlin_base_class("CLASS_A_UK"), "CLASS_A");
    // The picture's name is what follows the edition's prefix, and a name without a prefix is used
    // whole.
    EXPECT_EQ(vexlin_car_image("zvc05_roadster"), "roadster");
    EXPECT_EQ(vexlin_car_image("zvcmd_rally"), "rally");
    EXPECT_EQ(vexlin_car_image("roadster"), "roadster");
    EXPECT_TRUE(vexlin_dirt_entry("zvcmd_rally"));
    // The beginning of the prefix alone is not enough to make a dirt entry.
    EXPECT_FALSE(vexlin_dirt_entry("zvcm"));
    EXPECT_EQ(vexlin_variant(*us, "arden_coupe_99_ai")->car, "arden_coupe_99");
    EXPECT_EQ(vexlin_variant(*us, "no_such"), nullptr);

    VexlinRules rules;
    VexlinRules::Key key = *VexlinRules::parse_key("C00N1");
    // Ties the key to the second car of the class, the lark, so that this car stays locked until
    // the key is among the presents.
    key.car_class = "CLASS_B";
    key.car_index = 1;
    rules.keys = {key};
    VexlinState state;
    // The last argument chooses between road and dirt entries. Of the three cars one is dirt and
    // one is locked, which leaves the coupe. The key then opens the lark and makes it two, and
    // asking for dirt gives just the third entry.
    EXPECT_EQ(vexlin_open_cars(*us, rules, state, "CLASS_B", false).size(), 1u);
    state.presents.insert("C00N1");
    EXPECT_EQ(vexlin_open_cars(*us, rules, state, "CLASS_B", false).size(), 2u);
    EXPECT_EQ(vexlin_open_cars(*us, rules, state, "CLASS_B", true).size(), 1u);
    EXPECT_EQ(vexlin_key_car(*us, key)->label, "arden_lark_00_ai");
    // Index 7 lies beyond the three cars of the class, so the key leads to no car.
    key.car_index = 7;
    EXPECT_EQ(vexlin_key_car(*us, key), nullptr);
}

TEST(VexlinCars, AnEntryBecomesOneGarageCarThatOwnsItsParts) {
    ZvMode mode(classes_data());
    // The pointer leads to the car inside the mode's garage. The test can hold on to it because
    // the garage stays at one car throughout.
    GarageCar* car = vexlin_garage_car(mode, "arden_coupe_99_ai", true);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->code, "arden_coupe_99");
    EXPECT_EQ(car->origin, "arden_coupe_99_ai");
    EXPECT_TRUE(car->owned.test(61) && car->owned.test(72));  // the racing tyres
    EXPECT_TRUE(vexlin_car_normal(mode, *car));
    // Asking for the same entry again finds the existing car through its origin and adds no second
    // one.
    EXPECT_EQ(vexlin_garage_car(mode, "arden_coupe_99_ai", true), car);
    EXPECT_EQ(mode.state.garage.size(), 1u);
    EXPECT_EQ(mode.state.ride, 0);
    // The list offers what can be chosen, not what has been bought: the lark is in it though the
    // garage holds only the coupe. The dirt entry is left out.
    EXPECT_EQ(vexlin_garage_entries(mode),
              (std::vector<std::string>{"arden_coupe_99_ai", "arden_lark_00_ai"}));

    // A tyre position out of range is refused.
    EXPECT_FALSE(vexlin_set_tire(mode, *car, false, 5));
    // The stock id is read from the database's own car, not from the garage car, so it can be
    // compared after the tyres have changed twice.
    const std::uint64_t stock = front_tire(mode.data->car("arden_coupe_99")->parts);
    ASSERT_TRUE(vexlin_set_tire(mode, *car, false, 2));
    EXPECT_NE(front_tire(car->parts), stock);
    // Position 1 is the stock tyre, so choosing it undoes position 2.
    ASSERT_TRUE(vexlin_set_tire(mode, *car, false, 1));
    EXPECT_EQ(front_tire(car->parts), stock);
    EXPECT_EQ(vexlin_tire_position(mode, *car, false), 1);
}

TEST(VexlinCars, AFullGarageTakesNoNewEntry) {
    ZvMode mode(classes_data());
    // 200 cars is the limit. A new entry then gives null and leaves the garage as it was, so
    // callers must check the result.
    mode.state.garage.resize(200);
    EXPECT_EQ(vexlin_garage_car(mode, "arden_lark_00_ai", false), nullptr);
    EXPECT_EQ(mode.state.garage.size(), 200u);
}

TEST(VexlinRaces, EventsCoursesAndTyres) {
    const std::shared_ptr<const ZvData> data = classes_data();
    EXPECT_EQ(vexlin_car_race(*data, "arden_coupe_99_ai", "", 0, false), "ANST0001");
    // An entry without an event of its own falls back on "A_" and its picture, and a
    // difficulty of 5 raises the last digit by 2 only.
    EXPECT_EQ(vexlin_car_race(*data, "arden_lark_00_ai", "", 5, false), "A_arden_lark_00_ai_0003");
    // A dirt entry uses "AD_" and its name without the prefix, even when no class lists it.
    EXPECT_EQ(vexlin_car_race(*data, "zvcmd_lark", "", 0, true), "AD_lark_0001");
    EXPECT_EQ(vexlin_car_race(*data, "", "", 0, false), "ANST0001");
    EXPECT_TRUE(vexlin_cpu_driver(*data, "arden_coupe_99_ai", "", 0, false));
    // A variant leads to the car it is based on, a plain car code stands for itself, and an
    // unknown name gives an empty string.
    EXPECT_EQ(vexlin_entry_car(*data, "arden_coupe_99_ai"), "arden_coupe_99");
    EXPECT_EQ(vexlin_entry_car(*data, "arden_wren_01"), "arden_wren_01");
    EXPECT_EQ(vexlin_entry_car(*data, "nothing"), "");
    EXPECT_EQ(vexlin_course_parts(*data, "crestpark").at(1).second, "1.802miles");
    EXPECT_EQ(vexlin_course_parts(*data, "nowhere").at(1).second, "----");

    // On the course page, time attack drops the test course and puts the others in order.
    std::vector<std::string> entries = {"harbour", "crestpark", "testcourse"};
    const VexlinState state;
    vexlin_arcade_entries(*data, state, "ar/select_course", "time_attack", entries);
    EXPECT_EQ(entries, (std::vector<std::string>{"crestpark", "harbour"}));
    // Entries of a page the edition doesn't handle must pass through untouched.
    std::vector<std::string> kept = {"x"};
    vexlin_arcade_entries(*data, state, "other", "single_race", kept);
    EXPECT_EQ(kept, std::vector<std::string>{"x"});

    ZvMode mode(data);
    GarageCar* car = vexlin_garage_car(mode, "arden_lark_00_ai", true);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(vexlin_race_parts(mode, *car, "crestpark", false), car->parts);
    // The exchange is made in the returned parts, so the car in the garage keeps the tyres its
    // owner chose.
    EXPECT_NE(front_tire(vexlin_race_parts(mode, *car, "islanddirt", false)),
              front_tire(car->parts))
        << "dirt tyres for a dirt course";
}

}  // namespace
}  // namespace trov::game
