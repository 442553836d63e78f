/*
 * Cuts paths to their last part and prints one line of totals summed over a model's meshes.
 */
#include "tool/model/model_summary.h"

#include <cstdio>

namespace trov::tool {

std::string base_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a/b.prm" gives "b.prm", and a path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void print_summary(const scene::Model& model) {
    std::size_t primitives = 0;
    std::size_t vertices = 0;
    std::size_t triangles = 0;
    for (const scene::Mesh& mesh : model.meshes) {
        primitives += mesh.primitives.size();
        vertices += mesh.vertices.size();
        // Indices come in threes, so 36 of them are 12 triangles.
        triangles += mesh.indices.size() / 3;
    }
    // The bounds are printed as stored; a caller that moves vertices must recompute them first.
    std::printf(
        "%s: %zu meshes, %zu primitives, %zu vertices, %zu triangles, %zu textures, bounds (%.2f "
        "%.2f %.2f)-(%.2f %.2f %.2f)\n",
        model.name.c_str(), model.meshes.size(), primitives, vertices, triangles,
        model.textures.size(), model.bounds_min[0], model.bounds_min[1], model.bounds_min[2],
        model.bounds_max[0], model.bounds_max[1], model.bounds_max[2]);
}

}  // namespace trov::tool
