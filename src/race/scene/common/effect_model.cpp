/*
 * Building blocks that turn raw pictures and vertex lists into small models ready to draw. A
 * picture decoded from a Tex1 set becomes a clamped texture, which is then joined with vertices
 * and indices into a model of one mesh. Nothing is kept between calls.
 */
#include "race/scene/common/effect_model.h"

#include "core/color/rgba.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/gs_memory.h"

namespace trov::race {

scene::Model single_mesh_model(std::string name, std::vector<scene::Vertex> vertices,
                               std::vector<std::uint32_t> indices, std::uint32_t flags,
                               std::vector<scene::Texture> textures) {
    scene::Model model;
    model.name = std::move(name);
    model.textures = std::move(textures);
    scene::Mesh& mesh = model.meshes.emplace_back();
    mesh.name = model.name;
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(indices);
    scene::Primitive& primitive = mesh.primitives.emplace_back();
    primitive.count = static_cast<std::uint32_t>(mesh.indices.size());
    // -1 means no texture. Textures after the first travel with the model, but this primitive does
    // not use them.
    primitive.texture = model.textures.empty() ? -1 : 0;
    primitive.flags = flags;
    model.compute_bounds();
    return model;
}

std::vector<std::uint32_t> quad_indices(std::size_t quads) {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t at = 0; at < 4 * quads; at += 4) {
        // The second quad gives 4, 5, 6, 4, 6, 7. Both triangles share the diagonal from the first
        // corner to the third, so corners in zigzag order would leave the quad misshapen.
        indices.insert(indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
    return indices;
}

std::vector<scene::Vertex> uncullable_vertices(std::size_t count) {
    constexpr float kReach = 5000;
    std::vector<scene::Vertex> vertices(count, {.colour = 0});
    for (std::size_t i = 0; i < count; ++i) {
        // Alternate ends stretch the computed bounds along x, which takes at least two vertices.
        vertices[i].position[0] = i % 2 == 0 ? -kReach : kReach;
    }
    return vertices;
}

std::uint32_t pack_colour(Vec3 rgb, float alpha) {
    return pack_rgba(round_channel(rgb.x * 255), round_channel(rgb.y * 255),
                     round_channel(rgb.z * 255), round_channel(alpha * 255));
}

Tex1::Image effect_picture(ByteSpan set, std::size_t index) {
    const Tex1 tex1 = Tex1::parse(set);
    GsMemory memory;
    // Decoding reads from this memory, so the upload has to come first.
    tex1.upload(set, memory);
    Tex1::Image picture = tex1.decode(memory, index);
    texture_pack::replace_decoded(set, index, picture);
    return picture;
}

scene::Texture clamped_texture(std::string name, Tex1::Image picture) {
    scene::Texture texture;
    texture.name = std::move(name);
    texture.width = picture.width;
    texture.height = picture.height;
    texture.texels = scene::Texels(std::move(picture.rgba));
    texture.clamp_u = true;
    texture.clamp_v = true;
    return texture;
}

}  // namespace trov::race
