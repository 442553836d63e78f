/*
 * Builds the sun's disc as a mesh with its colour in the vertices and places it in front of the
 * camera every frame. `load` makes the GPU model and stores the direction and size that
 * `add_items` needs for the matrix. Whether there is a model decides whether anything is drawn, so
 * those two mean nothing without one.
 */
#include "race/scene/light/sun_disc.h"

#include "race/scene/common/effect_model.h"
#include "race/scene/light/flare.h"

namespace trov::race {
namespace {

constexpr float kDistance = 10;

}  // namespace

scene::Model SunDisc::build(const SunParams& params) {
    // The negated comparison also turns away a size that is not a number. `load` knows this case
    // by the missing meshes.
    if (!params.sun || !(params.disc_size * kDistance > 0)) {
        scene::Model empty;
        empty.name = "sun_disc";
        return empty;
    }
    const Vec3 tint = params.glare_color * (params.disc_brightness * 0.5f);
    const Flare::Mesh& disc = Flare::disc_mesh();
    std::vector<scene::Vertex> vertices;
    for (const Flare::Vertex& v : disc.vertices) {
        vertices.push_back({{v.x, v.y, v.z}, {0, 0, 1}, {}, Flare::gs_color(v, tint, 1)});
    }
    return single_mesh_model("sun_disc", std::move(vertices), disc.indices,
                             kEffectFlags | scene::kAdd);
}

render::Mat4 SunDisc::transform(Vec3 eye, Vec3 dir, float size, Vec3 right, Vec3 up) {
    // Scaling by the distance keeps the apparent size tied to `size` alone: 0.05 becomes a scale
    // of 0.5 at distance 10.
    const float s = kDistance * size;
    return render::from_columns(right * s, up * s, cross(right, up) * s, eye + kDistance * dir);
}

void SunDisc::load(render::GpuContext& context, const SunParams& params) {
    // Dropped first, so that a course without a sun does not keep the previous one's disc.
    model.reset();
    const scene::Model built = build(params);
    if (!built.meshes.empty()) {
        dir = params.direction();
        size = params.disc_size;
        model = std::make_unique<render::GpuModel>(context, built);
    }
}

void SunDisc::add_items(std::vector<render::DrawItem>& items, Vec3 eye, Vec3 right, Vec3 up) const {
    if (model) {
        // The console adds the disc twice, which is why it is built at half its brightness.
        const render::DrawItem item{
            .model = model.get(), .matrix = transform(eye, dir, size, right, up), .sky = true};
        items.insert(items.end(), 2, item);
    }
}

}  // namespace trov::race
