/*
 * Counts a model at each level of detail and, given a GPU context, uploads it with a ground grid
 * sized to its bounds.
 */
#include "screens/viewers/viewed_model.h"

#include "render/draw/gpu_model.h"
#include "render/test_models.h"

namespace trov {

ViewedModel::ViewedModel() = default;
ViewedModel& ViewedModel::operator=(ViewedModel&&) noexcept = default;
ViewedModel::~ViewedModel() = default;

// The entry for all levels must come first: the loop's limit, max_lod(), reads it while the later
// entries are still being added.
ViewedModel::ViewedModel(render::GpuContext* context, const scene::Model& model)
    : lod_stats_{render::model_stats(model, render::kEveryLod)} {
    for (int lod = 0; lod <= max_lod(); ++lod) {
        lod_stats_.push_back(render::model_stats(model, lod));
    }
    if (context) {
        model_ = std::make_unique<render::GpuModel>(*context, model);
        grid_model_ = std::make_unique<render::GpuModel>(
            *context, render::make_ground_grid(model.bounds_min, model.bounds_max));
    }
}

render::ModelStats ViewedModel::stats(int lod) const {
    // Level -1 is entry 0 and level 2 is entry 3. Anything below -1 wraps to a huge index and so
    // gives zero counts.
    const std::size_t entry = static_cast<std::size_t>(lod) + 1;
    return entry < lod_stats_.size() ? lod_stats_[entry] : render::ModelStats{};
}

std::vector<render::DrawItem> ViewedModel::items(bool with_grid) const {
    if (!model_) {
        return {};
    }
    // The items hold plain pointers, valid only while this object keeps its models.
    std::vector<render::DrawItem> items{{.model = model_.get()}};
    if (with_grid) {
        items.push_back({.model = grid_model_.get(), .lod = render::kEveryLod, .no_cull = true});
    }
    return items;
}

}  // namespace trov
