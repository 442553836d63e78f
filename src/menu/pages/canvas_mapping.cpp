#include "menu/pages/canvas_mapping.h"

#include <algorithm>
#include <string>

#include "core/maths/numeric.h"

namespace trov::menu {
namespace {

/// A draw whose element has a text block and some words to put in it, seen at all.
bool shows_text(const ElementDraw& draw) {
    if (!draw.element || draw.effect != MenuEffect::element || !draw.element->text ||
        !(draw.alpha > 0)) {
        return false;
    }
    const std::string& text = draw.text_override ? *draw.text_override : draw.element->text->text;
    return !text.empty() && draw.text_limit != 0;
}

float bottom_of(const SDL_FRect& box) {
    return box.y + box.h;
}

bool holds(const SDL_FRect& outer, const SDL_FRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
           bottom_of(inner) <= bottom_of(outer);
}

bool holds_any(const SDL_FRect& outer, const std::vector<SDL_FRect>& boxes) {
    return std::ranges::any_of(boxes, [&](const SDL_FRect& box) { return holds(outer, box); });
}

}  // namespace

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

std::optional<float> lowest_text(const std::vector<ElementDraw>& draws,
                                 const CanvasMapping& canvas) {
    std::vector<SDL_FRect> words;
    for (const ElementDraw& draw : draws) {
        if (shows_text(draw)) {
            words.push_back(canvas.rect(draw, draw.element->box()));
        }
    }
    if (words.empty()) {
        return std::nullopt;
    }
    float lowest = bottom_of(words.front());
    for (const SDL_FRect& box : words) {
        lowest = std::max(lowest, bottom_of(box));
    }
    // A card that holds words counts with them, unless it goes down to the foot of the page,
    // as a backdrop does, and so leaves no room below it anyway.
    const float foot = bottom_of(canvas.target);
    for (const ElementDraw& draw : draws) {
        if (!draw.element || draw.effect != MenuEffect::element || !(draw.alpha > 0)) {
            continue;
        }
        const SDL_FRect box = canvas.rect(draw, draw.element->box());
        if (bottom_of(box) < foot && holds_any(box, words)) {
            lowest = std::max(lowest, bottom_of(box));
        }
    }
    return lowest;
}

}  // namespace trov::menu
