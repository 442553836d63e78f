#pragma once

#include <memory>

#include "race/scene/course/billboard_file.h"
#include "race/scene/course/clut_animations.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

namespace trov::race {

/// A course's trackside sprites, which turn to face the camera and come and go with the scenery
/// groups they belong to. Main thread only; it goes before its context.
class Billboards {
public:
    using Sprite = BillboardSprite;

    /// Never throws. False when there is no sprite to draw.
    bool load(render::GpuContext& context, ByteSpan block, const std::string& course_name);

    /// Turns the sprites to the camera whose right is `right`, so draw each view before collecting
    /// the next. Null `groups` draws all.
    void add_items(std::vector<render::DrawItem>& items, Vec3 right,
                   const std::vector<std::uint16_t>* groups, float fade) const;

    std::vector<Sprite> sprites;
    std::unique_ptr<render::GpuModel> model;
    ClutAnimations animations;  ///< The owner advances and uploads them.

private:
    void turn_to(Vec3 right) const;

    mutable std::vector<scene::Vertex> vertices_;
    mutable Vec3 facing_;  ///< The level `right` that they were last turned to.
};

}  // namespace trov::race
