#pragma once

#include <memory>
#include <vector>

#include "model/scene/scene.h"
#include "render/draw/draw_item.h"
#include "render/draw/model_geometry.h"

namespace trov {

namespace render {
class GpuContext;
}

/// The model that the viewer holds: its counts, and it and its ground grid on the GPU.
class ViewedModel {
public:
    ViewedModel();
    /// Without a context only the counts are made.
    ViewedModel(render::GpuContext* context, const scene::Model& model);
    ViewedModel& operator=(ViewedModel&&) noexcept;
    ~ViewedModel();

    /// Of one level of detail, or of all for -1. Zero for a level that it lacks.
    render::ModelStats stats(int lod) const;
    int max_lod() const { return stats(render::kEveryLod).max_lod; }

    /// Empty when there is nothing to draw.
    std::vector<render::DrawItem> items(bool with_grid) const;

private:
    std::vector<render::ModelStats> lod_stats_;  ///< All levels, then each.
    std::unique_ptr<render::GpuModel> model_;
    std::unique_ptr<render::GpuModel> grid_model_;
};

}  // namespace trov
