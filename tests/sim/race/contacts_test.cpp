// How hard a car feels its hits: from a fifth of a full hit up, at full strength at most, and of
// the tick's hits the first of the strongest.

#include <gtest/gtest.h>

#include "sim/car/units.h"
#include "sim/race/contacts.h"

namespace trov::sim::exact {
namespace {

// Steps to the next smaller magnitude in the last place; the value must not be zero, or its bits
// would wrap.
ee::F below(ee::F value) {
    return ee::bits(value.bits - 1);
}

ee::F above(ee::F value) {
    return ee::bits(value.bits + 1);
}

/// A car hit once, from nothing felt, under the constants of `soft_doubles`.
Car felt(Program soft_doubles, const Hit& hit) {
    Car car;
    car.behaviour.set_rule(Rule::soft_doubles, soft_doubles);
    feel_hit(car, hit);
    return car;
}

TEST(FeelHit, AHitIsFeltFromAFifthOfAFullOneAndAtFullStrengthAtMost) {
    for (const Program soft_doubles : {Program::ntsc_u, Program::vexlin4}) {
        Car car;
        car.behaviour.set_rule(Rule::soft_doubles, soft_doubles);
        // The fifth itself depends on the soft-double rule, so the limit has to be taken from the
        // car's own behaviour.
        const ee::F fifth = kFifth(car.behaviour);
        // A car's hit counts double.
        const ee::F half_fifth = ee::bits(fifth.bits - 0x0080'0000);
        struct Case {
            Hit::Kind kind;
            ee::F value, strength;
        };
        // A wall's hit is measured against 50000, so 9000 gives 0.18 and is not felt. Doubling a
        // car's hit changes its exponent alone, so one step above half a fifth becomes exactly one
        // step above a fifth.
        const Case cases[] = {
            {Hit::kCar, half_fifth, fifth},
            {Hit::kCar, below(half_fifth), ee::kZero},
            {Hit::kCar, above(half_fifth), above(fifth)},
            {Hit::kCar, ee::kHalf, ee::kOne},
            {Hit::kCar, above(ee::kHalf), ee::kOne},
            {Hit::kCar, ee::F(7500), ee::kOne},
            {Hit::kWall, ee::F(50000), ee::kOne},
            {Hit::kWall, ee::F(50001), ee::kOne},
            {Hit::kWall, ee::F(49999), ee::F(49999) / ee::F(50000)},
            {Hit::kWall, ee::F(9000), ee::kZero},
        };
        for (const Case& c : cases) {
            const Car hit = felt(soft_doubles, {0, c.kind, 3, c.value});
            EXPECT_EQ(hit.feedback.bits, c.strength.bits)
                << std::hex << c.value.bits << " of kind " << c.kind << " under program "
                << static_cast<int>(soft_doubles);
            // A hit too weak to be felt leaves the part and kind at 0 as well as the strength.
            EXPECT_EQ(hit.hit_part, c.strength == ee::kZero ? 0 : 3);
            EXPECT_EQ(hit.hit_kind, c.strength == ee::kZero ? 0 : c.kind);
        }
    }
}

TEST(FeelHit, OfHitsAsStrongTheFirstIsKept) {
    Car car;
    feel_hit(car, {0, Hit::kWall, 2, ee::F(40000)});
    const ee::F first = car.feedback;
    // The car's 0.4 counts double and equals the wall's 40000 / 50000 = 0.8 to the last bit, since
    // the two divisors differ by a factor of two. A tie does not replace the earlier hit.
    feel_hit(car, {0, Hit::kCar, 9, ee::F(40000) / ee::F(100000)});
    EXPECT_EQ(car.feedback.bits, first.bits);
    EXPECT_EQ(std::tuple(car.hit_kind, car.hit_part),
              std::tuple(std::uint8_t{Hit::kWall}, std::uint8_t{2}));

    feel_hit(car, {0, Hit::kCar, 10, ee::F(3)});
    // The cap comes before the comparison: the car's 6 and the wall's 1.2 both become 1, so the
    // wall's hit only ties and the car's stays.
    feel_hit(car, {0, Hit::kWall, 4, ee::F(60000)});
    EXPECT_EQ(car.feedback.bits, ee::kOne.bits);
    EXPECT_EQ(std::tuple(car.hit_kind, car.hit_part),
              std::tuple(std::uint8_t{Hit::kCar}, std::uint8_t{10}));

    // At 0.4 this hit would be felt alone, but it is weaker than the one held and changes nothing.
    feel_hit(car, {0, Hit::kWall, 5, ee::F(20000)});
    EXPECT_EQ(std::tuple(car.hit_kind, car.hit_part),
              std::tuple(std::uint8_t{Hit::kCar}, std::uint8_t{10}));
}

}  // namespace
}  // namespace trov::sim::exact
