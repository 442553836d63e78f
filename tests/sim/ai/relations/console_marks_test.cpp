#include <gmock/gmock.h>

#include <vector>

#include "sim/ai/relations/proximity.h"
#include "tests/sim/ai/relations/car_along_y.h"

namespace trov::sim::exact {
namespace {

using testing::ElementsAre;

/// `car_at` the place whose pattern along y is `y`.
Car at_pattern(std::uint32_t y, double speed) {
    Car car = car_at(0, 0, speed);
    car.pos.y = car.f3e4 = ee::bits(y);
    return car;
}

struct Marks {
    std::vector<Car> cars;
    Proximity seen;
};

/// The pair's proximity, with the first car's forward axis given a height of 2^61 when `console`:
/// beyond what the host's bounds take, so only the console's arithmetic places the pair, while
/// every product of the view and of the opening speed stays what it was, as the cars are level.
Marks marks_of(const Car& first, const Car& second, bool console) {
    Marks marks{{first, second}, {}};
    if (console) {
        marks.cars[0].fwd.z = ee::bits(0x60000000);
    }
    proximity(marks.cars, marks.seen);
    return marks;
}

// A pair left to the console marks zones, watches the gap of a car in the path and gets its codes
// and wakes exactly as the host's bounds give them for the same view: at exactly 20 m (a zone, no
// gap watched), a hair nearer (the gap watched, closing at 52 m/s), at 30 m (neither) and close
// behind a slow leader.
TEST(ConsoleMarks, APairOnlyTheConsoleCanPlaceIsMarkedAsTheHostMarksIt) {
    const struct {
        const char* what;
        Car first, second;
    } cases[] = {
        {"20 m", at_pattern(0x3E99999A, 52),  // 0.3
         at_pattern(0x41A26666, 0)},          // 20.3: 20 m ahead to the console
        {"a hair under 20 m", at_pattern(0x3E99999A, 52), at_pattern(0x41A26665, 0)},
        {"30 m", car_at(0, 0, 52), car_at(0, 30)},
        {"8 m behind a slow car", car_at(0, 0, 30), car_at(0, 8, 20)},
    };
    for (const auto& c : cases) {
        const Marks plain = marks_of(c.first, c.second, false);
        const Marks console = marks_of(c.first, c.second, true);
        for (int i = 0; i < 2; ++i) {
            const int j = 1 - i;
            EXPECT_EQ(console.cars[i].ai.zone, plain.cars[i].ai.zone) << c.what << " car " << i;
            EXPECT_EQ(console.cars[i].ai.contact.bits, plain.cars[i].ai.contact.bits)
                << c.what << " car " << i;
            EXPECT_EQ(console.seen.code[i][j], plain.seen.code[i][j]) << c.what << " car " << i;
            EXPECT_EQ(console.seen.slip[i][j].bits, plain.seen.slip[i][j].bits)
                << c.what << " car " << i;
        }
    }
    // What the host's bounds give, so that the comparison above is of marks that are made.
    const Marks at_20 = marks_of(cases[0].first, cases[0].second, true);
    EXPECT_THAT(at_20.cars[0].ai.zone, ElementsAre(2, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(at_20.cars[0].ai.contact, kZero);
    EXPECT_EQ(marks_of(cases[1].first, cases[1].second, true).cars[0].ai.contact, kOne);
    EXPECT_EQ(marks_of(cases[2].first, cases[2].second, true).cars[0].ai.contact, kZero);
}

}  // namespace
}  // namespace trov::sim::exact
