/*
 * Reads a course's block of upright sprites into a sprite list and a matching model. The header
 * leads to a table of groups, a table of sprite types and an optional picture set. Pictures are
 * read first, because each sprite's texture number and coordinates are resolved against them.
 * Every accepted sprite adds one list entry and four vertices in the same order, so vertex i
 * belongs to sprite i / 4; the code that later turns the sprites depends on this.
 */
#include "race/scene/course/billboard_file.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/bytes/budget.h"
#include "core/color/rgba.h"
#include "model/scene/transform.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/gs_memory.h"
#include "race/scene/common/effect_model.h"

namespace trov::race {
namespace {

constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kTypeSize = 16;

/// The block's colours are at full strength from 128 on.
std::uint32_t doubled(std::uint32_t colour) {
    // 64 becomes 128, while 128 would become 256 and is held at 255.
    const auto channel = [colour](int c) { return round_channel(2 * rgba_channel(colour, c)); };
    return pack_rgba(channel(0), channel(1), channel(2), channel(3));
}

// Good for one `read`, which moves the result out. It keeps a reference to the course name, which
// must outlive it.
class BillboardReader {
public:
    BillboardReader(ByteSpan block, const std::string& course_name)
        : block_(block), name_(course_name) {}

    BillboardFile read() {
        file_.model.name = name_ + "/billboards";
        if (block_.size() < kHeaderSize || !has_magic(block_, "BLBd")) {
            return std::move(file_);
        }
        const std::size_t groups = read_u16(block_, 16);
        const std::size_t group_table = read_u32(block_, 24);
        type_count_ = read_u16(block_, 20);
        type_table_ = read_u32(block_, 36);
        // Both tables are checked whole here, so the later reads of group offsets and types need
        // no check of their own.
        if (groups == 0 || type_count_ == 0 || !fits(block_, group_table, 4 * groups) ||
            !fits(block_, type_table_, kTypeSize * type_count_)) {
            return std::move(file_);
        }
        const std::size_t textures = read_u32(block_, 28);
        // Without a picture set the sprites are still read, but they get texture -1.
        if (textures < block_.size() && Tex1::is_tex1(slice(block_, textures))) {
            read_textures(slice(block_, textures));
        }
        for (std::size_t group = 0; group < groups; ++group) {
            read_group(group, read_u32(block_, group_table + 4 * group));
        }
        file_.model.compute_bounds();
        return std::move(file_);
    }

private:
    using IndicesByTexture = std::map<std::int32_t, std::vector<std::uint32_t>>;

    void read_textures(ByteSpan set) {
        tex1_ = Tex1::parse(set);
        GsMemory memory;
        tex1_.upload(set, memory);
        ClutTextures animated = tex1_.animations.empty() ? ClutTextures() : ClutTextures(set, true);
        for (std::uint32_t i = 0; i < tex1_.textures.size(); ++i) {
            Tex1::Image picture = tex1_.decode(memory, i);
            budget_.spend(picture.rgba.size() * sizeof(std::uint32_t));
            const std::vector<std::uint32_t>* current = animated.rgba(i);
            // Where the palette animation has its own colours for this picture, they replace the
            // decoded ones, provided the number of texels agrees.
            if (current && current->size() == picture.rgba.size()) {
                picture.rgba = *current;
            }
            if (texture_pack::replace_decoded(set, i, picture)) {
                // A picture taken from the texture pack is withdrawn from the palette animation.
                animated.erase(i);
            }
            file_.model.textures.push_back(
                clamped_texture(name_ + "/billboard" + std::to_string(i), std::move(picture)));
        }
        if (!animated.records().empty()) {
            file_.palettes.push_back({0, std::move(animated)});
        }
    }

    void read_group(std::size_t group, std::size_t offset) {
        // An offset of 0 or one outside the block counts as an empty group, which adds no mesh.
        const std::size_t count =
            offset != 0 && fits(block_, offset, 4) ? read_u32(block_, offset) : 0;
        if (!fits(block_, offset + 4, kEntrySize * count)) {
            return;
        }
        // Charged for the full count before any sprite is read, even if some are skipped later.
        budget_.spend(count * 4 * sizeof(scene::Vertex));
        scene::Mesh mesh;
        mesh.name = "billboards" + std::to_string(group);
        // The node is the group's own number, so it stays right when empty groups leave no mesh.
        // `Billboards::add_items` selects groups by it.
        mesh.node = static_cast<std::int32_t>(group);
        IndicesByTexture by_texture;
        for (std::size_t i = 0; i < count; ++i) {
            read_sprite(slice(block_, offset + 4 + kEntrySize * i, kEntrySize), mesh, by_texture);
        }
        // One primitive per texture, in ascending order. Only indices are regrouped; the vertices
        // stay in sprite order.
        for (const auto& [texture, indices] : by_texture) {
            mesh.primitives.push_back(
                {.first = static_cast<std::uint32_t>(mesh.indices.size()),
                 .count = static_cast<std::uint32_t>(indices.size()),
                 .texture = texture,
                 .flags = scene::kAlphaTest | scene::kDoubleSided | scene::kUnlit});
            mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
        }
        if (!mesh.vertices.empty()) {
            file_.model.meshes.push_back(std::move(mesh));
        }
    }

    std::int32_t texture_for(std::size_t number) const {
        if (tex1_.textures.empty()) {
            return -1;
        }
        // Numbers count from 1: with five pictures, 3 gives index 2, while 0 and 6 both fall back
        // to the first picture.
        const bool exists = number >= 1 && number <= tex1_.textures.size();
        return exists ? static_cast<std::int32_t>(number - 1) : 0;
    }

    void read_sprite(ByteSpan entry, scene::Mesh& mesh, IndicesByTexture& by_texture) {
        if (read_u16(entry, 0) >= type_count_) {
            return;
        }
        const ByteSpan type =
            slice(block_, type_table_ + kTypeSize * read_u16(entry, 0), kTypeSize);
        const std::size_t corners = read_u32(type, 8);
        const std::size_t colours = read_u32(type, 12);
        // A sprite is dropped before anything is stored, so the sprite list and the vertices
        // cannot fall out of step.
        if (!fits(block_, corners, 32) || !fits(block_, colours, 16)) {
            return;
        }
        const auto uv = read_le<std::array<Vec2, 4>>(block_, corners);
        BillboardSprite sprite{read_le<Vec3>(entry, 4), read_f32(type, 0), read_f32(type, 4)};
        sprite_corners({uv[0].x, uv[1].x, uv[2].x, uv[3].x}, {uv[0].y, uv[1].y, uv[2].y, uv[3].y},
                       sprite.side, sprite.up);
        file_.sprites.push_back(sprite);

        const std::int32_t texture = texture_for(read_u16(entry, 2));
        // The sprite's first vertex, taken before its four are added.
        const auto z = static_cast<std::uint32_t>(mesh.vertices.size());
        std::vector<std::uint32_t>& indices = by_texture[texture];
        // The corners run in zigzag order, with corner 3 opposite corner 0, so `quad_indices`
        // would not fit here.
        indices.insert(indices.end(), {z, z + 1, z + 2, z + 2, z + 1, z + 3});
        for (std::size_t k = 0; k < 4; ++k) {
            // With no texture there is no size to divide by, so the coordinates stay in texels.
            const Vec2 corner = texture >= 0 ? picture_uv(texture, uv[k]) : uv[k];
            mesh.vertices.push_back({scene::to_array(sprite.corner(k, {1, 0, 0})),
                                     {0, 1, 0},
                                     {corner.x, corner.y},
                                     doubled(read_u32(block_, colours + 4 * k))});
        }
    }

    /// The block gives corners in texels of the whole texture; the model wants them over its
    /// picture, which may be only the texture's region.
    Vec2 picture_uv(std::int32_t texture, Vec2 texel) const {
        const auto index = static_cast<std::size_t>(texture);
        const Tex0& tex0 = tex1_.textures[index].tex0;
        // Texel 64 of a texture 128 wide becomes 0.5 of the whole, which `region_uv` then maps to
        // the decoded region.
        const auto [u, v] = tex1_.region_uv(index, texel.x / static_cast<float>(tex0.width()),
                                            texel.y / static_cast<float>(tex0.height()));
        return {u, v};
    }

    ByteSpan block_;
    const std::string& name_;
    std::size_t type_count_ = 0;
    std::size_t type_table_ = 0;
    Tex1 tex1_;
    Budget budget_{kParseLimit, "billboards too large"};
    BillboardFile file_;
};

}  // namespace

void sprite_corners(const std::array<float, 4>& u, const std::array<float, 4>& v,
                    std::array<float, 4>& side, std::array<float, 4>& up) {
    const float half_width = (std::ranges::max(u) - std::ranges::min(u)) / 2;
    const float middle = (std::ranges::min(v) + std::ranges::max(v)) / 2;
    for (std::size_t k = 0; k < 4; ++k) {
        // Sides are judged by distance from corner 0, so a mirrored picture keeps its corners in
        // place: u of 0, 64, 0, 64 and of 64, 0, 64, 0 both give -1, 1, -1, 1.
        side[k] = std::fabs(u[k] - u[0]) <= half_width ? -1 : 1;
        // Smaller v is higher in the picture, so v of 0 and 32 give 1 and 0.
        up[k] = v[k] < middle ? 1 : 0;
    }
}

BillboardFile BillboardFile::parse(ByteSpan block, const std::string& course_name) {
    return BillboardReader(block, course_name).read();
}

}  // namespace trov::race
