#include "sample/saves/save_icon.h"

#include <gtest/gtest.h>

namespace trov::sample {
namespace {

TEST(SaveIcon, DescriptionNamesTheIcon) {
    const Bytes sys = save_icon_sys();
    ASSERT_EQ(sys.size(), 964u);
    EXPECT_EQ(as_text(ByteSpan(sys).first(4)), "PS2D");
    for (const std::size_t at : {260u, 324u, 388u}) {
        EXPECT_EQ(read_cstring(sys, at), kSaveIconName);
    }
}

TEST(SaveIcon, IconHoldsItsVerticesAnimationAndTexture) {
    const Bytes icon = save_icon();
    const std::uint32_t vertices = read_u32(icon, 16);
    EXPECT_EQ(vertices % 3, 0u);
    // Per vertex: one shape of 8 bytes, a normal, texture coordinates and a colour.
    const std::size_t animation = 20 + vertices * (8 + 8 + 4 + 4);
    EXPECT_EQ(read_u32(icon, animation), 1u);
    EXPECT_EQ(icon.size(), animation + 44 + 128 * 128 * 2);
}

}  // namespace
}  // namespace trov::sample
