/*
 * Clips a triangle against the near and far limits and a guard band twice as wide and high as the
 * screen, and returns the result as weights of the three original corners, in strip order.
 * `guard_clip` first drops triangles wholly beyond one screen edge, then cuts by one plane at a
 * time, and only by planes that some corner lies beyond. Each cut builds a new polygon with fresh
 * flags, so later planes see the corners that earlier ones made.
 */
#include "render/math/clip.h"

#include <cmath>
#include <utility>

namespace trov::render {
namespace {

struct Corner {
    ClipPos at;
    ClipCorner weights;
    int flags = 0;
};

struct Polygon {
    std::array<Corner, kMaxClipCorners> corners;
    int count = 0;
    int any = 0;  ///< Every limit that some corner lies beyond.

    void add(const Corner& corner) {
        corners[count++] = corner;
        any |= corner.flags;
    }
};

struct Clipper {
    float near;
    float far;

    Corner corner(ClipPos at, ClipCorner weights) const {
        return {at, weights, guard_flags(at, near, far)};
    }

    // Zero on the plane, with a sign that differs between sides. Far counts positive outwards and
    // the others inwards, which is harmless because `crossing` gives the same point when both
    // distances change sign. For the top, w = 1 and y = 3 give 1 - 1.5 = -0.5, which is beyond.
    float distance(ClipPos p, int plane) const {
        switch (plane) {
        case kBeyondNear:
            return p.w - near;
        case kBeyondFar:
            return p.w - far;
        case kBeyondBottom:
            return p.y / 2 + p.w;
        case kBeyondTop:
            return p.w - p.y / 2;
        case kBeyondLeft:
            return p.x / 2 + p.w;
        default:
            return p.w - p.x / 2;
        }
    }

    Corner crossing(const Corner& a, const Corner& b, int plane) const {
        const float da = distance(a.at, plane);
        const float db = distance(b.at, plane);
        const auto cut = [&](float at_a, float at_b) {
            // Distances of 1 and -3 put the cut a quarter of the way along: values 0 and 8 give (1
            // * 8 + 3 * 0) / 4 = 2. Position and weights are cut alike, so they stay matched.
            return (da * at_b - db * at_a) / (da - db);
        };
        return corner({cut(a.at.x, b.at.x), cut(a.at.y, b.at.y), cut(a.at.w, b.at.w)},
                      {cut(a.weights.b0, b.weights.b0), cut(a.weights.b1, b.weights.b1),
                       cut(a.weights.b2, b.weights.b2)});
    }

    /// Empty when the result might not fit.
    Polygon clip(const Polygon& in, int plane) const {
        Polygon out;
        for (int i = 0; i < in.count; ++i) {
            // One step can add two corners, a kept one and a crossing, so room for both is needed
            // beforehand. An empty result makes `guard_clip` drop the triangle.
            if (out.count > kMaxClipCorners - 2) {
                return {};
            }
            const Corner& here = in.corners[i];
            const Corner& next = in.corners[(i + 1) % in.count];
            if (!(here.flags & plane)) {
                out.add(here);
            }
            if ((here.flags ^ next.flags) & plane) {
                out.add(crossing(here, next, plane));
            }
        }
        return out;
    }
};

}  // namespace

int screen_flags(ClipPos p, float near, float far) {
    const float edge = std::abs(p.w);
    // A point exactly on a limit is not beyond it. A `far` of zero or less means no far limit.
    return (p.x > edge ? kBeyondRight : 0) | (p.x < -edge ? kBeyondLeft : 0) |
           (p.y > edge ? kBeyondTop : 0) | (p.y < -edge ? kBeyondBottom : 0) |
           (far > 0 && p.w > far ? kBeyondFar : 0) | (p.w < near ? kBeyondNear : 0);
}

int guard_flags(ClipPos p, float near, float far) {
    // Halving x and y doubles the limits: x = 3 with w = 2 is off the screen, but 1.5 is within
    // the guard band.
    return screen_flags({p.x / 2, p.y / 2, p.w}, near, far);
}

std::array<int, 3> clip_order(const std::array<const std::array<float, 3>*, 3>& corners) {
    std::array<int, 3> order{0, 1, 2};
    // Three compare-and-swap steps sort three items. Corners comparing as 3, 1, 2 go from order 0,
    // 1, 2 to 1, 0, 2 and then 1, 2, 0. Equal corners keep their order.
    for (const int i : {0, 1, 0}) {
        if (*corners[order[i + 1]] < *corners[order[i]]) {
            std::swap(order[i], order[i + 1]);
        }
    }
    return order;
}

int guard_clip(const std::array<ClipPos, 3>& triangle, float near, float far,
               std::array<ClipCorner, kMaxClipCorners>& out) {
    // A bit left after both ands is a limit that all three corners lie beyond.
    if (screen_flags(triangle[0], near, far) & screen_flags(triangle[1], near, far) &
        screen_flags(triangle[2], near, far)) {
        return 0;
    }
    const Clipper clipper{near, far};
    Polygon polygon;
    polygon.add(clipper.corner(triangle[0], {1, 0, 0}));
    polygon.add(clipper.corner(triangle[1], {0, 1, 0}));
    polygon.add(clipper.corner(triangle[2], {0, 0, 1}));
    for (int plane = kBeyondNear; plane != 0; plane >>= 1) {
        if (polygon.any & plane) {
            polygon = clipper.clip(polygon, plane);
        }
        if (polygon.count < 3) {
            return 0;
        }
    }
    // Taking corners from the two ends in turn makes a strip of a convex polygon.
    for (int k = 0; k < polygon.count; ++k) {
        // Five corners come out as 0, 4, 1, 3, 2, and an uncut triangle as 0, 2, 1.
        out[k] = polygon.corners[k % 2 == 0 ? k / 2 : polygon.count - 1 - k / 2].weights;
    }
    return polygon.count;
}

}  // namespace trov::render
