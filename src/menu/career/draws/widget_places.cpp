/*
 * Places hidden page pictures for the widget drawings. Each placing method looks its picture up
 * through hidden, computes a box from the widget or from an item, and appends one draw to the list
 * the WidgetPlace refers to. mark_name turns the session's best result for an event into a picture
 * name, which place_mark centres at a given x.
 */
#include "menu/career/draws/widget_places.h"

#include "game/career/zv_mode.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/pages/page_elements.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

constexpr float kUnfocusedBrightness = 0.5f;
constexpr float kMarkDepth = 0.01f;
// Positions count from 0, so 0 to 5 become mark_1 to mark_6.
constexpr std::int32_t kLastMarkedPlace = 5;

/// The index of the layer of the current page that holds the widget; -1 when none does.
int layer_of_widget(const menu::Page& page, const menu::Element& widget) {
    for (std::size_t i = 0; i < page.layers.size(); ++i) {
        if (in_layer(page.layers[i], &widget)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float layer_fade(const menu::flow::MenuController& controller, const menu::Element& widget,
                 const menu::Element& drawn) {
    const menu::Page* page = controller.page().layout();
    const int layer = page ? layer_of_widget(*page, widget) : -1;
    // A widget found in no layer, or a page without a layout, counts as fully visible.
    return layer < 0 ? 1.0f : controller.layer_fade_alpha(layer, drawn);
}

}  // namespace

std::string mark_name(const std::string& code) {
    const ZvModeSession* session = menu_state().session.get();
    const std::int32_t place = session ? session->mode.state.best_position(code) : -1;
    if (place < 0 || place > kLastMarkedPlace) {
        return {};
    }
    return "mark_" + std::to_string(place + 1);
}

const menu::Element* WidgetPlace::hidden(const std::string& name) const {
    const menu::Page* page = controller.page().layout();
    return page ? hidden_element(*page, name) : nullptr;
}

void WidgetPlace::in_widget(const std::string& name) const {
    if (const menu::Element* element = hidden(name)) {
        // The picture takes the widget's box, not its own size, and gets no layer fade or dimming
        // here.
        draws.push_back(boxed_draw(controller.page().scene, *element, widget.box(), widget.z));
    }
}

void WidgetPlace::over_item(const std::string& name, int item) const {
    const menu::Element* element = hidden(name);
    const std::optional<menu::flow::ItemBox> box = controller.item_box(item);
    if (!element || !box) {
        return;
    }
    // The picture's x is an offset from the item's left edge, and its y is measured from the
    // canvas bottom, carried over to the item's bottom edge. For an item at y 100 with height 40,
    // a picture whose y is kCanvasHeight - 30 lands at 110.
    const menu::Box placed = {box->box.x + element->x,
                              box->box.y + box->box.h + element->y - menu::kCanvasHeight,
                              element->w, element->h};
    menu::ElementDraw draw =
        clipped_draw(controller.page().scene, *element, placed, box->window, widget.z);
    draw.alpha = layer_fade(controller, widget, *element);
    draw.brightness = item == controller.focus() ? 1.0f : kUnfocusedBrightness;
    draws.push_back(std::move(draw));
}

void WidgetPlace::centred(const std::string& name, float x, float depth) const {
    const menu::Element* element = hidden(name);
    if (!element) {
        return;
    }
    // The picture keeps its own size; depth is added to the widget's z so that a caller can
    // separate stacked pictures.
    const menu::Box box = {x - element->w / 2, centre_y() - element->h / 2, element->w, element->h};
    menu::ElementDraw draw = boxed_draw(controller.page().scene, *element, box, widget.z + depth);
    draw.alpha = layer_fade(controller, widget, *element);
    draws.push_back(std::move(draw));
}

void WidgetPlace::place_mark(const std::string& code, float x) const {
    const std::string mark = mark_name(code);
    if (!mark.empty()) {
        centred(mark, x, kMarkDepth);
    }
}

}  // namespace trov::game::zv_menu
