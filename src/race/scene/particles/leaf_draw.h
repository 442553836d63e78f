#pragma once

#include <memory>
#include <vector>

#include "core/bytes/bytes.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

// The exact simulation's leaves: one quad in the plane of each leaf, placed between the last two
// ticks, with the picture of its kind and lit from whichever side faces the camera. Main thread
// only; it goes before its GPU context.

namespace trov::sim::exact {
struct Sparks;
}

namespace trov::race {

/// The light the leaves are shaded with.
struct LeafLight {
    Vec3 direction;  ///< Need not be a unit vector; zero leaves only the ambient light.
    Vec3 ambient;
    Vec3 diffuse;
};

/// A leaf's colour on the console's scale (128 is full). `facing`: the normal's side faces the eye.
/// `offset` and `gain` are the leaf rules' two shading constants.
std::uint32_t leaf_color(Vec3 normal, bool facing, float brightness, const LeafLight& light,
                         float offset, float gain);

class LeafDraw {
public:
    static constexpr std::size_t kKinds = 8;
    static constexpr std::size_t kQuadsPerKind = 128;

    /// From "race/particle.img", whose pictures 1 to 8 are the leaves. False without them.
    bool load(render::GpuContext& context, ByteSpan pictures);
    /// `fraction` is how far the frame lies between the last two ticks.
    void add_items(std::vector<render::DrawItem>& items, const sim::exact::Sparks& pool,
                   float fraction, const render::Mat4& view, const LeafLight& light);

    std::vector<scene::Vertex> vertices;
    std::unique_ptr<render::GpuModel> model;
};

}  // namespace trov::race
