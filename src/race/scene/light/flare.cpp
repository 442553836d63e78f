/*
 * Reads flare meshes from their packed file and projects them, or a built-in disc, into a screen
 * batch with additive blending. `parse` walks the file's table, and each mesh goes through
 * `unpack_arrays` and `read_mesh`, which turn its strips into a plain list of triangles. Both
 * forms of `add_mesh` build a `Placement` and hand it to `project`, which does the perspective
 * division itself, so the batch receives window positions. `glow_room` has to agree with what
 * these methods append.
 */
#include "race/scene/light/flare.h"

#include <cmath>

#include "core/bytes/budget.h"
#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "model/mesh/vif.h"
#include "race/scene/light/glow.h"

namespace trov::race {
namespace {

constexpr std::size_t kCountOffset = 10;
constexpr std::size_t kTableOffset = 16;
constexpr std::size_t kQuadword = 16;

/// The three arrays of a mesh's packet.
struct FlareArrays {
    std::vector<std::array<float, 4>> positions;
    /// Entry 0 counts the strips; the others hold three times their triangles.
    std::vector<std::array<std::uint32_t, 4>> strips;
    std::vector<std::array<std::uint32_t, 4>> colours;
};

// Tells the arrays apart by format and target address: floats in threes at 0, single bytes at 64
// and bytes in fours at 128. Other unpacks are passed over, and a later one for the same array
// replaces the earlier.
FlareArrays unpack_arrays(ByteSpan stream) {
    FlareArrays arrays;
    for (const ps2::VifCommand& command : ps2::parse_vif(stream)) {
        if (!command.is_unpack()) {
            continue;
        }
        const ps2::VifUnpack unpack = command.unpack();
        if (unpack.vn == 2 && unpack.vl == 0 && unpack.addr == 0) {
            arrays.positions = ps2::unpack_floats(unpack);
        } else if (unpack.vn == 0 && unpack.vl == 2 && unpack.addr == 64) {
            arrays.strips = ps2::unpack_words(unpack);
        } else if (unpack.vn == 3 && unpack.vl == 2 && unpack.addr == 128) {
            arrays.colours = ps2::unpack_words(unpack);
        }
    }
    return arrays;
}

Flare::Mesh read_mesh(ByteSpan stream) {
    const auto [positions, strips, colours] = unpack_arrays(stream);
    // Positions and colours are read with the same index below, so their counts must match.
    if (positions.empty() || colours.size() != positions.size() || strips.empty()) {
        throw FormatError("flare mesh incomplete");
    }
    Flare::Mesh mesh;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        // Keeps the low eight bits, so it does not matter whether the unpacking extended the sign.
        const auto byte = [&](int c) { return static_cast<std::uint8_t>(colours[k][c]); };
        mesh.vertices.push_back({positions[k][0], positions[k][1], positions[k][2], byte(0),
                                 byte(1), byte(2), byte(3)});
    }
    // Strips lie end to end in the vertex array, and n triangles take n + 2 vertices. An entry of
    // 9 gives 3 triangles over 5 vertices, and the next strip starts 5 further on.
    std::uint32_t base = 0;
    // The stored count may exceed the entries that are there, so the array's size bounds the loop
    // too.
    for (std::size_t j = 1; j <= strips[0][0] && j < strips.size(); ++j) {
        const std::uint32_t triangles = strips[j][0] / 3;
        if (!range_fits(positions.size(), base, triangles + 2)) {
            throw FormatError("flare strip past the vertices");
        }
        // From base 0 this gives (0, 1, 2), (1, 2, 3) and (2, 3, 4). The order is not swapped, so
        // the winding alternates.
        for (std::uint32_t v = base; v < base + triangles; ++v) {
            mesh.indices.insert(mesh.indices.end(), {v, v + 1, v + 2});
        }
        base += triangles + 2;
    }
    return mesh;
}

Flare::Mesh make_disc() {
    constexpr int kStepsRound = 28;
    // Rim points keep a colour and alpha of zero, which makes the disc fade outwards. The
    // remainder makes the last point equal the first, so the ring closes exactly.
    const auto rim = [](int step) {
        const double angle = static_cast<float>(step % kStepsRound) * kPi / 14;
        return Flare::Vertex{static_cast<float>(std::cos(angle)),
                             static_cast<float>(std::sin(angle))};
    };
    const Flare::Vertex centre{0, 0, 0, 255, 255, 255, 255};
    Flare::Mesh disc;
    // Each pass covers a seventh of the circle with 4 vertices and two triangles that meet at the
    // centre, so `step` is also the index of its first vertex. In all that makes 28 vertices and
    // 42 indices.
    for (int step = 0; step < kStepsRound; step += 4) {
        const auto v = static_cast<std::uint32_t>(step);
        disc.vertices.insert(disc.vertices.end(),
                             {rim(step), centre, rim(step + 2), rim(step + 4)});
        disc.indices.insert(disc.indices.end(), {v, v + 1, v + 2, v + 1, v + 2, v + 3});
    }
    return disc;
}

/// Where a mesh stands before the eye.
struct Placement {
    Vec2 centre;
    float depth;
    Vec2 x_axis;
    Vec2 y_axis;
    float z_scale;
};

void project(const Flare::Mesh& mesh, render::ScreenBatch& batch, const render::Frustum& frustum,
             const SDL_FRect& rect, const Placement& place, Vec3 tint, float alpha, float z) {
    // Taken before the corners go in, because the mesh's indices count from its own first vertex.
    const std::size_t first_corner = batch.vertices.size();
    for (const Flare::Vertex& vertex : mesh.vertices) {
        const Vec2 offset = place.centre + place.x_axis * vertex.x + place.y_axis * vertex.y;
        // A raised vertex is divided by less, so it spreads further: an offset of 2 at depth 10
        // has a slope of 0.2, but 0.25 when its scaled z is 2.
        const Vec2 at = to_screen(rect, frustum, offset / (place.depth - vertex.z * place.z_scale));
        const std::uint32_t colour = Flare::gs_color(vertex, tint, alpha);
        const auto channel = [colour](int c) { return rgba_channel(colour, c) / 255.0f; };
        batch.vertices.push_back(
            {at.x, at.y, channel(0), channel(1), channel(2), channel(3), 0, 0, z});
    }
    batch.add_appended(nullptr, first_corner, mesh.indices, 2, render::BlendMode::additive);
}

}  // namespace

std::vector<Flare::Mesh> Flare::parse(ByteSpan file) {
    std::vector<Mesh> meshes;
    const std::size_t count = file.empty() ? 0 : read_u16(file, kCountOffset);
    Budget budget(kParseLimit, "flare mesh out of range");
    for (std::size_t i = 0; i < count; ++i) {
        // A table entry takes 8 bytes, the offset and then the size in quadwords, so a size of 5
        // means 80 bytes.
        const std::size_t offset = read_u32(file, kTableOffset + 8 * i);
        const std::size_t size = kQuadword * read_u16(file, kTableOffset + 8 * i + 4);
        if (!fits(file, offset, size)) {
            throw FormatError("flare mesh out of range");
        }
        // Entries may point at the same bytes, so the file's size alone does not bound the total
        // work.
        budget.spend(size);
        meshes.push_back(read_mesh(slice(file, offset, size)));
    }
    return meshes;
}

const Flare::Mesh& Flare::disc_mesh() {
    static const Mesh disc = make_disc();
    return disc;
}

render::ScreenBatch::Room Flare::glow_room() const {
    // A sprite's quad: four corners, two triangles, one run.
    render::ScreenBatch::Room room{4, 6, 1};
    if (!meshes.empty()) {
        room = {};
        for (const Mesh& mesh : meshes) {
            room += {mesh.vertices.size(), mesh.indices.size(), 1};
        }
    }
    const Mesh& disc = disc_mesh();
    // Without meshes the sum is 4 + 28 vertices, 6 + 42 indices and 2 runs.
    room += {disc.vertices.size(), disc.indices.size(), 1};
    return room;
}

std::uint32_t Flare::gs_color(const Vertex& vertex, Vec3 tint, float alpha) {
    const auto byte = [](float value) { return saturate_cast<std::uint8_t>(value); };
    // The opacity is cut to a whole byte before it meets the vertex's alpha, and the tint touches
    // only the colour. Channels clamp one by one: a tint of 3 on 100 gives 255.
    const float opacity = byte(alpha * 255) / 255.0f;
    return pack_rgba(byte(tint.x * vertex.r), byte(tint.y * vertex.g), byte(tint.z * vertex.b),
                     byte(opacity * vertex.a));
}

void Flare::add_mesh(const Mesh& mesh, render::ScreenBatch& batch, const render::Frustum& frustum,
                     const SDL_FRect& rect, float x, float y, float depth, float scale_x,
                     float scale_y, Vec3 tint, float alpha, float z) {
    // The mesh's z grows with `scale_x`, so equal scales keep its proportions in depth.
    const Placement place{{x, y}, depth, {scale_x, 0}, {0, scale_y}, scale_x};
    project(mesh, batch, frustum, rect, place, tint, alpha, z);
}

void Flare::add_mesh(const Mesh& mesh, render::ScreenBatch& batch, const render::Frustum& frustum,
                     const SDL_FRect& rect, float x, float y, float depth,
                     const std::array<float, 4>& m, Vec3 tint, float alpha, float z) {
    // The axes say nothing about z, which is used as stored. The disc is flat, so this makes no
    // difference to it.
    const Placement place{{x, y}, depth, {m[0], m[1]}, {m[2], m[3]}, 1};
    project(mesh, batch, frustum, rect, place, tint, alpha, z);
}

void Flare::add(render::ScreenBatch& batch, const render::Frustum& frustum, const SDL_FRect& rect,
                float x, float y, float depth, float size, Vec3 tint, float alpha) const {
    for (const Mesh& mesh : meshes) {
        add_mesh(mesh, batch, frustum, rect, x, y, depth, size, size, tint, alpha, 1);
    }
}

}  // namespace trov::race
