/*
 * Builds flat, unlit helper meshes: the road surface with a colour per triangle, and ribbons that
 * follow a list of points. Both builders add vertices with an upward normal, fill the index list
 * and end with cover_with_primitive, which has to come last because it takes its count from the
 * indices present.
 */
#include "model/course/guide_meshes.h"

#include <cmath>

#include "model/scene/transform.h"

namespace trov::course {
namespace {

constexpr float kRoadLift = 0.05f;

std::uint32_t attribute_colour(std::uint32_t attribute) {
    switch (attribute) {
    case 0:
        return 0xFF808080;
    case 1:
        return 0xFF4060C0;
    case 8:
        return 0xFF3030C0;
    case 16:
        return 0xFF30A0E0;
    case 17:
        return 0xFF2080F0;
    case 24:
        return 0xFF40B040;
    default:
        // Attributes without a case of their own share this magenta, so their triangles still
        // show.
        return 0xFFC000C0;
    }
}

void add_vertex(scene::Mesh& mesh, Vec3 position, std::uint32_t colour) {
    mesh.vertices.push_back({scene::to_array(position), {0, 1, 0}, {}, colour});
}

void cover_with_primitive(scene::Mesh& mesh) {
    scene::Primitive& primitive = mesh.primitives.emplace_back();
    primitive.count = static_cast<std::uint32_t>(mesh.indices.size());
    primitive.flags = scene::kDoubleSided | scene::kUnlit;
}

/// The level unit vector across a line that runs from `before` to `after`.
Vec3 across(Vec3 before, Vec3 after) {
    const Vec3 along = after - before;
    const float span = std::hypot(along.x, along.z);
    // Points that coincide or lie straight above each other have no level direction, so a fixed
    // one avoids dividing by zero. A step of (3, 0, 4) has span 5 and gives (-0.8, 0, 0.6).
    return span < 1e-6f ? Vec3{0, 0, 1} : Vec3{-along.z / span, 0, along.x / span};
}

}  // namespace

scene::Mesh make_road_mesh(const Road& road) {
    scene::Mesh mesh;
    mesh.name = "road";
    for (const RoadSegment& segment : road.segments) {
        for (const RoadTriangle& triangle : segment.triangles) {
            for (const std::uint16_t corner : {triangle.a, triangle.b, triangle.c}) {
                // Corners are not shared between triangles, because the colour sits in the vertex
                // and neighbours may differ.
                mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
                add_vertex(mesh, segment.vertices[corner] + Vec3{0, kRoadLift, 0},
                           attribute_colour(triangle.flag_word));
            }
        }
    }
    cover_with_primitive(mesh);
    return mesh;
}

scene::Mesh make_ribbon(const std::vector<Vec3>& points, float width, std::uint32_t colour,
                        float lift, std::string name) {
    scene::Mesh mesh;
    mesh.name = std::move(name);
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        // The first and last points stand in for the neighbour they lack. A single point yields
        // two vertices and no triangles.
        const Vec3 before = points[i == 0 ? i : i - 1];
        const Vec3 after = points[i + 1 == points.size() ? i : i + 1];
        const Vec3 offset = across(before, after) * width * 0.5f;
        const Vec3 centre = points[i] + Vec3{0, lift, 0};
        add_vertex(mesh, centre - offset, colour);
        add_vertex(mesh, centre + offset, colour);
        if (i > 0) {
            // Index of this point's first vertex. For i = 1, n is 2 and the quad is made of
            // triangles 0, 1, 2 and 1, 3, 2.
            const std::uint32_t n = 2 * i;
            mesh.indices.insert(mesh.indices.end(), {n - 2, n - 1, n, n - 1, n + 1, n});
        }
    }
    cover_with_primitive(mesh);
    return mesh;
}

}  // namespace trov::course
