#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/maths/vec.h"
#include "render/draw/gpu_model.h"

// Pieces of a built car model: meshes picked by name, each part about its own centre, and one GPU
// model for every set of equal parts.

namespace trov::race {

/// The chosen meshes in their order, with only the textures they use, renumbered.
scene::Model copy_meshes(const scene::Model& source,
                         const std::function<bool(const scene::Mesh&)>& chosen);

/// The meshes named exactly `name`, moved so that `centre` becomes their origin.
scene::Model extract_part(const scene::Model& source, const std::string& name, Vec3 centre);

/// Gives equal parts one GPU model. Main thread, or a thread that defers its uploads.
class PartModels {
public:
    explicit PartModels(render::GpuContext& context) : context_(context) {}

    std::shared_ptr<render::GpuModel> of(const scene::Model& model);

private:
    render::GpuContext& context_;
    std::vector<std::pair<scene::Model, std::shared_ptr<render::GpuModel>>> cached_;
};

}  // namespace trov::race
