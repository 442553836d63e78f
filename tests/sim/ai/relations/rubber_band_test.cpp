#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstdint>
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

/// One unit of the last place above or below `value`, of a positive value.
F units_from(F value, int units) {
    return ee::bits(value.bits + static_cast<std::uint32_t>(units));
}

// A car behind gains nothing up to the near gap and all of the speed-up from the far one, and the
// part between in proportion; a band whose near and far gaps are one gives all of it from there,
// and nothing a unit short of it.
// A car ahead loses the slow-down alike.
TEST(RubberBand, TheSpeedUpAndSlowDownRampBetweenTheirGaps) {
    const RubberBand band{f(0.4), F(30), F(130), f(0.2), F(50), F(250), kOne};
    const Car car = car_at(0, 0);
    const F up = kOne + band.up;
    EXPECT_EQ(speed_up(band, car, 0, band.up_near), kOne);
    EXPECT_EQ(speed_up(band, car, 0, F(150)), kOne + band.up * kHalf);
    EXPECT_EQ(speed_up(band, car, 0, band.up_far), up);
    EXPECT_EQ(speed_up(band, car, 1, kZero), up);
    const F down = kOne - band.down;
    EXPECT_EQ(slow_down(band, 0, band.down_near), kOne);
    EXPECT_EQ(slow_down(band, 0, F(80)), kOne - band.down * kHalf);
    EXPECT_EQ(slow_down(band, 0, band.down_far), down);

    const RubberBand step{f(0.4), F(80), F(80), f(0.2), F(80), F(80), kOne};
    EXPECT_EQ(speed_up(step, car, 0, F(80)), kOne + step.up);
    EXPECT_EQ(speed_up(step, car, 0, units_from(F(80), -1)), kOne);
    EXPECT_EQ(slow_down(step, 0, F(80)), kOne - step.down);
}

// The PAL program holds a car's scale to 1.3 less a unit, whatever the gap and the factor; the
// catch-up cap holds it to the band's speed-up.
TEST(RubberBand, AScaleStopsExactlyAtItsLimits) {
    const RubberBand band{f(0.4), F(0), F(100), f(0.6), F(0), F(100), kOne};
    const Car player = car_at(0, 500);
    Car car = car_at(0, 0);
    car.behaviour = Behaviour::of(Program::pal);
    EXPECT_EQ(band_scale(band, player, car, F(1000), kOne, false).bits, 0x3FA66666u);
    EXPECT_EQ(car.time_scale.bits, 0x3FA66666u);
    car.behaviour = Behaviour::of(Program::ntsc_u);
    EXPECT_EQ(band_scale(band, player, car, F(1000), f(1.5), true), kOne + band.up);
}

// Outward from the player, whether it leads the field or trails it.
TEST(RubberBand, APlayerFirstOrLastScalesEveryOtherCar) {
    const RubberBand band{f(0.2), F(0), F(200), f(0.4), F(0), F(100), kOne};
    for (const int rank : {1, 3}) {
        std::vector cars{car_at(0, 300), car_at(0, 200), car_at(0, 100)};
        Car& player = cars[static_cast<std::size_t>(rank - 1)];
        player.control = kControlPad;
        player.rank = rank;
        rubber_band(cars, std::array{0, 1, 2}, kBandNeighbours, band, F(1000), false);
        for (const Car& car : cars) {
            EXPECT_EQ(car.time_scale == kOne, &car == &player) << rank;
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
