// Models kept from one field to the next, while the paints and the pack stay the same.

#include "race/screen/cars/kept_models.h"

#include <gtest/gtest.h>

namespace trov::race {
namespace {

using Kept = KeptModels<int>;

// Three entries, one of them null: a failed build still takes up a key, which the sizes checked
// below depend on.
Kept::Map two_models() {
    Kept::Map map;
    map[{"coupe", 0}] = std::make_shared<int>(1);
    map[{"coupe", 1}] = std::make_shared<int>(2);
    map[{"wagon", 0}] = nullptr;  // one that could not be built
    return map;
}

TEST(KeptModels, TakesTheWantedModelsOfTheSameSetsAndEmptiesItself) {
    const auto paints = std::make_shared<const int>(0);
    Kept kept;
    kept.keep(two_models(), paints, nullptr);
    // Of the three wanted keys, coupe 1 and wagon 0 were kept and van 0 never was, so two entries
    // come back. The null wagon counts as one of them.
    const Kept::Map taken = kept.take(paints, nullptr, {{"coupe", 1}, {"wagon", 0}, {"van", 0}});
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(*taken.at({"coupe", 1}), 2);
    EXPECT_EQ(taken.at({"wagon", 0}), nullptr) << "a failed build is tried again";
    EXPECT_TRUE(kept.empty());
    // Coupe 0 was kept but not asked for the first time. It is gone too, because a take empties
    // the whole store and not just the keys it hands out.
    EXPECT_TRUE(kept.take(paints, nullptr, {{"coupe", 0}}).empty());
}

TEST(KeptModels, NewPaintsOrANewPackBuildEverythingAgain) {
    const auto paints = std::make_shared<const int>(0);
    // All three sets hold the same value 0, so only the identity of the pointers can tell them
    // apart; comparing contents would reuse models wrongly.
    const auto pack = std::make_shared<const int>(0);
    const auto other = std::make_shared<const int>(0);
    const std::set<Kept::Key> wanted = {{"coupe", 0}};
    const struct {
        std::shared_ptr<const void> paints_then, pack_then, paints_now, pack_now;
        bool reused;
    } cases[] = {
        {paints, nullptr, paints, nullptr, true},  // no pack either time
        {paints, pack, paints, pack, true},
        {paints, nullptr, paints, pack, false},  // a pack appeared
        {paints, pack, paints, other, false},    // another pack
        {paints, pack, other, pack, false},      // the paints were reloaded
    };
    for (const auto& each : cases) {
        Kept kept;
        kept.keep(two_models(), each.paints_then, each.pack_then);
        // One key is wanted out of the three kept, so a reuse gives exactly 1 and a mismatch of
        // either pointer gives 0.
        EXPECT_EQ(kept.take(each.paints_now, each.pack_now, wanted).size(), each.reused ? 1u : 0u);
    }
}

TEST(KeptModels, AFreedPackIsNotTakenForItsSuccessor) {
    Kept kept;
    auto pack = std::make_shared<const int>(0);
    kept.keep(two_models(), nullptr, pack);
    pack.reset();
    // This allocation may land on the address the freed pack had. A store that remembered just the
    // raw address could then match `next` and hand out models of the old pack.
    const auto next = std::make_shared<const int>(0);
    EXPECT_TRUE(kept.take(nullptr, next, {{"coupe", 0}}).empty());
}

}  // namespace
}  // namespace trov::race
