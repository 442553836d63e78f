#include <gtest/gtest.h>

#include "game/demos/dealer_items.h"

namespace trov::game {
namespace {

using text::Language;

TEST(DealerItemListed, OneMakersDealerOnlyOutsideJapanAndAmerica) {
    // Every release but the Japanese and the American one counts, the Asian ones too.
    for (const Language language : {Language::BR, Language::PT, Language::KR, Language::TW}) {
        EXPECT_TRUE(dealer_item_listed("vauxhall", language)) << static_cast<int>(language);
    }
    EXPECT_FALSE(dealer_item_listed("vauxhall", Language::US));
    EXPECT_FALSE(dealer_item_listed("vauxhall", Language::JP));
    EXPECT_TRUE(dealer_item_listed("alden", Language::US));
}

}  // namespace
}  // namespace trov::game
