#include "sim/ai/relations/pair_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/sim/ai/relations/car_along_y.h"

namespace trov::sim::exact {
namespace {

/// `count` cars, the first of width 1 m and each other an eighth of a metre wider.
std::vector<Car> builds(int count) {
    std::vector<Car> cars;
    for (int i = 0; i < count; ++i) {
        cars.push_back(car_at(0, 10.0 * i));
        cars.back().p.body_width = f(1 + i * 0.125);
    }
    return cars;
}

// A full field's builds take every number; a build not met then gives every number again, and a
// car that kept its build and one of the new build have numbers of their own.
TEST(RecentPairShapes, EachBuildHasItsOwnNumberWhenTheNumbersAreGivenAgain) {
    const auto table = std::make_unique<RecentPairShapes::Table>();
    BuildNumbers numbers{};
    const std::vector<Car> full = builds(kMaxCars);
    table->number(full, numbers);
    for (int i = 0; i < kMaxCars; ++i) {
        EXPECT_EQ(numbers[i], i);
    }
    std::vector<Car> next{full[0], full[1]};
    next[1].p.body_width = f(9);
    table->number(next, numbers);
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_LT(numbers[0], 2);
    EXPECT_LT(numbers[1], 2);
}

}  // namespace
}  // namespace trov::sim::exact
