/*
 * Touch widgets are moved and scaled as whole groups, hidden and, for left-handed players,
 * mirrored. Placements are kept in right-handed terms, as offsets from an edge or the centre, and
 * mirroring is the last step. `anchored_at` goes the other way and turns a centre on the screen
 * back into such offsets.
 */
#include "input/touch/arrangement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trov {
namespace {

using Anchor = TouchPlacement::Anchor;

/// The centre nearest to `center` that keeps something of that size between two edges.
float keep_between(float center, float size, float low, float high) {
    const float least = low + size / 2;
    const float most = high - size / 2;
    // Something of size 100 between 0 and 300 has its centre held to 50 to 250. At size 400 the
    // limits cross, 200 over 100, so it is centred at 150; `std::clamp` requires ordered limits.
    return least > most ? (low + high) / 2 : std::clamp(center, least, most);
}

Vec2 keep_on_screen(Vec2 center, Vec2 size, const TouchArea& a) {
    return {keep_between(center.x, size.x, a.left, a.right),
            keep_between(center.y, size.y, a.top, a.bottom)};
}

Vec2 placed_center(const UiRect& bounds, const TouchPlacement& p, const TouchArea& a) {
    // The scaled size is used, so an enlarged group is held further from the edges.
    const Vec2 size = Vec2{bounds.w, bounds.h} * p.size;
    const float y = p.from_bottom ? a.in_bottom - p.y : a.in_top + p.y;
    switch (p.anchor) {
    case Anchor::left:
        return keep_on_screen({a.in_left + p.x, y}, size, a);
    case Anchor::center:
        return keep_on_screen({a.center_x + p.x, y}, size, a);
    case Anchor::right:
        return keep_on_screen({a.in_right - p.x, y}, size, a);
    case Anchor::none:
        break;
    }
    // Without an anchor the group keeps its own centre, but within the inner `in_` edges rather
    // than the outer ones that limit anchored groups.
    return {keep_between(bounds.center().x, size.x, a.in_left, a.in_right),
            keep_between(bounds.center().y, size.y, a.in_top, a.in_bottom)};
}

void apply_placement(std::span<TouchWidget> widgets, std::string_view group,
                     const TouchPlacement& placement, const TouchArea& area) {
    // Measured before the loop, which changes the very widgets that the bounds come from.
    const UiRect bounds = group_bounds(widgets, group);
    const Vec2 center = placed_center(bounds, placement, area);
    for (TouchWidget& widget : widgets) {
        if (widget.group == group) {
            // Distances from the group's centre grow with the widgets: at size 1.5, a point 40 to
            // the right of it lands 60 to the right of the new centre.
            const Vec2 at = center + (Vec2{widget.x, widget.y} - bounds.center()) * placement.size;
            widget.x = at.x;
            widget.y = at.y;
            widget.w *= placement.size;
            widget.h *= placement.size;
        }
    }
}

/// Mirroring must not turn round a pair that means left and right.
void swap_pair(std::span<TouchWidget> widgets, std::string_view group) {
    const auto first = std::ranges::find(widgets, group, &TouchWidget::group);
    if (first != widgets.end()) {
        // The pair must lie next to each other in the span, since the partner is simply the next
        // widget.
        std::swap(first->x, std::next(first)->x);
    }
}

void mirror(std::span<TouchWidget> widgets, const TouchArea& area) {
    for (TouchWidget& widget : widgets) {
        // A circle's `x` is its centre, a rectangle's its left edge, hence the width taken off.
        // Between 0 and 1000, a rectangle at 100 that is 50 wide goes to 850, and a circle at 100
        // to 900.
        widget.x = area.left + area.right - widget.x - (widget.circle ? 0.0f : widget.w);
    }
    swap_pair(widgets, "drive.steer");
    swap_pair(widgets, "drive.music");
}

}  // namespace

UiRect group_bounds(std::span<const TouchWidget> widgets, std::string_view group) {
    UiRect bounds;
    for (const TouchWidget& widget : widgets) {
        if (!group.empty() && widget.group == group) {
            // A width of zero means that no widget has been taken in yet; the first replaces the
            // empty rectangle, so the origin does not stretch the bounds.
            bounds = bounds.w > 0.0f ? bounds.united(widget.bounds()) : widget.bounds();
        }
    }
    return bounds;
}

void arrange_widgets(std::span<TouchWidget> widgets, const TouchConfig& config,
                     const TouchArea& area) {
    for (const auto& [group, placement] : config.placements) {
        apply_placement(widgets, group, placement, area);
    }
    for (TouchWidget& widget : widgets) {
        widget.hidden = config.hidden(widget.group);
    }
    if (config.left_handed) {
        mirror(widgets, area);
    }
}

// `size` is the size as shown, because `p.size` is not applied to it here.
TouchPlacement anchored_at(TouchPlacement p, Vec2 center, Vec2 size, const TouchArea& a,
                           bool left_handed) {
    if (left_handed) {
        // Undoes the mirroring first, so the anchor is chosen on the side that `arrange_widgets`
        // will later mirror.
        center.x = a.left + a.right - center.x;
    }
    center = keep_on_screen(center, size, a);

    // The nearest third of the inner area decides the anchor. From 0 to 900, a centre at 250 is
    // stored as 250 from the left, and one at 700 as 200 from the right.
    const float third = (a.in_right - a.in_left) / 3;
    if (center.x < a.in_left + third) {
        p.anchor = Anchor::left;
        p.x = std::round(center.x - a.in_left);
    } else if (center.x > a.in_right - third) {
        p.anchor = Anchor::right;
        p.x = std::round(a.in_right - center.x);
    } else {
        p.anchor = Anchor::center;
        p.x = std::round(center.x - a.center_x);
    }
    p.from_bottom = center.y >= (a.in_top + a.in_bottom) / 2;
    p.y = std::round(p.from_bottom ? a.in_bottom - center.y : center.y - a.in_top);
    return p;
}

}  // namespace trov
