#pragma once

// Liveries on cars whose body is a glTF file: which imported parts share a texture (and so a
// livery picture), painting a livery over them, and the textures a livery may replace.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/scene/scene.h"

namespace trov {

/// One texture of a glTF car that a livery may replace.
struct GlbLiveryTexture {
    /// A triangle that uses the texture: its three UVs, then the sum of its vertex normals.
    struct Triangle {
        float ua = 0, va = 0, ub = 0, vb = 0, uc = 0, vc = 0;
        float nx = 0, ny = 0, nz = 0;
    };

    std::uint64_t key = 0;
    std::string name;  ///< The texture's, or the material's for the white texture.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> texels;  ///< In the part's applied colour.
    bool painted = false;
    bool untextured = false;  ///< The group's texture is the white one.
    std::vector<Triangle> triangles;
};

/// The livery textures of a glTF car painted in `colour` (none: the file's own colours).
/// Throws what `load_glb` throws.
std::vector<GlbLiveryTexture> glb_livery_textures(ByteSpan bytes, const std::optional<Rgb>& colour,
                                                  std::uint32_t max_side);

namespace gltf {

using LiveryGroup = std::pair<std::uint64_t, std::vector<const LiveryPart*>>;

/// Parts with UVs grouped by the texture key of their primitive's texture, in order of first
/// appearance. Untextured parts take part only when painted.
std::vector<LiveryGroup> livery_groups(const scene::Model& model, const scene::Mesh& mesh,
                                       const std::vector<LiveryPart>& parts);

/// Paints the pack's pictures over the groups it has pictures for: each painted part gets a
/// texture with its paint colour inside, and its vertex colours lose that colour.
void apply_livery_pack(scene::Model& model, scene::Mesh& body, const std::vector<LiveryPart>& parts,
                       const GlbOptions& options);

}  // namespace gltf
}  // namespace trov
