#include "menu/pages/canvas_mapping.h"

#include "core/maths/numeric.h"

namespace trov::menu {

SDL_FPoint CanvasMapping::point(Vec2 canvas) const {
    return {target.x + scale_x() * canvas.x, target.y + scale_y() * (kCanvasHeight - canvas.y)};
}

SDL_FRect CanvasMapping::rect(const Box& box) const {
    const SDL_FPoint top_left = point({box.x, box.y + box.h});
    return {top_left.x, top_left.y, scale_x() * box.w, scale_y() * box.h};
}

SDL_FRect CanvasMapping::rect(const ElementDraw& draw, const Box& own_box) const {
    Box box = draw.has_box ? draw.box : own_box;
    box.x += draw.offset.x;
    box.y += draw.offset.y;
    return rect(box.centred(box.w * draw.scale, box.h * draw.scale));
}

SDL_Rect pixel_rect(const SDL_FRect& rect) {
    // Sixteen bits hold any target and leave room for SDL's sums, whatever a layout says.
    const auto whole = [](float value) -> int { return saturate_cast<std::int16_t>(value); };
    return {whole(rect.x), whole(rect.y), whole(rect.w + 0.5f), whole(rect.h + 0.5f)};
}

}  // namespace trov::menu
