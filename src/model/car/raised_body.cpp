/*
 * Adds the lift to the vertical translation of every mesh that is not a wheel part, and to the top
 * of the model's box.
 */
#include "model/car/raised_body.h"

#include "model/car/mesh_names.h"
#include "model/scene/scene.h"

namespace trov {
namespace {

/// The column-major transform's vertical translation.
constexpr std::size_t kTranslationY = 13;

}  // namespace

void raise_body(scene::Model& model, float lift) {
    // Negated so that a NaN lift returns here too.
    if (!(lift > 0)) {
        return;
    }
    for (scene::Mesh& mesh : model.meshes) {
        if (!car_mesh::is_wheel_part(mesh)) {
            mesh.transform[kTranslationY] += lift;
        }
    }
    model.bounds_max[1] += lift;
}

}  // namespace trov
