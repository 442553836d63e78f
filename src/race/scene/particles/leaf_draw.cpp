/*
 * Turns the live leaves of the particle pool into one draw item per frame. load cuts the leaf
 * pictures out of a texture set and builds a single mesh with a fixed block of quads for each
 * kind, whose vertices stay on the CPU as well. add_items then walks the pool's active list,
 * writes those vertices in world space from positions and angles blended between two ticks, and
 * uploads them whole. Without a successful load it adds nothing.
 */
#include "race/scene/particles/leaf_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/color/rgba.h"
#include "core/log/log.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/gs_memory.h"
#include "race/scene/common/effect_model.h"
#include "render/math/matrix.h"
#include "sim/record/particles/sparks.h"

namespace trov::race {
namespace {

using ee::to_host;

constexpr std::size_t kVerticesPerKind = 4 * LeafDraw::kQuadsPerKind;
constexpr std::size_t kIndicesPerKind = 6 * LeafDraw::kQuadsPerKind;
/// Tested, so that a leaf's outline is cut out of its picture.
constexpr std::uint32_t kLeafFlags = scene::kAlphaTest | scene::kDoubleSided | scene::kUnlit;
constexpr std::uint8_t kFullScale = 128;
/// Below the course, out of sight, where unused quads wait.
constexpr float kParkedDepth = 1000;

Vec3 host_vector(const sim::exact::Vec3& v) {
    return {to_host(v.x), to_host(v.y), to_host(v.z)};
}

/// The shorter way round between the last two ticks.
float turned(float previous, float current, float fraction) {
    // std::remainder brings the difference within half a turn either way. From 3.0 to -3.0 radians
    // the raw difference is -6.0 and the remainder about 0.283, so the leaf turns on through pi
    // instead of spinning back through zero.
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    return previous + fraction * std::remainder(current - previous, kTurn);
}

struct LeafAxes {
    Vec3 x;
    Vec3 normal;
    Vec3 z;
};

// The leaf turns about z first, then x, then y. At zero angles it lies flat with its normal
// straight up. The three vectors keep unit length and right angles, so placing corners with x and
// z does not change the outline's size.
LeafAxes leaf_axes(Vec3 angles) {
    const float ca = std::cos(angles.x), sa = std::sin(angles.x);
    const float cb = std::cos(angles.y), sb = std::sin(angles.y);
    const float cg = std::cos(angles.z), sg = std::sin(angles.z);
    return {{cb * cg - sb * sa * sg, -ca * sg, sb * cg + cb * sa * sg},
            {cb * sg + sb * sa * cg, ca * cg, sb * sg - cb * sa * cg},
            {-ca * sb, sa, ca * cb}};
}

std::uint8_t shade_byte(float value) {
    return value >= kFullScale ? kFullScale
                               : static_cast<std::uint8_t>(std::floor(std::max(value, 0.0f)));
}

// Goes from a full scale of 128 to one of 255: 64 becomes 128, and 128 would become 256, hence the
// cap.
std::uint32_t doubled(std::uint32_t colour) {
    const auto channel = [&](int c) {
        return static_cast<std::uint8_t>(std::min(2 * rgba_channel(colour, c), 255));
    };
    return pack_rgba(channel(0), channel(1), channel(2), 255);
}

/// Eight primitives, one for each kind's block of quads and picture.
scene::Model leaves_model(std::vector<scene::Texture> textures) {
    scene::Model model =
        single_mesh_model("leaves", uncullable_vertices(LeafDraw::kKinds * kVerticesPerKind), {},
                          kLeafFlags, std::move(textures));
    scene::Mesh& mesh = model.meshes[0];
    mesh.primitives.clear();
    for (std::uint32_t kind = 0; kind < LeafDraw::kKinds; ++kind) {
        for (std::uint32_t k = 0; k < LeafDraw::kQuadsPerKind; ++k) {
            // Kind 2, for example, starts at vertex 1024 and index 1536. The corners lie in rows
            // of two, not round the outline, so the triangles share the edge between corners 1 and
            // 2, and kUv in add_items has to keep that order.
            const std::uint32_t o = kind * kVerticesPerKind + 4 * k;
            mesh.indices.insert(mesh.indices.end(), {o, o + 1, o + 2, o + 2, o + 1, o + 3});
        }
        scene::Primitive& primitive = mesh.primitives.emplace_back();
        primitive.first = kind * kIndicesPerKind;
        primitive.count = kIndicesPerKind;
        primitive.texture = static_cast<std::int32_t>(kind);
        primitive.flags = kLeafFlags;
    }
    return model;
}

std::vector<scene::Texture> leaf_pictures(ByteSpan pictures) {
    const Tex1 set = Tex1::parse(pictures);
    // Image 0 is skipped below, so eight leaf pictures need at least nine images in the set; with
    // fewer, load returns false.
    if (set.textures.size() <= LeafDraw::kKinds) {
        return {};
    }
    GsMemory memory;
    set.upload(pictures, memory);
    std::vector<scene::Texture> textures;
    for (std::size_t i = 1; i <= LeafDraw::kKinds; ++i) {
        Tex1::Image picture = set.decode(memory, i);
        texture_pack::replace_decoded(pictures, i, picture);
        textures.push_back(clamped_texture("leaf" + std::to_string(i), std::move(picture)));
    }
    return textures;
}

}  // namespace

std::uint32_t leaf_color(Vec3 normal, bool facing, float brightness, const LeafLight& light,
                         float offset, float gain) {
    const float reach = length(light.direction);
    // The minus makes the cosine positive when the normal points against direction, so direction
    // is the way the light travels.
    const float cosine = reach > 0 ? -dot(normal, light.direction) / reach : 0;
    float diffuse = (brightness * gain + offset) * cosine;
    // Seen from the back, the leaf is lit as if its normal pointed the other way, and light on the
    // unseen side counts as none. With brightness 1, gain 0.5, offset 0.25 and a cosine of 1,
    // diffuse is 0.75; an ambient of 0.25 and a light of 0.5 then give (0.25 + 0.375) * 128 = 80.
    diffuse = std::max(facing ? diffuse : -diffuse, 0.0f);
    const auto channel = [&](float ambient, float lit) {
        return shade_byte((brightness * ambient + lit * diffuse) * kFullScale);
    };
    return pack_rgba(channel(light.ambient.x, light.diffuse.x),
                     channel(light.ambient.y, light.diffuse.y),
                     channel(light.ambient.z, light.diffuse.z), kFullScale);
}

bool LeafDraw::load(render::GpuContext& context, ByteSpan pictures) {
    model.reset();
    vertices.clear();
    if (pictures.empty()) {
        return false;
    }
    try {
        std::vector<scene::Texture> textures = leaf_pictures(pictures);
        if (textures.empty()) {
            return false;
        }
        scene::Model leaves = leaves_model(std::move(textures));
        model = std::make_unique<render::GpuModel>(context, leaves);
        vertices = std::move(leaves.meshes[0].vertices);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Leaves: race/particle.img: %s", error.what());
        model.reset();
        vertices.clear();
        return false;
    }
    return true;
}

void LeafDraw::add_items(std::vector<render::DrawItem>& items, const sim::exact::Sparks& pool,
                         float fraction, const render::Mat4& view, const LeafLight& light) {
    if (!model || pool.leaves_on == 0) {
        return;
    }
    const Vec3 moved = view.column(3);
    // Which face of a leaf looks at the camera is a question of the world, where the leaves are.
    const Vec3 eye = render::inverse(view).column(3);
    const float offset = to_host(pool.leaf_rules.shade_scale);
    const float gain = to_host(pool.leaf_rules.shade_base);
    std::array<std::size_t, kKinds> quads{};
    for (int slot = pool.active_head; slot >= 0 && slot < sim::exact::Sparks::kSlots;
         slot = pool.slots[slot].next) {
        if (pool.leaf_flags[slot] == 0) {
            continue;
        }
        const sim::exact::Leaf& leaf = pool.leaves[slot];
        // A shape beyond the last kind is drawn as the last one, which keeps the index inside the
        // blocks.
        const std::size_t kind = std::min<std::size_t>(leaf.shape, kKinds - 1);
        const Vec3 before = host_vector(leaf.prev_angles);
        const Vec3 now = host_vector(leaf.angles);
        const LeafAxes axes =
            leaf_axes({turned(before.x, now.x, fraction), turned(before.y, now.y, fraction),
                       turned(before.z, now.z, fraction)});
        const Vec3 from = host_vector(leaf.prev_pos);
        const Vec3 p = from + (host_vector(leaf.pos) - from) * fraction;
        const bool facing = dot(axes.normal, p - eye) < 0;
        const std::uint32_t colour =
            doubled(leaf_color(axes.normal, facing, to_host(leaf.shade), light, offset, gain));

        constexpr std::array<scene::Float2, 4> kUv = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        const auto& outline = pool.leaf_rules.shapes[kind].corners;
        // The counter hands each leaf the next free quad of its kind. A kind may have at most
        // kQuadsPerKind leaves, or its quads would run into the next block.
        const std::size_t first = kind * kVerticesPerKind + 4 * quads[kind]++;
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec3 corner = p + axes.x * to_host(outline[k].x) + axes.z * to_host(outline[k].z);
            vertices[first + k] = {{corner.x, corner.y, corner.z},
                                   {axes.normal.x, axes.normal.y, axes.normal.z},
                                   kUv[k],
                                   colour};
        }
    }
    if (std::ranges::all_of(quads, [](std::size_t count) { return count == 0; })) {
        return;
    }
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        // The index buffer never changes, so spare quads are still drawn. All four corners of each
        // get one point, which leaves it no area and removes an earlier frame's leaf.
        const auto first = vertices.begin() +
                           static_cast<std::ptrdiff_t>(kind * kVerticesPerKind + 4 * quads[kind]);
        const auto end =
            vertices.begin() + static_cast<std::ptrdiff_t>((kind + 1) * kVerticesPerKind);
        std::fill(
            first, end,
            scene::Vertex{.position = {-moved.x, -kParkedDepth - moved.y, -moved.z}, .colour = 0});
    }
    model->update_vertices(vertices);
    // The item holds a bare pointer to the model, so it must be used up before load runs again or
    // this object goes.
    items.push_back({.model = model.get(), .no_cull = true});
}

}  // namespace trov::race
