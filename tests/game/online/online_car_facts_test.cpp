/*
 * Checks the facts worked out for an online car: its power and weight rating, class, tyres, tuning
 * flags and the text of any problem. Each test builds an OnlineCar from the database, an arcade
 * list or a garage car, or by hand, then compares the derived facts or spec with tables, a second
 * calculation or fixed values. The tests share one sample data set, which is loaded on first use
 * and only read after that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/tables/class_by_weight.h"
#include "game/data/zv_data.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_parts.h"
#include "game/online/car/online_car_spec.h"
#include "game/online/car_facts.h"
#include "game/online/classes/car_classes.h"
#include "game/state/game_state.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::game {
namespace {

class OnlineCarFacts : public testing::Test {
protected:
    static const ZvData& zv() {
        // A failed load throws out of the initialiser, which leaves the static unset, so the next
        // call tries the load again. After a success, every later call gets the same object.
        static const ZvData data = [] {
            ZvData loaded;
            if (!loaded.load(test::sample_vfs().reader())) {
                throw std::runtime_error(loaded.error);
            }
            return loaded;
        }();
        return data;
    }

    static const data::Car& first_car() { return zv().cars.front(); }

    static GarageCar garage_of(const data::Car& car) {
        GarageCar garage;
        garage.code = car.label;
        garage.parts = car.parts;
        garage.settings = sim::stock_settings(zv(), car.label, car.parts);
        // Zero is the unworn state here: the garage test raises both values and expects less
        // power.
        garage.condition.engine = 0;
        garage.condition.oil = 0;
        return garage;
    }

    static CarFacts facts_of(const OnlineCar& car) { return online_car_facts(zv(), &zv(), car); }
};

TEST_F(OnlineCarFacts, AStockCatalogueCarIsRatedByItsWeightPerPower) {
    const OnlineCar car = online_car_from_db(zv(), first_car().label, 0);
    const CarFacts facts = facts_of(car);
    const std::optional<sim::CarSpec> spec = online_car_spec(zv(), car, nullptr, {});
    ASSERT_TRUE(spec);
    EXPECT_TRUE(facts.known);
    ASSERT_TRUE(facts.rated);
    EXPECT_GT(facts.power, 50.0f);
    // The rating uses the spec's mass less 120, so a spec mass of 1120 with a power of 200 must
    // give 5.0.
    EXPECT_FLOAT_EQ(facts.kg_per_ps, (spec->mass - 120.0f) / facts.power);
    EXPECT_EQ(facts.weight_class, data::class_by_weight(facts.kg_per_ps));
    EXPECT_NE(facts.drive, 0);
    // A car fresh from the database reports 0 in front and -1 at the rear, whereas a garage car
    // must report 0 or more at both ends.
    EXPECT_EQ(facts.front_tire, 0);
    EXPECT_EQ(facts.rear_tire, -1);
    EXPECT_FALSE(facts.changed_settings);
    EXPECT_FALSE(facts.tuned);
    EXPECT_FALSE(facts.mod);
    EXPECT_EQ(facts.problem, "");
    EXPECT_EQ(facts.arcade_class, 0);
    EXPECT_EQ(car_class(facts, true), kRallyClass);
}

TEST_F(OnlineCarFacts, TuningAwayFromStockIsSeen) {
    OnlineCar car = online_car_from_db(zv(), first_car().label, 0);
    // The override is filled with the car's own settings first, which shows that having an
    // override is not itself a change; a single step in one value is.
    car.tuned = online_car_settings(zv(), car);
    ASSERT_TRUE(car.tuned);
    EXPECT_FALSE(facts_of(car).changed_settings);
    car.tuned->brake_f += 1;
    EXPECT_TRUE(facts_of(car).changed_settings);
}

TEST_F(OnlineCarFacts, AnArcadeCarTakesTheClassOfItsList) {
    const std::string label = zv().arcade_cars.at("CLASS_B").at(0).label;
    const OnlineCar car = online_car_from_arcade(zv(), label, 0);
    ASSERT_FALSE(car.label.empty());
    const CarFacts facts = facts_of(car);
    EXPECT_TRUE(facts.known);
    EXPECT_EQ(facts.arcade_class, 2);
    EXPECT_EQ(facts.front_tire, 10);
    EXPECT_EQ(car_class_text(facts, true), "Class B, class list");
    // The same car without the second data set gets class 0 instead of 2, so the arcade class
    // depends on that argument.
    EXPECT_EQ(online_car_facts(zv(), nullptr, car).arcade_class, 0);
}

TEST_F(OnlineCarFacts, AnUnknownCarIsNotKnownButAModPackageIsSeen) {
    OnlineCar car;
    car.kind = OnlineCar::kGarage;
    car.label = "no_such_car";
    CarFacts facts = facts_of(car);
    EXPECT_FALSE(facts.known);
    EXPECT_FALSE(facts.rated);
    EXPECT_FALSE(facts.mod);
    EXPECT_EQ(facts.front_tire, -1);
    // The hash alone sets the mod flag, although the label is still unknown and the kind is still
    // garage.
    car.package_hash = std::string(64, 'a');
    EXPECT_TRUE(facts_of(car).mod);
}

TEST_F(OnlineCarFacts, AGarageCarReadsItsTyresAndWornEngine) {
    OnlineCar fresh = online_car_from_garage(zv(), garage_of(first_car()));
    const CarFacts fresh_facts = facts_of(fresh);
    ASSERT_TRUE(fresh_facts.rated);
    EXPECT_EQ(fresh_facts.problem, "");
    EXPECT_GE(fresh_facts.front_tire, 0);
    EXPECT_GE(fresh_facts.rear_tire, 0);

    OnlineCar worn = fresh;
    worn.condition = {600000.0f, 300000.0f};
    EXPECT_LT(facts_of(worn).power, fresh_facts.power);

    OnlineCar broken = fresh;
    // NaN and infinity must leave the power at the fresh figure instead of spreading into the
    // rating.
    broken.condition = {std::nanf(""), INFINITY};
    EXPECT_FLOAT_EQ(facts_of(broken).power, fresh_facts.power);
}

TEST_F(OnlineCarFacts, AnIllegalSetupIsNeverBuilt) {
    GarageCar garage = garage_of(first_car());
    // The label is still found, so the car stays known; the setup problem is what withholds the
    // rating, and without a rating the class is 0.
    garage.settings.brake_f = 1000000;
    const CarFacts facts = facts_of(online_car_from_garage(zv(), garage));
    EXPECT_TRUE(facts.known);
    EXPECT_NE(facts.problem, "");
    EXPECT_FALSE(facts.rated);
    EXPECT_EQ(car_class(facts, false), 0);
}

TEST_F(OnlineCarFacts, LobbyTyresMustFitTheCar) {
    OnlineCar car = online_car_from_db(zv(), first_car().label, 0);
    // fitted_tires decides which answer to expect, so the loop holds whichever types the first car
    // accepts.
    for (std::int32_t type = 1; type <= 9; ++type) {
        car.tires = type;
        const std::string problem = facts_of(car).problem;
        if (fitted_tires(zv(), car.label, type)) {
            EXPECT_EQ(problem, "") << type;
        } else {
            EXPECT_EQ(problem, "a part VI Vedu does not fit on this car (tires)") << type;
        }
    }
    // Type 0 fits a known car, 10 lies past the last type, and an unknown label fits nothing, not
    // even type 0.
    EXPECT_TRUE(fitted_tires(zv(), car.label, 0));
    EXPECT_FALSE(fitted_tires(zv(), car.label, 10));
    EXPECT_FALSE(fitted_tires(zv(), "no_such_car", 0));
}

TEST_F(OnlineCarFacts, SpecFailuresSayWhy) {
    std::string error;
    OnlineCar unknown = online_car_from_db(zv(), "no_such_car", 0);
    EXPECT_FALSE(online_car_spec(zv(), unknown, &error, {}));
    EXPECT_EQ(error, "no car no_such_car here");

    const std::string arcade = zv().arcade_cars.at("CLASS_B").at(0).label;
    OnlineCar other = online_car_from_arcade(zv(), arcade, 0);
    // The car still remembers the arcade entry it came from, so a label that disagrees with that
    // entry is refused and both names are reported.
    other.label = "somebody_else";
    EXPECT_FALSE(online_car_spec(zv(), other, &error, {}));
    EXPECT_EQ(error, "arcade car " + arcade + " is not a somebody_else");
}

}  // namespace
}  // namespace trov::game
