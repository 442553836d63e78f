#include "mods/export/tune_fill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trov::data {
namespace {

/// Two candidates with the same engine as the car and another gearbox kind: one of the car's
/// power exactly, one a float's step stronger. The stronger one is less alike, though its gap is
/// far below a float's step at the bonus-laden total.
TEST(AlikeScore, AGapBelowAFloatsStepAtTheTotalStillCounts) {
    const Bytes engine(88, 7);
    AlikeFacts car;
    car.power = 1000;
    car.weight = 1200;
    car.engine = ByteSpan(engine);
    AlikeFacts same = car;
    same.gear_kind = 1;
    AlikeFacts stronger = same;
    stronger.power = std::nextafter(1000.0f, 2000.0f);

    EXPECT_DOUBLE_EQ(alike_score(car, same), -9.5);
    EXPECT_GT(alike_score(car, stronger), alike_score(car, same));
    EXPECT_LT(alike_score(car, stronger), -9.49999);
}

}  // namespace
}  // namespace trov::data
