/*
 * Works out where a mesh stands and whether a view can skip it. `place` gives the world matrix,
 * bounding sphere and distance from the eye; `culled` tests these against the distances and the
 * planes from `frustum_planes`. Level of detail is a separate test.
 */
#include "render/draw/culling.h"

#include <algorithm>

namespace trov::render {
namespace {

float distance_divisor(const DrawItem& item) {
    // The floor keeps a zero scale from dividing by zero. With a scale of 2 and a distance scale
    // of 1, a far distance of 1000 becomes 500.
    return std::max(item.scale * item.distance_scale, 0.000001f);
}

}  // namespace

Float4 plane_from_rows(const Float4& a, float factor, const Float4& b) {
    const Vec3 normal = xyz(a) + xyz(b) * factor;
    const float offset = a[3] + b[3] * factor;
    const float size = length(normal);
    return size > 0 ? with_w(normal / size, offset / size) : with_w(normal, offset);
}

FrustumPlanes frustum_planes(const Mat4& view_projection) {
    const Float4 x = view_projection.row(0);
    const Float4 y = view_projection.row(1);
    const Float4 z = view_projection.row(2);
    const Float4 w = view_projection.row(3);
    // Clip space keeps a point where -w <= x <= w, likewise for y, and 0 <= z <= w. The fifth
    // plane is therefore the z row alone, with factor 0.
    return {plane_from_rows(w, 1, x),  plane_from_rows(w, -1, x), plane_from_rows(w, 1, y),
            plane_from_rows(w, -1, y), plane_from_rows(z, 0, w),  plane_from_rows(w, -1, z)};
}

Sphere transformed(const Sphere& sphere, const Mat4& world) {
    // The longest axis is used so that the sphere still encloses a mesh scaled unevenly: scales of
    // 1, 2 and 3 turn a radius of 2 into 6.
    const float stretch =
        std::max({length(world.column(0)), length(world.column(1)), length(world.column(2))});
    return {world.transform_point(sphere.centre), sphere.radius * stretch};
}

Placed place(const DrawItem& item, const MeshInfo& mesh, Vec3 eye) {
    const Mat4 world = item.matrix * mesh.transform;
    const Sphere sphere = transformed(mesh.sphere, world);
    return {world, sphere, length(sphere.centre - eye)};
}

float item_near(const DrawItem& item, const DrawOptions& options) {
    return options.near_drop / distance_divisor(item);
}

float item_far(const DrawItem& item, const DrawOptions& options) {
    return options.far <= 0 || item.sky || item.no_cull ? 0 : options.far / distance_divisor(item);
}

bool culled(const DrawItem& item, const Placed& placed, const DrawOptions& options,
            const FrustumPlanes& planes, const Mat4& view) {
    if (item.sky || item.no_cull) {
        return false;
    }
    const auto [centre, radius] = placed.sphere;
    const float limit = item.draw_distance < 0 ? options.draw_distance : item.draw_distance;
    // Measured to the sphere's nearest point: at distance 120 with radius 30, a limit of 100 keeps
    // the mesh.
    if (limit > 0 && placed.distance - radius > limit) {
        return true;
    }
    const float far = item_far(item, options);
    if (far > 0 && view_depth(view, centre) - radius > far) {
        return true;
    }
    return options.frustum_cull && std::ranges::any_of(planes, [&](const Float4& plane) {
               // The planes face inwards and measure true distance, so this holds once the whole
               // sphere lies behind one of them.
               return dot_point(plane, placed.sphere.centre) < -placed.sphere.radius;
           });
}

bool has_wanted_lod(const DrawItem& item, const MeshInfo& mesh, const DrawOptions& options) {
    // A negative level, such as kEveryLod, accepts every mesh.
    const int lod = item.lod == kViewLod ? options.lod : item.lod;
    return lod < 0 || mesh.lod == lod;
}

}  // namespace trov::render
