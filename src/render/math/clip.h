#pragma once

#include <array>

// Cutting triangles to the near and far distances and to a guard band twice the size of the
// screen, as the console does. A `far` of 0 or less is never tested. Nothing here allocates.

namespace trov::render {

/// A corner after the view-projection; w is its distance in front of the eye.
struct ClipPos {
    float x = 0;
    float y = 0;
    float w = 0;
};

/// A corner of a clipped polygon, as weights of the triangle's three corners.
struct ClipCorner {
    float b0 = 0;
    float b1 = 0;
    float b2 = 0;

    bool operator==(const ClipCorner&) const = default;
};

/// The bits of an outcode: the limits that a corner lies beyond.
constexpr int kBeyondRight = 1;
constexpr int kBeyondLeft = 2;
constexpr int kBeyondTop = 4;
constexpr int kBeyondBottom = 8;
constexpr int kBeyondFar = 16;
constexpr int kBeyondNear = 32;

constexpr int kMaxClipCorners = 9;

int screen_flags(ClipPos p, float near, float far);
int guard_flags(ClipPos p, float near, float far);

/// The corners' indices sorted by position. Clipping in this order cuts an edge at the very same
/// point for both triangles that share it.
std::array<int, 3> clip_order(const std::array<const std::array<float, 3>*, 3>& corners);

/// Returns the number of corners: 0, or 3 to 9 in the order of a triangle strip.
int guard_clip(const std::array<ClipPos, 3>& triangle, float near, float far,
               std::array<ClipCorner, kMaxClipCorners>& out);

}  // namespace trov::render
