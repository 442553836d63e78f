#pragma once

// Geometry as the disc stores it, in triangle strips. Front faces are counter-clockwise, y is up,
// and (0, 0) is the top left of a texture.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/maths/vec.h"
#include "model/scene/scene.h"

namespace trov::sample {

struct Shape {
    std::vector<std::vector<scene::Vertex>> strips;

    Shape& operator+=(const Shape& other);

    /// Each of these returns a changed copy, so they can be chained.
    Shape edited(const std::function<void(scene::Vertex&)>& edit) const;
    /// A mirroring matrix keeps the front faces in front.
    Shape transformed(const scene::Matrix& matrix) const;
    Shape moved(Vec3 offset) const;
    Shape scaled(Vec3 factors) const;
    /// About axis 0, 1 or 2: x, y or z.
    Shape turned(int axis, float degrees) const;
    /// The shape and its mirror image across x = 0.
    Shape with_mirror_image() const;
    /// Facing the other way.
    Shape flipped() const;
    Shape with_back_faces() const;

    Shape coloured(std::uint32_t colour) const;
    /// Darkens the vertex colours as a sun in that direction would, for unlit surfaces.
    Shape sunlit(Vec3 toward_sun, float ambient) const;
    /// Moves the unit square of texture coordinates onto a rectangle: a cell of an atlas, or
    /// several repeats.
    Shape with_uv_rect(Vec2 low, Vec2 high) const;
    /// Texture coordinates from each vertex's position.
    Shape with_uvs(const std::function<Vec2(Vec3)>& uv_at) const;
};

Shape operator+(Shape a, const Shape& b);

/// Corners from the bottom left, counter-clockwise as seen from the front, with the whole texture.
Shape quad(Vec3 bottom_left, Vec3 bottom_right, Vec3 top_right, Vec3 top_left);
/// A flat convex polygon, counter-clockwise as seen from the front, without texture coordinates.
Shape polygon(const std::vector<Vec3>& corners);
/// Six outward faces, each with the whole texture.
Shape box(Vec3 low, Vec3 high);

/// A smooth skin over sections with equally many points. Seen from the front, each section runs
/// from left to right and the next one lies above it. The texture is stretched over all of it, u
/// along the sections and v from the first to the last. A point given twice makes a crease; a
/// section that ends where it starts is closed without one.
Shape loft(const std::vector<std::vector<Vec3>>& sections);

/// A solid of revolution about the y axis. The profile's points are (radius, y), from bottom to
/// top for outward faces.
Shape lathe(const std::vector<Vec2>& profile, int segments);

/// A profile carried along a path: a road, a kerb, a barrier. Its points are (to the right, up);
/// one that runs from left to right faces up. A path that ends where it starts is a loop. v counts
/// the distance along the path in units of `repeat_length`.
Shape sweep(const std::vector<Vec3>& path, const std::vector<Vec2>& profile, float repeat_length);

}  // namespace trov::sample
