#pragma once

#include <memory>
#include <vector>

#include "race/scene/light/sun_params.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

namespace trov::race {

/// The sun itself: a soft disc among the sky items that always faces the camera. Main thread only.
struct SunDisc {
    /// Empty for a course without a sun.
    static scene::Model build(const SunParams& params);
    static render::Mat4 transform(Vec3 eye, Vec3 dir, float size, Vec3 right, Vec3 up);

    void load(render::GpuContext& context, const SunParams& params);
    void add_items(std::vector<render::DrawItem>& items, Vec3 eye, Vec3 right, Vec3 up) const;

    std::unique_ptr<render::GpuModel> model;
    Vec3 dir;
    float size = 0;
};

}  // namespace trov::race
