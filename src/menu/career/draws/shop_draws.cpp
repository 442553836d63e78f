/*
 * Builds the wheel shop's tiles, the dealer's paint column and the garage's wheel list on top of
 * the controller's draws. The two wheel views get their geometry from a helper and skip tiles
 * beyond the widget, and small depth steps stack shadow, picture and marks. The shop's tiles are
 * appended whole, while those of the garage list are clipped to it. In the garage list the
 * controller still draws the focused entry, which is moved to the cursor's column instead of being
 * drawn again.
 */
#include "menu/career/draws/shop_draws.h"

#include <algorithm>

#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/pages/page_elements.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/modes/flow_draws.h"

namespace trov::game::zv_menu {
namespace {

using menu::Box;
using menu::ColorF;
using menu::ElementDraw;
using menu::flow::MenuController;

constexpr ColorF kBlack = {0, 0, 0, 1};
constexpr ColorF kWhite = {1, 1, 1, 1};
constexpr float kTileShadowOffset = 3;
constexpr float kTileShadowAlpha = 0.5f;
constexpr float kTileFocusAlpha = 0.38f;
// Distance between paints as a multiple of a swatch's height, leaving a gap of a quarter.
constexpr float kPaintStep = 1.25f;

// Red sits in the lowest byte: 0x000080FF gives red 1, green 128 / 255 and blue 0. The top byte is
// ignored and alpha is always 1.
ColorF unpacked(std::uint32_t rgb) {
    return {static_cast<float>(rgb & 0xFF) / 255, static_cast<float>(rgb >> 8 & 0xFF) / 255,
            static_cast<float>(rgb >> 16 & 0xFF) / 255, 1};
}

const menu::Element* hidden_on(const MenuController& controller, std::string_view name) {
    const menu::Page* page = controller.page().layout();
    return page ? hidden_element(*page, name) : nullptr;
}

// The index must name an item that is not null; draw_wheel_tiles checks this before the call.
void wheel_tile(const MenuController& controller, const ZvModeSession& session, const WheelRow& row,
                int index, std::vector<ElementDraw>& draws) {
    const menu::Element& widget = *row.widget;
    // With the widget at x 100, a scroll of -50 and a step of 80, tile 2 starts at 100 - 50 + 160
    // = 210.
    const Box tile = {widget.x + row.scroll + static_cast<float>(index) * row.step,
                      widget.y + (widget.h - row.size) * 0.5f, row.size, row.size};
    if (tile.x + row.size < widget.x || tile.x > widget.x + widget.w) {
        return;
    }
    const menu::MenuScene* scene = controller.page().scene;
    // The shadow lies three units right and down, just behind the picture. The focus tint and then
    // the sold-out sign go in front of it.
    draws.push_back(menu::flow::fill_draw(
        {tile.x + kTileShadowOffset, tile.y - kTileShadowOffset, row.size, row.size}, kBlack,
        kTileShadowAlpha, widget.z - 0.001f));
    const std::string wheel =
        wheel_of_item(controller.items()[static_cast<std::size_t>(index)].item->name);
    if (const menu::Element* picture = hidden_on(controller, wheel)) {
        draws.push_back(boxed_draw(scene, *picture, tile, widget.z));
    }
    if (index == controller.focus()) {
        draws.push_back(menu::flow::fill_draw(tile, kWhite, kTileFocusAlpha, widget.z + 0.001f));
    }
    const std::vector<std::string>& owned = session.mode.state.wheels;
    const menu::Element* sold = hidden_on(controller, "sold_out");
    // A wheel already owned is shown as sold out; an item that yields no wheel name is not looked
    // up.
    if (sold && !wheel.empty() && std::ranges::find(owned, wheel) != owned.end()) {
        draws.push_back(boxed_draw(scene, *sold, tile, widget.z + 0.002f));
    }
}

/// A tile of the garage's wheel list: an element at a place, clipped to the list.
void list_tile(const MenuController& controller, const WheelList& list,
               const menu::Element* element, const Box& box, float depth,
               std::vector<ElementDraw>& draws) {
    if (!element) {
        return;
    }
    ElementDraw draw =
        clipped_draw(controller.page().scene, *element, box, list.widget->box(), depth);
    draw.text_inset = 0;
    draws.push_back(std::move(draw));
}

// Entries have their own left offsets, so spacing may vary: a widget at x 50, scroll -30 and left
// 120 give x 140. The index must lie within lefts.
Box list_entry_box(const WheelList& list, int index) {
    const menu::Element& widget = *list.widget;
    return {widget.x + list.scroll + list.lefts[static_cast<std::size_t>(index)],
            widget.y + (widget.h - list.item->h) * 0.5f, list.item->w, list.item->h};
}

/// The controller's own draws of the focused entry move to the cursor's column.
void follow_cursor(const WheelList& list, int cursor, std::vector<ElementDraw>& draws) {
    const menu::Element* focused = list.item->alts.empty() ? nullptr : &list.item->alts.front();
    const Box entry = list_entry_box(list, cursor);
    for (ElementDraw& draw : draws) {
        // The null test matters: without a focused form, focused is null too and would match draws
        // that have no element.
        if (!draw.element || (draw.element != list.item && draw.element != focused)) {
            continue;
        }
        // Each draw keeps its own element's size and takes only the place of the entry.
        draw.set_box({entry.x, entry.y, draw.element->w, draw.element->h});
        draw.set_clip(list.widget->box());
    }
}

void wheel_list_bar(const MenuController& controller, const WheelList& list,
                    std::vector<ElementDraw>& draws) {
    const menu::Page* page = controller.page().layout();
    const menu::Element* bar = page ? menu::find_widget_in_any_layer(*page, "scroll_bar") : nullptr;
    if (!bar) {
        return;
    }
    // As with the vertical lists, a bar that is not needed has its existing draws removed.
    if (list.total <= bar->w) {
        std::erase_if(draws, [bar](const ElementDraw& draw) { return draw.element == bar; });
        return;
    }
    if (const menu::Element* pinch = hidden_element(*page, "pinch")) {
        // With bar and list both 400 wide, a total of 800 and a scroll of -200, the thumb is 200
        // wide and starts 100 from the bar's left. The minus sign turns the negative scroll into a
        // move to the right.
        const Box thumb = {bar->x - list.scroll / list.total * bar->w, bar->y,
                           bar->w * list.widget->w / list.total, bar->h};
        draws.push_back(boxed_draw(controller.page().scene, *pinch, thumb, bar->z + 0.001f));
    }
}

}  // namespace

void draw_wheel_tiles(const MenuController& controller, const ZvModeSession& session,
                      std::vector<ElementDraw>& draws) {
    WheelRow row;
    if (!wheel_row(controller, row)) {
        return;
    }
    const auto& items = controller.items();
    // Bounded by both the row's count and the items, since wheel_tile indexes the items unchecked.
    for (int i = 0; i < row.count && static_cast<std::size_t>(i) < items.size(); ++i) {
        if (items[static_cast<std::size_t>(i)].item && items[static_cast<std::size_t>(i)].element) {
            wheel_tile(controller, session, row, i, draws);
        }
    }
}

void draw_paint_column(const MenuController& controller, const ZvModeSession& session,
                       std::vector<ElementDraw>& draws) {
    const std::string& page = controller.page_name();
    const menu::Page* layout = controller.page().layout();
    if (!page.starts_with(menu::page::kDealers) || !page.ends_with("_car") || !layout) {
        return;
    }
    const menu::Element* box = menu::find_widget_in_any_layer(*layout, "car_color_box");
    const ZvData& data = *session.mode.data;
    const int count = data.color_count(session.dealer_car);
    if (!box || count < 1) {
        return;
    }
    const float step = box->h * kPaintStep;
    for (int k = 0; k < count; ++k) {
        // The first paint is highest and the last sits one step above the box: with a height of 16
        // the step is 20, so three paints lie 60, 40 and 20 above it.
        const float y = box->y + static_cast<float>(count - k) * step;
        // Two black fills, a larger faint one behind a smaller strong one, give the swatch a soft
        // shadow.
        draws.push_back(menu::flow::fill_draw({box->x + 2, y - 4, box->w + 2, box->h + 2}, kBlack,
                                              0.35f, box->z - 0.002f));
        draws.push_back(menu::flow::fill_draw({box->x + 3, y - 3, box->w, box->h}, kBlack, 0.75f,
                                              box->z - 0.001f));
        if (k == session.dealer_paint) {
            // The chosen paint's bar is 8 wide and ends 4 short of the swatch.
            draws.push_back(menu::flow::fill_draw({box->x - 12, y, 8, box->h}, kWhite, 1, box->z));
        }
        const int id = data.color_id(session.dealer_car, k);
        const ColorF colour = unpacked(data.color_rgb(static_cast<std::uint32_t>(id)));
        draws.push_back(menu::flow::fill_draw({box->x, y, box->w, box->h}, colour, 1, box->z));
    }
}

void draw_garage_wheels(const MenuController& controller, const ZvModeSession& session,
                        std::vector<ElementDraw>& draws) {
    WheelList list;
    // An empty list must leave here, because the clamp below needs an upper bound of at least 0.
    if (!wheel_list(controller, session, list) || list.count < 1) {
        return;
    }
    const GameState& state = session.mode.state;
    const GarageCar* car = wheel_page_car(session);
    // -1 equals no entry index, so without a car no tile gets the mark.
    const int worn = car ? worn_wheel_entry(state, *car) : -1;
    const int cursor = std::clamp(session.wheel_column, 0, list.count - 1);
    const menu::Element* mark = hidden_on(controller, "mark");
    follow_cursor(list, cursor, draws);
    const menu::Element& item = *list.item;
    const menu::Element& widget = *list.widget;
    for (int i = 0; i < list.count; ++i) {
        const Box tile = list_entry_box(list, i);
        if (tile.x + item.w < widget.x || tile.x > widget.x + widget.w) {
            continue;
        }
        // The cursor's tile background comes from the draws follow_cursor has moved; its mark and
        // picture are still added here.
        if (i != cursor) {
            list_tile(controller, list, &item, tile, item.z, draws);
        }
        if (i == worn && mark) {
            list_tile(controller, list, mark, tile.centred(mark->w, mark->h), item.z + 0.01f,
                      draws);
        }
        // Entry 0 stands for the default wheel and has a fixed picture; later entries find theirs
        // by the wheel's name.
        const menu::Element* picture = i == 0 ? hidden_on(controller, "default_wheel")
                                              : hidden_on(controller, wheel_list_entry(state, i));
        // The picture goes above the mark, and both are centred at their own size.
        if (picture) {
            list_tile(controller, list, picture, tile.centred(picture->w, picture->h),
                      item.z + 0.02f, draws);
        }
    }
    wheel_list_bar(controller, list, draws);
}

}  // namespace trov::game::zv_menu
