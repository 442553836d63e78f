#include "core/bytes/content_hash.h"

#include <gtest/gtest.h>

namespace trov {
namespace {

// Known values, so that the hash changes only on purpose.
TEST(ContentHash, MatchesKnownValues) {
    EXPECT_EQ(content_hash(nullptr, 0), (ContentHash{0xA50F164D64428EBA, 0xADE4E7F7F19835AE}));
    EXPECT_EQ(content_hash("abc", 3), (ContentHash{0x60F5B1A711C101DE, 0x726FCD82ABB1A9FD}));
    const char zeros[6] = {};
    EXPECT_NE(content_hash(zeros, 5), content_hash(zeros, 6));
}

}  // namespace
}  // namespace trov
