#include <gmock/gmock.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "sim/ai/relations/pass_by.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/car/steps/bench_car.h"

// The race makes its pair tables for its own field, a row of a few cars each; they must hold what
// tables for a full field hold.

namespace trov::sim::exact {
namespace {

TEST(FieldTables, RowsLieAtTheFieldsSizeRoundedUpToFour) {
    const struct {
        std::size_t field, stride;
    } cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 8}, {6, 8}, {14, 16}, {31, 32}, {32, 32}, {40, 32}};
    for (const auto& c : cases) {
        Proximity seen(c.field);
        PassByState passes(c.field);
        EXPECT_EQ(seen.slip[1].data() - seen.slip[0].data(), c.stride) << c.field;
        EXPECT_EQ(seen.code[2].data() - seen.code[1].data(), c.stride) << c.field;
        EXPECT_EQ(passes.count[1].data() - passes.count[0].data(), c.stride) << c.field;
        EXPECT_EQ(passes.state.stride(), c.stride) << c.field;
    }
    EXPECT_EQ(Proximity().slip.stride(), kMaxCars);
}

// A bunched field closing on a leader, stepped for a while: wakes, position codes, the counts of
// ticks in a wake and the passes that they start, for fields that leave some columns of a row
// unused and for the row pass of a large field.
TEST(FieldTables, AFieldsOwnTablesHoldWhatTablesForAFullFieldHold) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> lateral(-3, 3);
    std::uniform_real_distribution<double> gap(3, 12);
    for (const std::size_t field : {1, 2, 5, 6, 9, 14, 32}) {
        std::vector<Car> cars;
        double y = 0;
        for (std::size_t k = 0; k < field; ++k) {
            cars.push_back(car_at(lateral(random), y, 60 - 0.5 * static_cast<double>(k)));
            y -= gap(random);
        }
        Proximity full;
        PassByState full_passes;
        Proximity own(field);
        PassByState own_passes(field);
        for (int tick = 0; tick < 150; ++tick) {
            for (Car& car : cars) {
                car.pos.y = car.f3e4 = car.pos.y + car.speed * f(0.05);
            }
            proximity(cars, full);
            std::vector<Car> again = cars;
            proximity(again, own);
            pass_by_step(full_passes, full, static_cast<int>(field), false);
            pass_by_step(own_passes, own, static_cast<int>(field), false);
            for (std::size_t i = 0; i < field; ++i) {
                ASSERT_EQ(again[i].slip_target.bits, cars[i].slip_target.bits) << field << " " << i;
                for (std::size_t j = 0; j < field; ++j) {
                    ASSERT_EQ(own.slip[i][j].bits, full.slip[i][j].bits) << field << " " << i << j;
                    ASSERT_EQ(own.code[i][j], full.code[i][j]) << field << " " << i << " " << j;
                    ASSERT_EQ(own_passes.count[i][j], full_passes.count[i][j]) << field << " " << i;
                    ASSERT_EQ(own_passes.state[i][j], full_passes.state[i][j]) << field << " " << i;
                }
            }
        }
        int passing = 0;
        for (std::size_t i = 0; i < field; ++i) {
            for (std::size_t j = 0; j < field; ++j) {
                passing += own_passes.state[i][j] != kPassNone;
            }
        }
        EXPECT_EQ(passing > 0, field > 1) << field;
    }
}

TEST(FieldTables, MoreCarsThanATableHoldsAreRefused) {
    std::vector<Car> cars;
    for (int k = 0; k < 9; ++k) {
        cars.push_back(car_at(0, -6.0 * k, 50));
    }
    Proximity seen(6);
    EXPECT_THROW(proximity(cars, seen), std::length_error);
    cars.pop_back();
    EXPECT_NO_THROW(proximity(cars, seen));
}

}  // namespace
}  // namespace trov::sim::exact
