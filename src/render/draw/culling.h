#pragma once

#include <array>
#include <span>

#include "render/draw/draw_item.h"
#include "render/draw/draw_options.h"
#include "render/draw/gpu_model.h"

namespace trov::render {

/// Everything that one draw of a view is given.
struct SceneView {
    Mat4 view;
    Mat4 projection;
    Vec3 eye;
    std::span<const DrawItem> items;
    const DrawOptions& options;
};

/// A mesh where it stands in this frame.
struct Placed {
    Mat4 world;
    Sphere sphere;
    float distance = 0;  ///< From the eye to the sphere's centre.
};

/// Left, right, bottom, top and the two depth planes, all facing inwards.
using FrustumPlanes = std::array<Float4, 6>;

/// a + factor * b, scaled so that it measures distance. A plane without a normal stays as it is.
Float4 plane_from_rows(const Float4& a, float factor, const Float4& b);
FrustumPlanes frustum_planes(const Mat4& view_projection);

Sphere transformed(const Sphere& sphere, const Mat4& world);
Placed place(const DrawItem& item, const MeshInfo& mesh, Vec3 eye);

/// How far in front of the eye a point lies.
inline float view_depth(const Mat4& view, Vec3 point) {
    return -dot_point(view.row(2), point);
}

/// The item's own near-drop and far distances; a far distance of 0 is none.
float item_near(const DrawItem& item, const DrawOptions& options);
float item_far(const DrawItem& item, const DrawOptions& options);

bool culled(const DrawItem& item, const Placed& placed, const DrawOptions& options,
            const FrustumPlanes& planes, const Mat4& view);

/// Visits the item's meshes, of every level of detail, in drawing order.
template <class Visit>
void for_each_mesh(const DrawItem& item, Visit visit) {
    const std::vector<MeshInfo>& meshes = item.model->meshes();
    if (!item.nodes) {
        for (const MeshInfo& mesh : meshes) {
            visit(mesh);
        }
        return;
    }
    for (const std::uint16_t node : *item.nodes) {
        for (const std::uint32_t index : item.model->nodes().meshes_of(node)) {
            visit(meshes[index]);
        }
    }
}

bool has_wanted_lod(const DrawItem& item, const MeshInfo& mesh, const DrawOptions& options);

}  // namespace trov::render
