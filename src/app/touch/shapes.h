#pragma once

#include <vector>

#include "core/color/color.h"
#include "core/maths/vec.h"

struct SDL_Renderer;

namespace trov {

/// Filled shapes that `Ui` has no call for, gathered so that they are drawn at once.
class Symbol {
public:
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    /// The corners go round the quad.
    void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    /// A square cap extends the line by half its width at both ends.
    void line(Vec2 from, Vec2 to, float width, Color color, bool square_cap = false);
    /// A ribbon along a cubic curve, dashed when `dash` is above 0.
    void curve(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float width, Color color, float dash = 0,
               float gap = 0);

    /// Draws everything scaled about the origin and then moved.
    void draw(SDL_Renderer* renderer, Vec2 at = {}, float scale = 1) const;

private:
    struct Corner {
        Vec2 at;
        Color color;
    };

    std::vector<Corner> corners;
};

/// A straight road seen from the driver's seat, from the middle of the horizon down to `bottom`.
void draw_road(SDL_Renderer* renderer, Vec2 horizon, float bottom, float half_width, Color color);

}  // namespace trov
