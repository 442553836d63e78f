#pragma once

#include <array>
#include <memory>
#include <vector>

#include "race/scene/light/point_lights.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

namespace trov::race {

/// The strongest lamps as soft discs on the unit sphere around an eye, where the environment cube
/// sees them. They are round in the sphere map, not in the world. Main thread only.
struct ReflectionDiscMesh {
    /// The rows of the sphere map's rotation.
    using Orientation = std::array<Vec3, 3>;

    void update(render::GpuContext& context, const std::vector<ReflectionDisc>& discs, Vec3 from,
                const Orientation& orientation);
    void add_item(std::vector<render::DrawItem>& items) const;

    std::unique_ptr<render::GpuModel> model;
    std::vector<scene::Vertex> vertices;
    Vec3 eye;
    bool visible = false;
};

}  // namespace trov::race
