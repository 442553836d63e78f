/*
 * Cuts a built car model into smaller models and uploads equal ones only once. A part is a
 * filtered copy that carries just its own textures, and it may be moved to its own origin. Once
 * two wheels are both centred this way their vertices can match, which is what lets the cache at
 * the end hand out one GPU model for both.
 */
#include "race/scene/car/car_parts.h"

#include <algorithm>

namespace trov::race {
namespace {

bool same_texture(const scene::Texture& a, const scene::Texture& b) {
    // Textures that share one block are equal without a look at their pixels.
    const bool same_pixels =
        a.texels.block() == b.texels.block() || a.texels.pixels() == b.texels.pixels();
    return a.width == b.width && a.height == b.height && a.clamp_u == b.clamp_u &&
           a.clamp_v == b.clamp_v && a.no_mips == b.no_mips && a.nearest == b.nearest &&
           same_pixels;
}

bool same_mesh(const scene::Mesh& a, const scene::Mesh& b) {
    // The name is left out on purpose of sharing: the same wheel under two names still counts as
    // equal.
    return a.lod == b.lod && a.node == b.node && a.transform == b.transform &&
           a.vertices == b.vertices && a.indices == b.indices && a.primitives == b.primitives;
}

bool same_model(const scene::Model& a, const scene::Model& b) {
    return std::ranges::equal(a.meshes, b.meshes, same_mesh) &&
           std::ranges::equal(a.textures, b.textures, same_texture);
}

}  // namespace

scene::Model copy_meshes(const scene::Model& source,
                         const std::function<bool(const scene::Mesh&)>& chosen) {
    scene::Model copy;
    copy.name = source.name;
    std::vector<std::int32_t> renumbered(source.textures.size(), -1);
    for (const scene::Mesh& mesh : source.meshes) {
        if (!chosen(mesh)) {
            continue;
        }
        scene::Mesh& copied = copy.meshes.emplace_back(mesh);
        for (scene::Primitive& primitive : copied.primitives) {
            const std::int32_t index = primitive.texture;
            if (index < 0 || static_cast<std::size_t>(index) >= source.textures.size()) {
                continue;
            }
            // First use decides the number: primitives with textures 5, 2 and 5 get 0, 1 and 0,
            // and texture 5 is copied once.
            if (renumbered[index] < 0) {
                renumbered[index] = static_cast<std::int32_t>(copy.textures.size());
                copy.textures.push_back(source.textures[index]);
            }
            primitive.texture = renumbered[index];
        }
    }
    copy.compute_bounds();
    return copy;
}

scene::Model extract_part(const scene::Model& source, const std::string& name, Vec3 centre) {
    scene::Model part =
        copy_meshes(source, [&](const scene::Mesh& mesh) { return mesh.name == name; });
    for (scene::Mesh& mesh : part.meshes) {
        for (scene::Vertex& vertex : mesh.vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                vertex.position[axis] -= centre[axis];
            }
        }
    }
    // The bounds that copy_meshes computed are those from before the move.
    part.compute_bounds();
    return part;
}

std::shared_ptr<render::GpuModel> PartModels::of(const scene::Model& model) {
    for (const auto& [cached, gpu] : cached_) {
        if (same_model(cached, model)) {
            return gpu;
        }
    }
    auto gpu = std::make_shared<render::GpuModel>(context_, model);
    // The model is stored beside its GPU model because later calls compare against its contents.
    cached_.emplace_back(model, gpu);
    return gpu;
}

}  // namespace trov::race
