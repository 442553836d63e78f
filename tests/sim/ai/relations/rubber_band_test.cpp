#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <vector>

#include "sim/ai/relations/rubber_band.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

using testing::ElementsAre;

TEST(RubberBand, ScalesTheFieldAroundThePlayer) {
    const RubberBand band{f(0.2), F(0), F(200), f(0.4), F(0), F(100), kOne};
    const auto scales = [&](int mode, bool cap, Program program = Program::ntsc_u) {
        std::vector cars{car_at(0, 500), car_at(0, 400), car_at(0, 300), car_at(0, 250),
                         car_at(0, 150)};
        cars[2].control = kControlPad;
        cars[2].rank = 3;
        for (Car& car : cars) {
            car.behaviour.program = program;
        }
        rubber_band(cars, std::array{0, 1, 2, 3, 4}, mode, band, F(1000), cap);
        std::vector<long> percent;
        for (const Car& car : cars) {
            percent.push_back(std::lround(100 * to_host(car.time_scale)));
        }
        return percent;
    };
    EXPECT_THAT(scales(kBandChained, false), ElementsAre(81, 90, 100, 120, 168));
    EXPECT_THAT(scales(kBandChained, true), ElementsAre(81, 90, 100, 120, 140));
    EXPECT_THAT(scales(kBandChained, false, Program::pal), ElementsAre(81, 90, 100, 120, 130));
    EXPECT_THAT(scales(kBandToPlayer, false), ElementsAre(80, 90, 100, 120, 140));
    EXPECT_THAT(scales(kBandNeighbours, false), ElementsAre(90, 90, 100, 120, 140));
    EXPECT_THAT(scales(-1, false), testing::Each(100));
}

}  // namespace
}  // namespace trov::sim::exact
