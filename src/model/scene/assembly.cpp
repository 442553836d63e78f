/*
 * Joins, splits and compares models. Primitives name textures by index into their own model, so
 * whatever moves a mesh to another model must renumber them, by an offset when merging and through
 * a map when copying.
 */
#include "model/scene/assembly.h"

#include <algorithm>
#include <tuple>

namespace trov::scene {
namespace {

// A field missing from this list does not count as a difference.
bool meshes_alike(const Mesh& a, const Mesh& b) {
    const auto fields = [](const Mesh& m) {
        return std::tie(m.lod, m.node, m.transform, m.vertices, m.indices, m.primitives);
    };
    return fields(a) == fields(b);
}

bool textures_alike(const Texture& a, const Texture& b) {
    const auto fields = [](const Texture& t) {
        return std::tie(t.width, t.height, t.clamp_u, t.clamp_v, t.no_mips, t.nearest);
    };
    return fields(a) == fields(b) &&
           (a.texels.block() == b.texels.block() || a.texels.pixels() == b.texels.pixels());
}

}  // namespace

const Texture* texture_of(const Model& model, const Primitive& primitive) {
    const bool there = primitive.texture >= 0 && primitive.texture < std::ssize(model.textures);
    return there ? &model.textures[primitive.texture] : nullptr;
}

void rebase_textures(Mesh& mesh, std::size_t offset) {
    for (Primitive& primitive : mesh.primitives) {
        if (primitive.texture >= 0) {
            primitive.texture += static_cast<std::int32_t>(offset);
        }
    }
}

void merge_into(Model& target, Model source) {
    for (Mesh& mesh : source.meshes) {
        // Must run before the textures are appended, while the count is still the offset: with 3
        // textures in the target, index 1 becomes 4.
        rebase_textures(mesh, target.textures.size());
        target.meshes.push_back(std::move(mesh));
    }
    std::ranges::move(source.textures, std::back_inserter(target.textures));
}

Model copy_meshes(const Model& source, const std::function<bool(const Mesh&)>& wanted) {
    Model copy;
    copy.name = source.name;
    std::ranges::copy_if(source.meshes, std::back_inserter(copy.meshes), wanted);
    // Maps old indices to new ones, -1 for a texture not copied yet. Primitives that use textures
    // 5, 2 and 5 get 0, 1 and 0.
    std::vector<std::int32_t> moved_to(source.textures.size(), -1);
    for (Mesh& mesh : copy.meshes) {
        for (Primitive& primitive : mesh.primitives) {
            const Texture* texture = texture_of(source, primitive);
            if (!texture) {
                // An index beyond the source's textures is kept and still names none, as the copy
                // never has more textures than the source.
                continue;
            }
            std::int32_t& index = moved_to[primitive.texture];
            if (index < 0) {
                index = static_cast<std::int32_t>(copy.textures.size());
                copy.textures.push_back(*texture);
            }
            primitive.texture = index;
        }
    }
    copy.compute_bounds();
    return copy;
}

// Order counts: the same meshes in another order are not alike.
bool draw_alike(const Model& a, const Model& b) {
    return std::ranges::equal(a.meshes, b.meshes, meshes_alike) &&
           std::ranges::equal(a.textures, b.textures, textures_alike);
}

}  // namespace trov::scene
