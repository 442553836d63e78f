#pragma once

#include <algorithm>

#include "core/maths/vec.h"

namespace trov {

/// A rectangle in canvas units. Its left and top edges are inside, the other two outside.
struct UiRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }

    constexpr bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }

    /// Rectangles that only touch do not overlap.
    constexpr bool overlaps(const UiRect& other) const {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }

    constexpr UiRect grown(float margin) const {
        return {x - margin, y - margin, w + 2 * margin, h + 2 * margin};
    }

    constexpr UiRect moved(Vec2 by) const { return {x + by.x, y + by.y, w, h}; }

    /// The smallest rectangle that holds both.
    constexpr UiRect united(const UiRect& other) const {
        const float left = std::min(x, other.x);
        const float top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left,
                std::max(bottom(), other.bottom()) - top};
    }

    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace trov
