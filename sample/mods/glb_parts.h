#pragma once

// Small hand-made binary glTF files for the sample mods: flat-shaded quads and fans gathered
// into named meshes, each mesh with one material, written through the game's own GLB writer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sample {

using Point = std::array<float, 3>;

/// One mesh of a GLB being made: its triangles and the material JSON it is drawn with.
struct GlbPart {
    std::string name;
    std::string material;  ///< A whole glTF material object, "name" included.
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;

    /// A quad of corners a, b, c, d in turn, facing `normal`, its texture spread over 0..1.
    void quad(const Point& a, const Point& b, const Point& c, const Point& d, const Point& normal);
    /// The six faces of the box between `low` and `high`, facing out.
    void box(const Point& low, const Point& high);
};

/// The file: one node per part under one scene, and `images` as PNG pictures in the binary
/// chunk, textures 0, 1, ... in their order.
Bytes write_parts_glb(const std::vector<GlbPart>& parts, const std::vector<Bytes>& images);

}  // namespace trov::sample
