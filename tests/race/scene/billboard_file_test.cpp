/*
 * Writes small billboard blocks byte by byte and checks what BillboardFile::parse() makes of them.
 * billboard_block() lays out a header, one sprite type with its corners and colours, the group
 * offsets, the sprite lists and, if given, a texture set. The parser turns each filled group into
 * a mesh of the model and also lists the sprites on their own. The tests vary the groups, pictures
 * and type count to reach the fallbacks for numbers that lead nowhere.
 */
#include "race/scene/course/billboard_file.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "sample/kit/texture_set.h"

namespace trov::race {
namespace {

// One sprite as it stands in a group's list: 16 bytes, two 16-bit numbers and three floats. The
// offsets in billboard_block() count on that size.
struct Entry {
    std::uint16_t type = 0;
    std::uint16_t texture = 0;
    Vec3 pos;
};

/// A block of one sprite type (corners 0..31 by 0..63 texels) and one list per group; an empty
/// list stands for a group offset of 0.
Bytes billboard_block(const std::vector<std::vector<Entry>>& groups, const Bytes& textures,
                      std::uint32_t corner_colour = 0x40808080) {
    // Offsets from the start of the block, which must match what is written below: the header
    // fills 40 bytes, the type 16, its four corners 32 and their colours 16. The group table thus
    // starts at 104.
    constexpr std::uint32_t kTypes = 40;
    constexpr std::uint32_t kCorners = kTypes + 16;
    constexpr std::uint32_t kColours = kCorners + 32;
    constexpr std::uint32_t kGroups = kColours + 16;
    ByteWriter out;
    out.text("BLBd");
    out.zeros(12);
    out.u16(static_cast<std::uint16_t>(groups.size()));
    out.u16(0);
    out.u16(1);
    out.u16(0);
    out.u32(kGroups);
    // The place of the texture set is known only once the lists are written, so its offset is
    // patched in at the end. Without textures it stays 0.
    const std::size_t tex1_at = out.size();
    out.u32(0);
    out.u32(0);
    out.u32(kTypes);
    out.f32(0.5f);
    out.f32(2);
    out.u32(kCorners);
    out.u32(kColours);
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{31, 0}, Vec2{0, 63}, Vec2{31, 63}}) {
        out.f32(corner.x);
        out.f32(corner.y);
    }
    for (int k = 0; k < 4; ++k) {
        out.u32(corner_colour);
    }
    // The lists follow the group table in the order of the groups, each a 4-byte count and 16
    // bytes per sprite. For groups of 0, 4 and 1 sprites the table ends at 104 + 12 = 116, so the
    // offsets are 0, 116 and 116 + 68 = 184. The writing loop must skip the same empty groups, or
    // the offsets would no longer fit.
    std::uint32_t list = kGroups + 4 * static_cast<std::uint32_t>(groups.size());
    for (const std::vector<Entry>& entries : groups) {
        out.u32(entries.empty() ? 0 : list);
        list += entries.empty() ? 0 : 4 + 16 * static_cast<std::uint32_t>(entries.size());
    }
    for (const std::vector<Entry>& entries : groups) {
        if (entries.empty()) {
            continue;
        }
        out.u32(static_cast<std::uint32_t>(entries.size()));
        for (const Entry& entry : entries) {
            out.u16(entry.type);
            out.u16(entry.texture);
            out.f32(entry.pos.x);
            out.f32(entry.pos.y);
            out.f32(entry.pos.z);
        }
    }
    if (!textures.empty()) {
        // Pads to a multiple of 16: after 204 bytes, 204 % 16 = 12 and 4 zeros follow. The outer
        // remainder keeps an already aligned block from getting 16 more.
        out.zeros((16 - out.size() % 16) % 16);
        out.patch<std::uint32_t>(tex1_at, static_cast<std::uint32_t>(out.size()));
        out.bytes(textures);
    }
    return out.take();
}

Bytes five_pictures() {
    std::vector<sample::Picture> pictures;
    for (std::uint32_t i = 0; i < 5; ++i) {
        // The pictures differ in their red, from 0 to 160. Their 32 by 64 texels fit the corners,
        // which end at 31 and 63.
        pictures.emplace_back(32, 64, pack_rgba(40 * i, 0, 0, 255));
    }
    return sample::texture_set_of(pictures);
}

std::vector<std::int32_t> textures_used(const scene::Mesh& mesh) {
    std::vector<std::int32_t> used;
    for (const scene::Primitive& primitive : mesh.primitives) {
        // A sprite is two triangles, or 6 indices. Naming the texture once per sprite gives the
        // same answer whether or not neighbours share a primitive.
        used.insert(used.end(), primitive.count / 6, primitive.texture);
    }
    return used;
}

TEST(Billboards, CornersTellTheirSideAndHeightFromTheirTexels) {
    std::array<float, 4> side{};
    std::array<float, 4> up{};
    // The larger horizontal texel is side 1. The smaller vertical texel is the top, as rows count
    // downwards in a picture.
    sprite_corners({0, 31, 0, 31}, {0, 0, 63, 63}, side, up);
    EXPECT_THAT(side, testing::ElementsAre(-1, 1, -1, 1));
    EXPECT_THAT(up, testing::ElementsAre(1, 1, 0, 0));
    // With the texels reversed the heights swap, but the sides do not.
    sprite_corners({31, 0, 31, 0}, {63, 63, 0, 0}, side, up);
    EXPECT_THAT(side, testing::ElementsAre(-1, 1, -1, 1)) << "corner 0 is always on side -1";
    EXPECT_THAT(up, testing::ElementsAre(0, 0, 1, 1));
}

TEST(Billboards, SpritesTakeTheirGroupsNodeAndAPictureThatExists) {
    const Bytes pictures = five_pictures();
    // Texture numbers count from 1, so 2 means picture 1 and 5 means picture 4. The last sprite of
    // the second group has type 1, one past a table that holds only type 0.
    const Bytes block = billboard_block(
        {{}, {{0, 0, {1, 2, 3}}, {0, 7, {}}, {0, 2, {}}, {1, 2, {}}}, {{0, 5, {}}}}, pictures);
    const BillboardFile file = BillboardFile::parse(block, "test");
    EXPECT_EQ(file.model.name, "test/billboards");
    ASSERT_EQ(file.sprites.size(), 4u) << "the sprite of a type past the table is skipped";
    EXPECT_EQ(file.model.textures.size(), 5u);
    EXPECT_EQ(file.model.textures[0].name, "test/billboard0");

    ASSERT_EQ(file.model.meshes.size(), 2u) << "the empty group makes no mesh";
    const scene::Mesh& first = file.model.meshes[0];
    EXPECT_EQ(first.name, "billboards1");
    // The node is the number of the group, not of the mesh, so the empty group 0 still counts.
    EXPECT_EQ(first.node, 1);
    EXPECT_THAT(textures_used(first), testing::ElementsAre(0, 0, 1))
        << "numbers 0 and 7 of five fall back to the first picture";
    EXPECT_EQ(first.primitives[0].flags, scene::kAlphaTest | scene::kDoubleSided | scene::kUnlit);
    EXPECT_EQ(file.model.meshes[1].node, 2);
    EXPECT_THAT(textures_used(file.model.meshes[1]), testing::ElementsAre(4));

    const BillboardSprite& sprite = file.sprites[0];
    EXPECT_EQ(sprite.pos, (Vec3{1, 2, 3}));
    EXPECT_EQ(sprite.half_width, 0.5f);
    EXPECT_EQ(sprite.height, 2);
    const scene::Vertex& top_left = first.vertices[0];
    // The sprite stands on its position: x is 1 - 0.5 and y is 2 + 2, the full height above its
    // foot.
    EXPECT_THAT(top_left.position, testing::ElementsAre(0.5f, 4, 3));
    EXPECT_EQ(top_left.colour, 0x80FFFFFFu) << "0x80 and more is full, 0x40 is half";
    EXPECT_EQ(top_left.uv, (scene::Float2{0, 0}));
    EXPECT_EQ(first.vertices[3].uv, (scene::Float2{31.0f / 32, 63.0f / 64}))
        << "corner texels become coordinates over the 32 by 64 picture";
}

TEST(Billboards, WithoutPicturesSpritesAreUntexturedAndEmptyGroupsLoadNothing) {
    const BillboardFile bare = BillboardFile::parse(billboard_block({{{0, 3, {}}}}, {}), "bare");
    ASSERT_EQ(bare.model.meshes.size(), 1u);
    EXPECT_EQ(bare.model.meshes[0].primitives[0].texture, -1);
    // Without a picture there is no size to divide the texels by.
    EXPECT_EQ(bare.model.meshes[0].vertices[1].uv, (scene::Float2{31, 0})) << "texels as stored";

    EXPECT_TRUE(BillboardFile::parse(billboard_block({{}, {}}, {}), "none").sprites.empty());
    Bytes no_types = billboard_block({{{0, 0, {}}}}, {});
    // Offset 20 holds the number of types. At 0, even type 0 lies past the table.
    store_le<std::uint16_t>(no_types, 20, 0);
    EXPECT_TRUE(BillboardFile::parse(no_types, "none").sprites.empty());
}

}  // namespace
}  // namespace trov::race
