/*
 * Builds the two models of a wet road from ordinary scenery. A first pass over the primitives that
 * have a surface entry gathers the reflecting ones into a mask and records their addresses and
 * their triangles. A height grid made from those triangles then gives the road's height at each
 * scenery vertex, and a second pass mirrors the remaining eligible primitives about it. The second
 * pass recognises road primitives by address, so the source model must not be copied or changed
 * between the two. When no road triangle is found, the result is a pair of empty models.
 */
#include "model/course/import/road_reflection_models.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "core/color/rgba.h"
#include "model/course/import/height_grid.h"
#include "model/scene/transform.h"

namespace trov::course {
namespace {

using scene::to_array;
using scene::to_vec;

constexpr std::uint32_t kSpecialPasses = scene::kDepthOnly | scene::kAddByFrameAlpha |
                                         scene::kFrameAlphaOnly | scene::kMultiplyBehind |
                                         scene::kEnvironmentMap;
constexpr std::uint32_t kMaskFlags = scene::kFrameAlphaOnly | scene::kNoDepthWrite | scene::kUnlit;

/// Passes and highlights that depend on the eye neither reflect nor are reflected.
bool eligible(const scene::Primitive& primitive) {
    return !primitive.has(kSpecialPasses) && primitive.environment.kind == 0 &&
           !(primitive.material.enabled && primitive.material.local_viewer);
}

std::span<const std::uint32_t> indices_of(const scene::Mesh& mesh,
                                          const scene::Primitive& primitive) {
    // Start and length are both clamped, so a primitive that runs past the index buffer yields a
    // shorter or empty span instead of an invalid one. With 10 indices, a first of 8 and a count
    // of 6 give the last 2.
    const std::size_t first = std::min<std::size_t>(primitive.first, mesh.indices.size());
    return std::span(mesh.indices)
        .subspan(first, std::min<std::size_t>(primitive.count, mesh.indices.size() - first));
}

// Leaves out the transform because both callers store vertices to which the source's transform has
// already been applied; copying it too would apply it twice.
scene::Mesh empty_mesh_like(const scene::Mesh& source) {
    scene::Mesh mesh;
    mesh.name = source.name;
    mesh.node = source.node;
    return mesh;
}

// Maps a strength of 0 to 1 onto the alpha byte: 0.4 * 255 gives 102.
std::uint32_t white_with_alpha(float alpha) {
    return with_alpha(kRgbMask, round_channel(alpha * 255));
}

// Gathers the reflecting primitives, one add() at a time. The public members are its results and
// are complete only after the last add().
class MaskBuilder {
public:
    void add(const scene::Mesh& mesh, const scene::Primitive& primitive,
             const GlbSurface& surface) {
        if (!eligible(primitive) || primitive.count < 3) {
            return;
        }
        const bool textured = surface.roughness_texture != nullptr;
        const std::int32_t texture = textured ? texture_for(surface) : -1;
        // A textured surface carries its strength in the texels, which already include the
        // roughness factor, so its vertices get 1 to avoid counting it twice. Without a texture
        // the vertices carry it: a roughness of 0.3 gives 0.4.
        const float alpha = textured ? 1 : road_reflectivity(surface.roughness);
        // Leaving here, before anything is recorded, means that a surface too rough to reflect is
        // later mirrored like other scenery.
        if (textured ? texture < 0 : !(alpha > 0)) {
            return;
        }
        reflective.insert(&primitive);
        scene::Mesh& added = mask.meshes.emplace_back(world_copy(mesh, primitive, alpha));
        scene::Primitive& whole = added.primitives.emplace_back();
        // The copied mesh holds this primitive's indices and no others, so one primitive spans all
        // of them.
        whole.count = static_cast<std::uint32_t>(added.indices.size());
        whole.texture = texture;
        whole.flags = kMaskFlags | (primitive.flags & scene::kDoubleSided);

        const auto corner = [&](std::size_t i) {
            return to_vec(added.vertices[added.indices[i]].position);
        };
        // The corners have been transformed already, which puts the grid in the same space in
        // which MirroredMesh looks up heights. One or two leftover indices at the end are ignored.
        for (std::size_t i = 0; i + 2 < added.indices.size(); i += 3) {
            triangles.push_back({corner(i), corner(i + 1), corner(i + 2)});
        }
    }

    scene::Model mask;
    std::set<const scene::Primitive*> reflective;
    std::vector<HeightGrid::Triangle> triangles;

private:
    static scene::Mesh world_copy(const scene::Mesh& source, const scene::Primitive& primitive,
                                  float alpha) {
        scene::Mesh mesh = empty_mesh_like(source);
        std::map<std::uint32_t, std::uint32_t> copies;
        for (const std::uint32_t index : indices_of(source, primitive)) {
            // The vertex count before the push is the new vertex's index. Source indices 7, 9, 7
            // become 0, 1, 0 with two vertices stored.
            const auto [copy, is_new] = copies.try_emplace(index, mesh.vertices.size());
            if (is_new) {
                // at() throws on an index beyond the vertex list, so a damaged mesh ends the build
                // instead of reading stray memory.
                scene::Vertex vertex = source.vertices.at(index);
                vertex.position =
                    to_array(scene::transform_point(source.transform, to_vec(vertex.position)));
                vertex.colour = white_with_alpha(alpha);
                mesh.vertices.push_back(vertex);
            }
            mesh.indices.push_back(copy->second);
        }
        return mesh;
    }

    /// -1 when the texture is rough all over.
    std::int32_t texture_for(const GlbSurface& surface) {
        // Entered as -1 before the texels are looked at, so a texture without any reflecting texel
        // is remembered too and not converted again. The key is a bare address, so the surfaces
        // must outlive the builder.
        const auto [entry, is_new] = textures_.try_emplace(surface.roughness_texture.get(), -1);
        if (!is_new) {
            return entry->second;
        }
        scene::Texture texture = *surface.roughness_texture;
        texture.name += "_reflectivity";
        bool reflects = false;
        for (std::uint32_t& texel : texture.texels.edit()) {
            // With a factor of 1, a channel value of 51 is a roughness of 0.2, a reflectivity of
            // 0.6 and an alpha of 153.
            const float roughness = surface.roughness * rgba_channel(texel, 1) / 255;
            texel = white_with_alpha(road_reflectivity(roughness));
            // Tested on the stored alpha rather than on the reflectivity, so the decision matches
            // what the mask will really hold.
            reflects = reflects || rgba_alpha(texel) != 0;
        }
        if (reflects) {
            entry->second = static_cast<std::int32_t>(mask.textures.size());
            mask.textures.push_back(std::move(texture));
        }
        return entry->second;
    }

    std::map<const scene::Texture*, std::int32_t> textures_;
};

/// One mesh of the scenery, turned upside down about the road beneath each vertex.
class MirroredMesh {
public:
    MirroredMesh(const scene::Mesh& source, const HeightGrid& road)
        : mesh(empty_mesh_like(source)), source_(source), road_(road) {}

    /// Returns the primitive over the triangles that show above the road.
    scene::Primitive add_triangles(scene::Primitive primitive) {
        const std::span<const std::uint32_t> indices = indices_of(source_, primitive);
        primitive.first = static_cast<std::uint32_t>(mesh.indices.size());
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Corner a = corner(indices[i]);
            const Corner b = corner(indices[i + 1]);
            const Corner c = corner(indices[i + 2]);
            // One corner above the road keeps the whole triangle; it is not cut at the surface.
            // The vertices of a dropped triangle stay in the mesh without an index that uses them.
            if (a.above_road || b.above_road || c.above_road) {
                // Mirroring reverses the winding, so the last two corners are swapped to keep the
                // front face in front.
                mesh.indices.insert(mesh.indices.end(), {a.index, c.index, b.index});
            }
        }
        primitive.count = static_cast<std::uint32_t>(mesh.indices.size()) - primitive.first;
        return primitive;
    }

    scene::Mesh mesh;

private:
    struct Corner {
        std::uint32_t index = 0;
        bool above_road = false;
    };

    // Mirrors a source vertex on first use and returns the stored result afterwards. The cache
    // lasts for the whole mesh, so primitives that share vertices go on sharing them.
    Corner corner(std::uint32_t index) {
        const auto [entry, is_new] = corners_.try_emplace(index);
        if (is_new) {
            scene::Vertex vertex = source_.vertices.at(index);
            const Vec3 at = scene::transform_point(source_.transform, to_vec(vertex.position));
            const Vec3 normal =
                scene::transform_direction(source_.transform, to_vec(vertex.normal));
            const float height = road_.height_at(at.x, at.z);
            // As far below the road as it was above: a vertex at 5 over a road at 2 goes to 2 * 2
            // - 5 = -1.
            vertex.position = {at.x, 2 * height - at.y, at.z};
            // Only y is turned over, which treats the road as level at this point whatever its
            // slope.
            vertex.normal = {normal.x, -normal.y, normal.z};
            // Compares the height before mirroring. A vertex exactly on the road does not count as
            // above it.
            entry->second = {static_cast<std::uint32_t>(mesh.vertices.size()), at.y > height};
            mesh.vertices.push_back(vertex);
        }
        return entry->second;
    }

    // Both are held by reference, so the source mesh and the grid must outlive this object.
    const scene::Mesh& source_;
    const HeightGrid& road_;
    std::map<std::uint32_t, Corner> corners_;
};

scene::Model mirrored_scenery(const scene::Model& model, const MaskBuilder& wet) {
    const HeightGrid road(wet.triangles);
    scene::Model reflection;
    std::map<std::int32_t, std::int32_t> copies;
    // Renumbers textures in order of first use, so the reflection holds no texture that was not
    // asked for. An index outside the model's list is returned as it is and stays outside, since
    // the reflection cannot have more textures than the model.
    const auto copied_texture = [&](std::int32_t texture) {
        if (texture < 0 || std::cmp_greater_equal(texture, model.textures.size())) {
            return texture;
        }
        const auto [copy, is_new] = copies.try_emplace(texture, reflection.textures.size());
        if (is_new) {
            reflection.textures.push_back(model.textures[texture]);
        }
        return copy->second;
    };

    for (const scene::Mesh& source : model.meshes) {
        MirroredMesh mirrored(source, road);
        for (const scene::Primitive& primitive : source.primitives) {
            if (wet.reflective.contains(&primitive) || !eligible(primitive)) {
                continue;
            }
            scene::Primitive copy = mirrored.add_triangles(primitive);
            copy.texture = copied_texture(copy.texture);
            if (copy.count != 0) {
                mirrored.mesh.primitives.push_back(copy);
            }
        }
        if (!mirrored.mesh.primitives.empty()) {
            reflection.meshes.push_back(std::move(mirrored.mesh));
        }
    }
    return reflection;
}

}  // namespace

float road_reflectivity(float roughness) {
    // A roughness of 0.25 gives 0.5; anything from 0.5 upwards is held at 0 instead of going
    // negative.
    return std::clamp((0.5f - roughness) * 2, 0.0f, 1.0f);
}

RoadReflectionModels make_road_reflection(const scene::Model& model,
                                          const std::vector<std::vector<GlbSurface>>& surfaces) {
    MaskBuilder wet;
    // The smaller of the two sizes bounds both loops, so meshes and primitives without a surface
    // entry are left as scenery that does not reflect.
    for (std::size_t i = 0; i < std::min(model.meshes.size(), surfaces.size()); ++i) {
        const scene::Mesh& mesh = model.meshes[i];
        for (std::size_t j = 0; j < std::min(mesh.primitives.size(), surfaces[i].size()); ++j) {
            wet.add(mesh, mesh.primitives[j], surfaces[i][j]);
        }
    }
    // Tests the triangles, not the mask's meshes, because clamped indices can leave a mesh without
    // a full triangle. It also keeps the height grid from being built over nothing.
    if (wet.triangles.empty()) {
        return {};
    }
    RoadReflectionModels models{mirrored_scenery(model, wet), std::move(wet.mask)};
    models.reflection.name = model.name + "/road_reflection";
    models.mask.name = model.name + "/road_reflection_mask";
    models.reflection.compute_bounds();
    models.mask.compute_bounds();
    return models;
}

}  // namespace trov::course
