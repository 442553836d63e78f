/*
 * Draws small controls straight onto the canvas and registers their hit areas in the same pass, so
 * what is seen and what can be pressed come from the same rectangles. Nothing is kept between
 * calls: hover is worked out from the pointer input passed in, and presses are reported through
 * the ids given to the hit list. The last function converts a canvas point to menu coordinates.
 */
#include "app/ui/widgets.h"

namespace trov {
namespace {

constexpr float kFooterHeight = 16;
constexpr float kArrowWidth = 24;
constexpr ValueArrowStyle kSmallButton{
    {40, 44, 58}, colors::kOutline, colors::kHover, colors::kAccent};

/// Draws the button's box and returns the colour for its label.
Color small_button(Ui& ui, const UiRect& rect, const ValueArrowStyle& style, bool hovered) {
    ui.box(rect, 3, hovered ? style.hover_fill : style.fill,
           hovered ? style.hover_outline : style.outline);
    // The label colour depends on hover alone; a custom arrow style changes the box but not the
    // ink.
    return hovered ? colors::kAccent : colors::kText;
}

void arrow_button(Ui& ui, const UiRect& rect, const char* label, const ValueArrowStyle* style,
                  const PointerInput& input) {
    const Color ink = small_button(ui, rect, style ? *style : kSmallButton, hovering(input, rect));
    ui.text_center_in(rect.x, rect.w, rect.y + (rect.h - 8) / 2, style ? style->label : label, ink);
}

}  // namespace

void footer_actions(Ui& ui, std::string_view hint, const std::vector<FooterAction>& actions,
                    HitList& hits, int hit_id, const PointerInput& input) {
    const float top = ui.height - kFooterHeight;
    ui.fill(0, top, ui.width, kFooterHeight, colors::kPanel);
    // The pen marks the right edge still free, starting 4 units inside the safe area.
    float pen = ui.safe.x + ui.safe.w - 4;
    // Placed from right to left, so walking the list backwards keeps the actions in reading order.
    // With the pen at 300, a label 30 wide gets a button from 258 to 300, and the next one ends at
    // 254.
    for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
        const float w = Ui::text_width(action->label) + 12;
        const UiRect rect{pen - w, top + 1.5f, w, 13};
        const Color ink = small_button(ui, rect, kSmallButton, hovering(input, rect));
        ui.text(rect.x + 6, top + 4, action->label, ink);
        hits.add(rect, hit_id, action->id);
        // The footer's buttons are also listed as touch blockers, apart from their entries in the
        // hit list.
        ui.touch_blockers.push_back(rect);
        pen = rect.x - 4;
    }
    // The hint gets what the buttons left, less a gap of 6; with 16 units or fewer it is dropped
    // rather than clipped to a stub.
    const float room = pen - (ui.safe.x + 8) - 6;
    if (room > 16) {
        ui.text(ui.safe.x + 8, top + 4, Ui::clip(hint, room), colors::kDim);
    }
}

void value_arrows(Ui& ui, const UiRect& rect, std::string_view text, Color color, HitList& hits,
                  int left_id, int right_id, int value, const PointerInput& input, float indent,
                  const ValueArrowStyle* left_style, const ValueArrowStyle* right_style) {
    const UiRect left{rect.x, rect.y, kArrowWidth, rect.h};
    const UiRect right{rect.x + rect.w - kArrowWidth, rect.y, kArrowWidth, rect.h};
    arrow_button(ui, left, "<", left_style, input);
    hits.add(left, left_id, value);
    arrow_button(ui, right, ">", right_style, input);
    hits.add(right, right_id, value);

    // The text starts 6 units after the left arrow and is clipped 4 before the right one: in a
    // rect 200 wide at 0, without indent, it runs from 30 to 172.
    const float x = rect.x + kArrowWidth + 6 + indent;
    ui.text(x, rect.y + (rect.h - 8) / 2, Ui::clip(text, right.x - 4 - x), color);
}

// Paints from the outside in, each layer covering the middle of the one before. For a chip 10 wide
// the accent is 14 and the black 12, so one unit of each stays visible as a ring. The colour's own
// alpha is ignored.
void draw_paint_chip(Ui& ui, float x, float y, float w, float h, Color rgb, bool selected) {
    if (selected) {
        ui.fill_round(x - 2, y - 2, w + 4, h + 4, 3, colors::kAccent);
    }
    ui.fill_round(x - 1, y - 1, w + 2, h + 2, 2, colors::kBlack);
    ui.fill_round(x, y, w, h, 2, rgb.with_alpha(255));
}

bool ui_to_menu(const Ui& ui, SDL_FPoint point, float& mx, float& my) {
    // On a canvas of 640 by 360 the area is 480 wide and starts at 80, so the point (320, 180)
    // maps to (320, 224). A point outside leaves mx and my untouched.
    const float menu_width = ui.height * 4 / 3;
    const UiRect area{(ui.width - menu_width) / 2, 0, menu_width, ui.height};
    if (!area.contains(point.x, point.y)) {
        return false;
    }
    mx = (point.x - area.x) * 640 / area.w;
    my = 448 - point.y * 448 / area.h;
    return true;
}

}  // namespace trov
