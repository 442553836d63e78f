// The prize-car roulette: its ring, and a highlight that always stops on the car won.

#include "game/animations/car_get_roulette.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/maths/random.h"

namespace trov::game {
namespace {

// Length and height of each car in thousandths of a metre, so 4000 is 4 m.
constexpr std::array<CarGetRoulette::Size, 4> kCars = {
    {{4000, 1300}, {4000, 1400}, {4000, 1250}, {4000, 1350}}};
// Bounds run(), so that a roulette that never finishes fails its test instead of hanging it.
constexpr int kFrameLimit = 2000;

TEST(CarGetRoulette, TwoCarsOfFourMetresStandOnARingOf2Point2) {
    GameRandom random;
    CarGetRoulette roulette;
    roulette.start(2, 1, kCars, random);
    // The spacing is the 4 m length and a tenth more: 4.0 * 1.1 = 4.4. Two cars face each other
    // across the ring, so its radius is half the spacing, 2.2. The height is the taller car's with
    // the same tenth: 1.4 * 1.1 = 1.54.
    EXPECT_FLOAT_EQ(ee::to_host(roulette.spacing_max), 4.4f);
    EXPECT_FLOAT_EQ(ee::to_host(roulette.radius), 2.2f);
    EXPECT_FLOAT_EQ(ee::to_host(roulette.height_max), 1.54f);
    float x = 0;
    float z = 0;
    roulette.place(1, x, z);
    EXPECT_NEAR(x, -2.2f, 1e-5f);
    EXPECT_NEAR(z, 0.0f, 1e-5f);
    for (const ee::F angle : roulette.turn_angles) {
        EXPECT_GE(ee::to_host(angle), 0.0f);
        EXPECT_LT(ee::to_host(angle), 360.0f);
    }
}

TEST(CarGetRoulette, CountsAndChoicesOutsideTheRangeAreBroughtIn) {
    GameRandom random;
    CarGetRoulette roulette;
    roulette.start(0, 0, kCars, random);
    EXPECT_EQ(roulette.count, 1);
    EXPECT_EQ(ee::to_host(roulette.radius), 0.0f);
    // Too high a count comes down to the four cars there are, but too high a choice goes to slot
    // 0, not to the last slot.
    roulette.start(7, 5, kCars, random);
    EXPECT_EQ(roulette.count, 4);
    EXPECT_EQ(roulette.chosen, 0);
}

/// Runs a roulette to its end and gives the phases in the order they came.
std::vector<int> run(CarGetRoulette& roulette) {
    std::vector<int> phases = {roulette.phase};
    for (int frame = 0; frame < kFrameLimit && !roulette.done; ++frame) {
        roulette.step();
        // Keeps changes only, so a phase that lasts many frames is listed once.
        if (roulette.phase != phases.back()) {
            phases.push_back(roulette.phase);
        }
        // From phase 4 on, the highlight must rest on the chosen slot after every step, not just
        // at the end.
        if (roulette.phase >= 4) {
            EXPECT_EQ(ee::to_int(roulette.position), roulette.chosen);
        }
    }
    return phases;
}

TEST(CarGetRoulette, TheHighlightStopsOnTheCarWonForEveryCountAndSlot) {
    GameRandom random;
    for (int count = 1; count <= 4; ++count) {
        for (int chosen = 0; chosen < count; ++chosen) {
            CarGetRoulette roulette;
            roulette.start(count, chosen, kCars, random);
            const std::vector<int> phases = run(roulette);
            // run() also returns at the frame limit, so the checks below mean something only once
            // the roulette is done.
            ASSERT_TRUE(roulette.done) << count << " cars, slot " << chosen;
            EXPECT_EQ(ee::to_int(roulette.position), chosen);
            EXPECT_TRUE(roulette.highlighted[chosen]);
            EXPECT_EQ(roulette.others_opacity(), 0.0f);
            EXPECT_GT(ee::to_host(roulette.reveal), 0.5f);
            EXPECT_EQ(roulette.view_state, 5);
            // With a single car phase 2 never comes: the sequence goes from 1 straight to 3.
            const std::vector<int> expected = count == 1 ? std::vector<int>{0, 1, 3, 4, 5, 6}
                                                         : std::vector<int>{0, 1, 2, 3, 4, 5, 6};
            EXPECT_EQ(phases, expected) << count << " cars";
        }
    }
}

TEST(CarGetRoulette, OthersStayOpaqueUntilTheyFade) {
    GameRandom random;
    CarGetRoulette roulette;
    roulette.start(3, 2, kCars, random);
    EXPECT_EQ(roulette.others_opacity(), 1.0f);
    while (roulette.phase < 4) {
        roulette.step();
    }
    // One more step after phase 4 is reached, the others are partly faded: below 1 but not yet at
    // the 0 that a finished run ends on.
    roulette.step();
    EXPECT_LT(roulette.others_opacity(), 1.0f);
    EXPECT_GT(roulette.others_opacity(), 0.0f);
}

}  // namespace
}  // namespace trov::game
