/*
 * Checks that copied texels share one block until an edit, and that bounds ignore meshes without
 * vertices.
 */
#include "model/scene/scene.h"

#include <gtest/gtest.h>

namespace trov::scene {
namespace {

TEST(Texels, AreSharedUntilEditedAndRehashedAfter) {
    Texels original({1, 2, 3});
    const ContentHash hash = original.hash();
    Texels copy = original;
    EXPECT_EQ(copy.block(), original.block());

    copy.edit()[0] = 9;
    EXPECT_EQ(original.pixels()[0], 1u);
    EXPECT_EQ(original.hash(), hash);
    // Both now hold the same pixels in separate blocks, so equal hashes show that the hash follows
    // the contents, not the block.
    original.edit()[0] = 9;
    EXPECT_EQ(original.hash(), copy.hash());
    EXPECT_NE(original.hash(), hash);
}

TEST(Model, BoundsStartAtTheFirstVertex) {
    Model model;
    // The first mesh stays empty; bounds begun at zero would give a minimum of 0.
    model.meshes.resize(2);
    model.meshes[1].vertices = {{{2, 3, 4}}, {{5, 1, 4}}};
    model.compute_bounds();
    EXPECT_EQ(model.bounds_min, (Float3{2, 1, 4}));
    EXPECT_EQ(model.bounds_max, (Float3{5, 3, 4}));
}

}  // namespace
}  // namespace trov::scene
