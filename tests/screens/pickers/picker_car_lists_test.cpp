/*
 * Checks how the car picker's list gains its arcade cars and how each listed car gets its class.
 * The arcade tests load the game data from the sample disc and append to a list, comparing it with
 * that data. The class test needs no disc: it pairs a list of cars with hand-made facts by index
 * and looks at the class number and the text that come out.
 */
#include "screens/pickers/picker_car_lists.h"

#include <gtest/gtest.h>

#include "data/tables/class_by_weight.h"
#include "game/data/zv_data.h"
#include "game/online/car_facts.h"
#include "tests/app/app_fixture.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

class PickerArcadeCars : public AppTest {
protected:
    game::ZvData zv;

    void SetUp() override {
        start({sample_disc_path()});
        // A failed assertion in SetUp keeps the test body from running, so no test works on
        // half-loaded data.
        ASSERT_TRUE(zv.load(sample_vfs().reader())) << zv.error;
    }
};

TEST_F(PickerArcadeCars, EveryClassListIsAppendedInClassOrder) {
    std::vector<PickerCar> cars = {{.id = "kept_first"}};
    add_arcade_cars(*app, zv, zv, cars);
    ASSERT_GT(cars.size(), 2u);
    EXPECT_EQ(cars.front().id, "kept_first");
    // Classes may repeat but never fall along the list. The loop starts at 1 to pass over the car
    // that was there before.
    int last_class = 1;
    for (std::size_t i = 1; i < cars.size(); ++i) {
        const PickerCar& car = cars[i];
        EXPECT_FALSE(car.arcade_label.empty());
        EXPECT_NE(zv.car(car.id), nullptr) << car.id;
        EXPECT_FALSE(car.model.empty());
        EXPECT_FALSE(car.name.empty());
        EXPECT_EQ(car.garage_index, -1);
        EXPECT_EQ(car.paint, 0);
        EXPECT_GE(car.car_class, last_class);
        last_class = car.car_class;
        EXPECT_EQ(car.class_text, "");
    }
    // The order alone would also hold if every car had the same number, so one known entry is tied
    // to its class: CLASS_B is 2.
    const std::string first_b = zv.arcade_cars.at("CLASS_B").front().label;
    const auto found = std::find_if(cars.begin(), cars.end(), [&](const PickerCar& car) {
        return car.arcade_label == first_b;
    });
    ASSERT_NE(found, cars.end());
    EXPECT_EQ(found->car_class, 2);
}

TEST_F(PickerArcadeCars, EntriesThatAreNotOnTheDiscAreLeftOut) {
    std::vector<PickerCar> before;
    add_arcade_cars(*app, zv, zv, before);
    // The label has no car behind it. Adding it must leave the count as it was, neither growing
    // the list nor cutting the class short.
    zv.arcade_cars["CLASS_C"].push_back({.label = "no_such_arc"});
    std::vector<PickerCar> after;
    add_arcade_cars(*app, zv, zv, after);
    EXPECT_EQ(after.size(), before.size());
}

game::CarFacts weighed(int arcade_class) {
    game::CarFacts facts;
    facts.known = true;
    facts.rated = true;
    facts.kg_per_ps = 5.5f;
    // 5.5 kg/PS falls in class 2, which the texts below call Class B. An arcade_class of 0 means
    // that no class list names the car.
    facts.weight_class = data::class_by_weight(facts.kg_per_ps);
    facts.arcade_class = arcade_class;
    return facts;
}

TEST(PickerCarClasses, ACatalogueCarThatAnArcadeEntryStandsForHasNoClass) {
    std::vector<PickerCar> cars = {
        {.id = "x"},
        {.id = "x", .arcade_label = "x_arc"},
        {.id = "x", .garage_index = 0},
        {.id = "y"},
        {.id = "z"},
        {.id = "x"},
    };
    // The last two stand for mod cars, which carry a class of their own.
    const std::vector<game::CarFacts> all = {weighed(0), weighed(3), weighed(0),
                                             weighed(0), weighed(1), weighed(4)};
    // The explicit return type hands out a reference into `all`; without it the lambda would
    // return a copy of the facts.
    assign_car_classes(cars, false, [&](std::size_t i) -> const game::CarFacts& { return all[i]; });
    // The first x gets 0 because x_arc stands for the same id. The garage x and y fall back on
    // their weight, class 2. The others take the class in their facts, even the last x, whose id
    // has an arcade entry too.
    const int expected[] = {0, 3, 2, 2, 1, 4};
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i].car_class, expected[i]) << i;
    }
    // The text still tells the class by weight, although the class number of this car is 0.
    EXPECT_EQ(cars[0].class_text, "Class B, 5.5 kg/PS");
    EXPECT_EQ(cars[1].class_text, "Class A, class list");

    std::vector<PickerCar> plain = {{.id = "x"}};
    // With the dirt flag set, the same facts that gave a weight class above lead to class 5.
    assign_car_classes(plain, true, [&](std::size_t) -> const game::CarFacts& { return all[0]; });
    EXPECT_EQ(plain[0].car_class, 5);
    EXPECT_EQ(plain[0].class_text, "Rally cars, dirt course");
}

}  // namespace
}  // namespace trov::test
