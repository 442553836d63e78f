/*
 * Checks the rules for which parts and settings a car may carry in the garage, and the slider
 * limits that go with them. The fixture loads the sample database, picks a car that suits the
 * case, changes a part or a value, and compares the text from garage_setup_problem: empty for a
 * pass, otherwise a sentence naming what is wrong. Stock settings are worked out for the parts
 * under test, because they depend on both the car and its parts. The SliderRanges tests need no
 * database and check plain arithmetic and name lookup.
 */
#include "game/setup/garage_setup.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "game/sliders/slider_groups.h"
#include "game/sliders/slider_ranges.h"
#include "sample/cars/database.h"
#include "sim/spec/gear_generator.h"

namespace trov::game {
namespace {

using data::TableId;

// GoogleTest builds a new fixture for each test, so the database is loaded anew and the car
// references handed out below stay valid until that test ends.
class GarageSetup : public testing::Test {
protected:
    const data::CarDatabase database = sample::sample_database().load();

    /// A car whose gearbox has a slider, so that the gear test runs in full.
    const data::Car& car() const {
        for (const data::Car& each : database.cars) {
            if (sim::gear_generator(database, each.parts).valid) {
                return each;
            }
        }
        // GoogleTest reports the exception as a failure of the running test, so a database without
        // a suitable car cannot pass unnoticed.
        throw std::logic_error("no car with a gear slider");
    }

    /// A car the tune shop sells suspensions for, so that the slider test runs in full.
    const data::Car& tuned_car() const {
        const std::size_t suspension = data::slot_of(TableId::suspension);
        for (const data::Car& each : database.cars) {
            // The list opens with the stock part, so a size of 1 means there is nothing to change
            // to; 2 or more leaves another suspension to fit.
            if (fittable_parts(database, each.label, suspension).size() > 1) {
                return each;
            }
        }
        throw std::logic_error("no car with a suspension to buy");
    }

    std::string problem(const data::PartIds& parts, const sim::CarSettings& settings) const {
        return problem(car(), parts, settings);
    }

    std::string problem(const data::Car& which, const data::PartIds& parts,
                        const sim::CarSettings& settings) const {
        return garage_setup_problem(database, which.label, parts, settings);
    }

    sim::CarSettings stock(const data::PartIds& parts) const { return stock(car(), parts); }

    // The parts are a separate argument because a test may fit other parts than the car came with,
    // and the stock settings must belong to those.
    sim::CarSettings stock(const data::Car& which, const data::PartIds& parts) const {
        return sim::stock_settings(database, which.label, parts);
    }
};

TEST_F(GarageSetup, AStockCarPasses) {
    EXPECT_EQ(problem(car().parts, stock(car().parts)), "");
    EXPECT_EQ(garage_setup_problem(database, "no_such_car", {}, {}), "the car is not on this disc");
}

TEST_F(GarageSetup, FittablePartsStartWithTheStockPart) {
    for (std::size_t slot = 0; slot < data::kPartSlots; ++slot) {
        const auto parts = fittable_parts(database, car().label, slot);
        // Calling front() on an empty list is undefined, so an empty one has to stop the test
        // here.
        ASSERT_FALSE(parts.empty()) << slot;
        EXPECT_EQ(parts.front(), car().parts[slot]) << slot;
    }
    // Slots run from 0 to kPartSlots - 1, so kPartSlots is the first bad index. It gives an empty
    // list, as an unknown car does.
    EXPECT_TRUE(fittable_parts(database, car().label, data::kPartSlots).empty());
    EXPECT_TRUE(fittable_parts(database, "no_such_car", 0).empty());
}

TEST_F(GarageSetup, DirtTyresAreNoPartOfTheCareer) {
    const std::optional<PartOffer> dirt = find_part(database, car().label, kDirtFrontTires);
    ASSERT_TRUE(dirt) << "the sample car has dirt tyres";
    data::PartIds parts = car().parts;
    parts[data::slot_of(TableId::front_tire)] = dirt->id;
    // The settings are those of the changed parts, which leaves the front tyre as the thing to
    // object to. The database does offer this tyre for the car, yet the check refuses it.
    EXPECT_EQ(problem(parts, stock(parts)),
              "a part VI Vedu does not fit on this car (front tires)");
}

TEST_F(GarageSetup, SettingsBeyondStockAndSliders) {
    const data::PartIds& parts = car().parts;
    sim::CarSettings settings = stock(parts);
    // One step above stock is already too much for this value, and for the turbo rate below.
    settings.susp_set_f += 1;
    EXPECT_EQ(problem(parts, settings), "front motion ratio out of range");

    settings = stock(parts);
    settings.turbo_rate_1 += 1;
    EXPECT_EQ(problem(parts, settings), "turbo out of range");

    settings = stock(parts);
    settings.gear_ratio[1] = 30000;
    EXPECT_EQ(problem(parts, settings), "gear 1 out of range");
    // Gear 1 goes back to its stock ratio first, so that the reverse gear at index 0 is the one
    // changed ratio.
    settings.gear_ratio[1] = stock(parts).gear_ratio[1];
    settings.gear_ratio[0] = 30000;
    EXPECT_EQ(problem(parts, settings), "reverse gear out of range");
}

TEST_F(GarageSetup, ASliderPositionWithinReachPasses) {
    using Member = std::int32_t sim::SetupValues<std::int32_t>::*;
    const std::pair<const char*, Member> kSliders[] = {
        {"slider_camber_f", &sim::CarSettings::camber_f},
        {"slider_rate_f", &sim::CarSettings::rate_f},
        {"slider_toe_r", &sim::CarSettings::toe_r},
    };
    // The stock suspension has no sliders; the best one the car can be fitted with has.
    const data::Car& tuned = tuned_car();
    data::PartIds parts = tuned.parts;
    const std::size_t slot = data::slot_of(TableId::suspension);
    parts[slot] = fittable_parts(database, tuned.label, slot).back();
    int movable = 0;
    for (const auto& [slider, member] : kSliders) {
        const auto range = part_slider_range(database, parts, stock(tuned, parts), slider);
        ASSERT_TRUE(range) << slider;
        // With end - min below 2 the range holds at most one value, such as min 0 and end 1, so
        // there is nothing to move. A slider whose group is disabled for these parts is passed
        // over too.
        if (range->end - range->min < 2 ||
            !group_enabled(database, parts, group_of_slider(slider))) {
            continue;
        }
        movable += 1;
        sim::CarSettings settings = stock(tuned, parts);
        // The end is exclusive: with min 0 and end 21, position 20 passes and 21 is refused.
        settings.*member = range->end - 1;
        EXPECT_EQ(problem(tuned, parts, settings), "") << slider;
        settings.*member = range->end;
        EXPECT_NE(problem(tuned, parts, settings), "") << slider;
    }
    // Without this count the test would pass even if the loop had skipped all the sliders.
    EXPECT_GT(movable, 0) << "the sample car can be given a suspension with sliders";
}

// Between two gears an edge moves a third of the way to the neighbour, rounded down: low[1] is (2
// * 3000 + 2000) / 3 = 2666 and high[2] is (2 * 2000 + 3000) / 3 = 2333, so the bands do not
// overlap. The outermost edges have no neighbour and move by an eighth: 3000 * 9 / 8 = 3375 and
// 1500 * 7 / 8 = 1312.
TEST(SliderRanges, GearBandsMoveAThirdTowardTheNeighbours) {
    const std::array<std::int32_t, 8> ratios = {3000, 3000, 2000, 1500, 0, 0, 0, 0};
    const GearRanges bands = gear_bands(ratios, 3);
    EXPECT_EQ(bands.high[1], 3375);
    EXPECT_EQ(bands.low[1], 2666);
    EXPECT_EQ(bands.high[2], 2333);
    EXPECT_EQ(bands.low[2], 1833);
    EXPECT_EQ(bands.high[3], 1666);
    EXPECT_EQ(bands.low[3], 1312);
    EXPECT_EQ(gear_bands(ratios, 0).count, 0);
}

TEST(SliderRanges, GroupsByPrefix) {
    EXPECT_EQ(group_of_slider("slider_rebound_r"), SliderGroup::bound_rebound);
    EXPECT_EQ(group_of_slider("slider_gear_ratio_3"), SliderGroup::gear);
    EXPECT_EQ(group_of_slider("slider_elec_tcsc"), SliderGroup::tcsc);
    EXPECT_EQ(group_of_slider("slider_tire_f"), SliderGroup::always);
}

}  // namespace
}  // namespace trov::game
