/*
 * Composes one frame of the HUD: the placement is set for the view first, then each group of
 * elements is painted by its helper object in a fixed order, later groups over earlier ones.
 * Groups go through a covered test that can run the same callback twice, once to measure and once
 * to paint, so a callback must give the same shapes both times. The times, map and rank also move
 * clear of the controls by changing the pen's shared placement, and put it back afterwards. The
 * other entry points reuse the placement step to paint one piece or report where it would land.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>

#include "race/hud/draw/hud.h"
#include "race/hud/draw/pen/hud_clearance.h"

namespace trov::race {
namespace {

namespace part = hud_part;

/// The row lookup value: 0 for the in-car view, 1 for the chase view.
int view_value(const HudData& data) {
    return data.in_car ? 0 : 1;
}

/// Draws with alpha blending, and gives the renderer back its own mode after.
class BlendedDrawing {
public:
    // The old mode is read before it is replaced; with the two calls swapped, the destructor would
    // put back blending itself.
    explicit BlendedDrawing(SDL_Renderer* renderer) : renderer_(renderer) {
        SDL_GetRenderDrawBlendMode(renderer_, &before_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~BlendedDrawing() { SDL_SetRenderDrawBlendMode(renderer_, before_); }
    // A copy would write the saved mode back a second time when it was destroyed.
    BlendedDrawing(const BlendedDrawing&) = delete;
    BlendedDrawing& operator=(const BlendedDrawing&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_BlendMode before_ = SDL_BLENDMODE_NONE;
};

}  // namespace

void Hud::load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region) {
    pictures_.load(vfs, renderer, region);
}

void Hud::set_course_map(SDL_Renderer* renderer, ByteSpan block) {
    pictures_.set_course_map(renderer, block);
}

// A null `view` means the whole of `bounds`. Entry points that take a view call this first,
// because the pen's placement is shared and may still hold the view of an earlier call.
SDL_FRect Hud::place_view(const SDL_FRect* view, bool raw_layout) {
    const SDL_FRect area = view ? *view : bounds;
    pen_.place().set(bounds, area, raw_layout);
    return area;
}

// With no covered areas the callback runs once and paints. Otherwise it is measured first, and
// paints only if `meets` finds none of its rectangles in a covered area.
template <typename Draw>
void Hud::draw_unless_covered(const HudData& data, const Draw& draw) {
    if (data.covered.empty()) {
        draw();
        return;
    }
    // Measuring may note where the car icons would go; a group left out leaves none.
    const SDL_FRect event_icon = event_icon_rect;
    const SDL_FRect pole_icon = pole_icon_rect;
    const bool hidden = meets(pen_.measure(draw), data.covered);
    // Put back even when the group will be painted, since the painting pass notes the icon places
    // again itself.
    event_icon_rect = event_icon;
    pole_icon_rect = pole_icon;
    if (!hidden) {
        draw();
    }
}

void Hud::draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view) {
    place_view(view, data.raw_layout);
    // Cleared at the start of the frame, so an icon place from an earlier frame does not outlast
    // the message or time it stood beside.
    event_icon_rect = {};
    pole_icon_rect = {};
    const BlendedDrawing blended(renderer);
    const int value = view_value(data);
    if (data.items & hud_item::kMeters) {
        draw_unless_covered(data, [&] { meters_.draw_group(renderer, data, value, bounds); });
    }
    if (data.items & hud_item::kTimes) {
        draw_times_clear(renderer, data, value);
    }
    draw_rank_and_map(renderer, data, value);
    // The title, countdown, finish and prompt have no item bit, so switching items off does not
    // hide them.
    draw_unless_covered(data, [&] { draw_title(renderer, data, view); });
    draw_unless_covered(data, [&] { callouts_.draw_countdown(renderer, data); });
    draw_unless_covered(data, [&] { callouts_.draw_finish(renderer, data, value); });
    draw_unless_covered(data, [&] { callouts_.draw_prompt(renderer, data, value); });
    if (data.items & hud_item::kTimes) {
        draw_unless_covered(
            data, [&] { callouts_.draw_messages(renderer, data, value, event_icon_rect); });
    }
    if (data.items & hud_item::kTyres) {
        draw_unless_covered(data, [&] { callouts_.draw_tyres(renderer, data, value, bounds); });
    }
    if (data.items & hud_item::kName) {
        draw_unless_covered(data, [&] { callouts_.draw_name(renderer, data, value); });
    }
    // `&` binds tighter than `&&`, so this asks first for a row in this mode and view, then for
    // the item bit.
    if (const HudRow* row = hud_row(data.mode, part::kSteering, -1, value);
        row && data.items & hud_item::kSteering) {
        draw_unless_covered(data, [&] { inputs_.draw_steering_row(renderer, data, *row, 0); });
    }
    if (const HudRow* row = hud_row(data.mode, part::kPedals, 0, value);
        row && data.items & hud_item::kPedals) {
        draw_unless_covered(data, [&] { inputs_.draw_pedals_row(renderer, data, *row, 0); });
    }
}

// Moves the times left by just the clearance they need while that fits within the safe area's
// shift; beyond it they take the full shift and drop by the safe area's top. With `dx` at -60, a
// clearance of 40 gives an x offset of -40 and no drop, while 80 gives -60 and the drop.
void Hud::draw_times_clear(SDL_Renderer* renderer, const HudData& data, int value) {
    HudPlacement& place = pen_.place();
    const auto draw_times = [&] { times_.draw(renderer, data, value, pole_icon_rect); };
    if (data.controls.empty()) {
        draw_unless_covered(data, draw_times);
        return;
    }
    const std::vector<SDL_FRect>& drawn = pen_.measure(draw_times);
    const float shift = clearance(drawn, data.controls, true);
    const float dx = safe_shift_x(data, bounds);
    if (shift <= -dx) {
        place.set_scale(1, -shift, 0);
    } else {
        place.set_scale(1, dx, std::max(data.safe_area.y, 0.0f));
    }
    draw_unless_covered(data, draw_times);
    // Without this, the groups drawn next would be shifted as well.
    place.set_scale(1, 0, 0);
}

void Hud::draw_rank_and_map(SDL_Renderer* renderer, const HudData& data, int value) {
    HudPlacement& place = pen_.place();
    const auto draw_map = [&] { standing_.draw_map(renderer, data, value); };
    const auto draw_rank = [&] { standing_.draw_rank(renderer, data, value); };
    if (data.controls.empty()) {
        draw_unless_covered(data, draw_map);
        draw_unless_covered(data, draw_rank);
        return;
    }
    // Both distances are taken before the placement moves: measured later, they would include a
    // shift already made, and the rank's distance also decides where the map goes.
    const float rank_shift = clearance(pen_.measure(draw_rank), data.controls, false);
    const float map_shift = clearance(pen_.measure(draw_map), data.controls, false);
    const float room = std::max(data.safe_area.x, 0.0f);
    const float down = std::max(data.safe_area.y, 0.0f);
    const bool both_down = rank_shift > room;
    // The rank drags the map down with it, but not the other way round. With `room` 50, a rank
    // needing 60 sends both to x 50 and down; a map needing 60 beside a rank needing 10 goes down
    // alone, and the rank just moves by 10.
    if (both_down || map_shift > room) {
        place.set_scale(1, room, down);
    } else {
        place.set_scale(1, map_shift, 0);
    }
    draw_unless_covered(data, draw_map);
    place.set_scale(1, both_down ? room : rank_shift, both_down ? down : 0);
    draw_unless_covered(data, draw_rank);
    place.set_scale(1, 0, 0);
}

const std::vector<SDL_FRect>& Hud::rank_rects(SDL_Renderer* renderer, const HudData& data,
                                              const SDL_FRect* view) {
    place_view(view, data.raw_layout);
    return pen_.measure([&] { standing_.draw_rank(renderer, data, view_value(data)); });
}

// The span points at `map_rect_`, which `split_map_rects` writes too, so its contents last until
// the next call of either. With no map box the span is empty.
std::span<const SDL_FRect> Hud::map_rects(const HudData& data, const SDL_FRect* view) {
    place_view(view, data.raw_layout);
    const std::optional<SDL_FRect> box = standing_.map_box(data, view_value(data));
    if (!box) {
        return {};
    }
    map_rect_ = *box;
    return {&map_rect_, 1};
}

// `draw_group` sets its scale and shift inside the measured call, so these rectangles already
// include the fit to the safe area.
const std::vector<SDL_FRect>& Hud::meter_rects(SDL_Renderer* renderer, const HudData& data,
                                               const SDL_FRect* view) {
    place_view(view, data.raw_layout);
    return pen_.measure([&] { meters_.draw_group(renderer, data, view_value(data), bounds); });
}

void Hud::draw_title(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view) {
    place_view(view, data.raw_layout);
    callouts_.draw_title(renderer, data, view_value(data));
}

// Both icon places are cleared but only the event icon's is handed on, so the pole icon's stays
// empty in a split view.
void Hud::draw_split(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half,
                     bool horizontal) {
    pole_icon_rect = {};
    event_icon_rect = {};
    split_.draw(renderer, data, half, horizontal, bounds, event_icon_rect);
}

const std::vector<SDL_FRect>& Hud::split_rank_rects(SDL_Renderer* renderer, const HudData& data,
                                                    const SDL_FRect& half, bool horizontal) {
    return split_.rank_rects(renderer, data, half, horizontal, bounds);
}

std::span<const SDL_FRect> Hud::split_map_rects(const SDL_FRect& half, bool horizontal) {
    const std::optional<SDL_FRect> box = split_.map_rect(half, horizontal);
    if (!box) {
        return {};
    }
    map_rect_ = *box;
    return {&map_rect_, 1};
}

void Hud::draw_logger(SDL_Renderer* renderer, const HudData& data, float x_offset,
                      const SDL_FRect* view) {
    place_view(view, data.raw_layout);
    inputs_.draw_logger(renderer, data, x_offset);
}

void Hud::draw_replay_mark(SDL_Renderer* renderer, float alpha, const SDL_FRect* view,
                           bool raw_layout) {
    place_view(view, raw_layout);
    panels_.draw_replay_mark(renderer, alpha);
}

void Hud::draw_pause(SDL_Renderer* renderer, int selected, const SDL_FRect* view, bool raw_layout) {
    place_view(view, raw_layout);
    panels_.draw_pause(renderer, selected);
}

void Hud::draw_replay_pause(SDL_Renderer* renderer, int selected, const SDL_FRect* view,
                            bool raw_layout) {
    const SDL_FRect area = place_view(view, raw_layout);
    panels_.draw_replay_pause(renderer, selected, area);
}

}  // namespace trov::race
