#include <gtest/gtest.h>

#include "net/session/links/spent_keys.h"

namespace trov::net {
namespace {

constexpr double kLifetime = 10000;

PublicKey key_of(std::uint32_t n) {
    PublicKey key{};
    for (std::size_t i = 0; i < 4; ++i) {
        key[i] = static_cast<std::uint8_t>(n >> (8 * i));
    }
    return key;
}

TEST(SpentKeys, AKeyMakesOneLinkWhileAChallengeLasts) {
    SpentKeys keys;
    EXPECT_TRUE(keys.spend(key_of(1), 0, kLifetime));
    EXPECT_FALSE(keys.spend(key_of(1), kLifetime, kLifetime));
    EXPECT_TRUE(keys.spend(key_of(1), kLifetime + 1, kLifetime));
}

// A flood of greetings from addresses that answer fills the table; an honest joiner's key still
// makes its link, and the keys spent last are still refused again.
TEST(SpentKeys, AFullTableForgetsItsOldestAndRefusesNoNewcomer) {
    SpentKeys keys;
    for (std::uint32_t n = 0; n < SpentKeys::kMost; ++n) {
        ASSERT_TRUE(keys.spend(key_of(n), n, kLifetime));
    }
    EXPECT_TRUE(keys.spend(key_of(999'999), SpentKeys::kMost, kLifetime));
    EXPECT_EQ(keys.size(), SpentKeys::kMost);
    EXPECT_FALSE(keys.spend(key_of(SpentKeys::kMost - 1), SpentKeys::kMost, kLifetime));
    EXPECT_TRUE(keys.spend(key_of(0), SpentKeys::kMost, kLifetime));
}

}  // namespace
}  // namespace trov::net
