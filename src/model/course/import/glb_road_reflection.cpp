/*
 * Obtains the two road reflection models from a GLB, either by loading them from their own layers
 * or by deriving them from the scenery and its surfaces.
 */
#include <algorithm>

#include "model/course/import/road_reflection_models.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/layered/glb_model_import.h"

namespace trov::course {
namespace {

constexpr std::uint32_t kLargestSide = 8192;

bool has(const std::vector<std::string>& layers, std::string_view name) {
    return std::ranges::find(layers, name) != layers.end();
}

scene::Model layer_of(ByteSpan glb, const std::string& name,
                      std::vector<std::vector<GlbSurface>>* surfaces) {
    return load_glb_model(glb, name, kLargestSide, surfaces, nullptr, nullptr, nullptr);
}

}  // namespace

RoadReflectionModels glb_road_reflection(ByteSpan glb) {
    const std::vector<std::string> layers = glb_layers(glb);
    // Both layers are needed for the direct route. If one is missing, the other is ignored and
    // both models are derived.
    if (has(layers, "road_reflection") && has(layers, "road_reflection_mask")) {
        return {layer_of(glb, "road_reflection", nullptr),
                layer_of(glb, "road_reflection_mask", nullptr)};
    }
    // Only the derivation needs surfaces, so the direct route passes null for them.
    std::vector<std::vector<GlbSurface>> surfaces;
    const scene::Model scenery = layer_of(glb, has(layers, "scenery") ? "scenery" : "", &surfaces);
    return make_road_reflection(scenery, surfaces);
}

}  // namespace trov::course
