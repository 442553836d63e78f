#include "core/maths/random.h"

#include <gtest/gtest.h>

namespace trov {
namespace {

TEST(GameRandom, KnownSteps) {
    GameRandom random;
    EXPECT_EQ(random.next(), 0x88FB88FB);
    EXPECT_EQ(random.state, 0xFDB97542);
    EXPECT_EQ(GameRandom{0}.rand01(), 0x110011 / 0x1p23f);
}

TEST(GameRandom, StirStepsByTheSignedRemainderButAtLeastOnce) {
    constexpr std::uint32_t kDraw = 0x110011 << 8;  // What a source in state 0 adds.
    for (const auto& [sum, steps] : {std::pair{-5, 1}, {13, 1}, {14, 1}, {15, 2}, {25, 12}}) {
        GameRandom source{0};
        GameRandom stirred;
        GameRandom stepped;
        GameRandom::stir(stirred.state, sum - kDraw, source);
        for (int i = 0; i < steps; ++i) {
            stepped.next();
        }
        EXPECT_EQ(stirred.state, stepped.state) << sum;
    }
}

TEST(Vu0Random, FeedsBackFromBits4And22) {
    Vu0Random random;
    random.init(1.5f);
    EXPECT_EQ(random.next(), 0x1p-23f);
    random.state = 0x3FC00010;
    random.next();
    EXPECT_EQ(random.state, 0x3F800020u);
}

// Before a seed the register holds no bits, and a register of zeros feeds back zeros.
TEST(Vu0Random, AnUnseededGeneratorDrawsZeros) {
    Vu0Random random;
    EXPECT_EQ(random.next(), 0.0f);
    EXPECT_EQ(random.next(), 0.0f);
    EXPECT_EQ(random.state, 0x3F800000u);
}

}  // namespace
}  // namespace trov
