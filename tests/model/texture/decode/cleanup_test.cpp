/*
 * Tests two cleanups of decoded textures on pictures one texel high: giving transparent texels the
 * colour of their neighbours, and marking primitives whose UVs stay inside the texture or one cell
 * of it.
 */
#include <gmock/gmock.h>

#include "model/texture/decode/colour_cut.h"
#include "model/texture/decode/inside_uvs.h"

namespace trov::zvm1 {
namespace {

using testing::ElementsAre;

scene::Texture row_of(std::vector<std::uint32_t> pixels) {
    scene::Texture texture;
    // The size must be read before the pixels are moved away below.
    texture.width = pixels.size();
    texture.height = 1;
    texture.texels = scene::Texels(std::move(pixels));
    return texture;
}

TEST(ColourCut, SpreadsColourRingByRing) {
    // The first ring fills the texels beside an opaque one. The second reaches the texel between
    // 0x10 and 0x21 from both sides and takes their rounded mean, 0x19. Alpha stays 0.
    const scene::Texture source = row_of({9, 9, 0xFF000010, 9, 9, 9, 0xFF000021});
    scene::Texture clamped = source;
    colour_cut_texels(clamped, false, false);
    EXPECT_THAT(clamped.texels.pixels(),
                ElementsAre(0x10, 0x10, 0xFF000010, 0x10, 0x19, 0x21, 0xFF000021));

    scene::Texture wrapped = source;
    colour_cut_texels(wrapped);
    // With wrapping, the first texel touches the last one and gets 0x21 in the first ring.
    EXPECT_EQ(wrapped.texels.pixels()[0], 0x21u);
    EXPECT_EQ(source.texels.pixels()[0], 9u);
}

TEST(InsideUvs, FindsTheCellOfAnAtlas) {
    const auto marked = [](float u0, float u1, std::uint32_t beside) {
        scene::Mesh mesh;
        mesh.vertices = {{.uv = {u0, 0}}, {.uv = {u1, 0}}, {.uv = {u1, 1}}};
        mesh.indices = {0, 1, 2};
        mesh.primitives.emplace_back().count = 3;
        mesh.primitives[0].texture = 0;
        const std::vector textures{row_of({beside, 0, 0, 0})};
        EXPECT_EQ(mark_inside_uvs(mesh, nullptr, &textures), 1);
        return std::pair(mesh.primitives[0].flags, mesh.primitives[0].uv_region);
    };
    constexpr std::uint32_t kBoth = scene::kClampU | scene::kClampV;
    // The cell 0.25 to 0.5 is texel 1 of 4. A region is set because its neighbour differs clearly;
    // a difference of 8, or an edge at 0.3 that falls between texel borders, leaves just the clamp
    // flags. A u of 2 repeats the texture, so u is not clamped either.
    EXPECT_EQ(marked(0.25f, 0.5f, 0x1E1E1E), std::pair(kBoth, scene::Float4{0.25f, 0, 0.5f, 0}));
    EXPECT_EQ(marked(0.25f, 0.5f, 0x080808), std::pair(kBoth, scene::Float4{}));
    EXPECT_EQ(marked(0.3f, 0.5f, 0x1E1E1E), std::pair(kBoth, scene::Float4{}));
    EXPECT_EQ(marked(0.25f, 2, 0x1E1E1E), std::pair(scene::kClampV, scene::Float4{}));
}

}  // namespace
}  // namespace trov::zvm1
