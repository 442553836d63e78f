/*
 * Changes the draws of the pages that present prizes, using the show in the menu state and its
 * frame counter. The fades multiply a draw's alpha, so they combine with what is already there,
 * while the prize model is set to full strength. Hiding removes draws from the list, and the model
 * goes back in at its depth. The methods expect the page's own draws to be in the list already.
 */
#include "menu/career/draws/presentation_draws.h"

#include <algorithm>

#include "menu/career/career_menu_state.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/pages/career_items.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/pages/page_elements.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/controller/text_effects.h"

namespace trov::game::zv_menu {
namespace {

using menu::ElementDraw;
using menu::flow::MenuController;

// Passed to remain_alpha as the hold on the trophy page; the other money pages pass 0.
constexpr int kTrophyMoneyHold = 270;
constexpr float kRevealFrames = 24;

// When several layers share the name the last one wins; null means there is none.
const menu::Layer* last_layer_named(const menu::Page& page, std::string_view name) {
    const menu::Layer* found = nullptr;
    for (const menu::Layer& layer : page.layers) {
        if (layer.name == name) {
            found = &layer;
        }
    }
    return found;
}

// Matches by the element's address, so a focused form, being an element of its own, needs a
// separate call.
void remove_draws_of(std::vector<ElementDraw>& draws, const menu::Element* element) {
    std::erase_if(draws, [element](const ElementDraw& draw) { return draw.element == element; });
}

}  // namespace

// Acts on the draws tagged as the money display and leaves the rest of the page at its strength.
void fade_prize_money(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const MenuState& menus = menu_state();
    const std::string& page = controller.page_name();
    const bool money_page = page == menu::page::kCareerPrize ||
                            page == menu::page::kConsolationPrize || page == menu::page::kTrophyGet;
    if (!money_page || !menus.show) {
        return;
    }
    const int hold = page == menu::page::kTrophyGet ? kTrophyMoneyHold : 0;
    const float alpha = remain_alpha(*menus.show, menus.show_frame, hold);
    for (ElementDraw& draw : draws) {
        if (tagged(draw.element, "get_money_disp")) {
            draw.alpha *= alpha;
        }
    }
}

void hide_locked_choice(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const std::string& page = controller.page_name();
    const bool prize_page =
        is_mini_prize(page) || page == menu::page::kCarGet || page == menu::page::kTrophyGet;
    if (!prize_page || !menu_state().show || controller.items().empty()) {
        return;
    }
    const menu::flow::ItemState& first = controller.items().front();
    // Nothing is removed once the item is enabled, so the choice appears by itself on the next
    // frame drawn.
    if (!first.item || enabled(page, *first.item) || !first.element) {
        return;
    }
    remove_draws_of(draws, first.element);
    // The item may have been drawn in its focused form, so both possible elements are taken out.
    if (!first.element->alts.empty()) {
        remove_draws_of(draws, &first.element->alts.front());
    }
}

void reveal_prize_car(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const MenuState& menus = menu_state();
    const menu::Page* page = controller.page().layout();
    if (controller.page_name() != menu::page::kCarGet || !menus.show ||
        menus.show->page != menu::page::kCarGet || !page) {
        return;
    }
    // Frames since the roulette stopped, or negative while it runs. With a stop at frame 100,
    // frame 100 gives -1, 101 gives 0 and 113 gives 12, a fade of 0.5. A negative stop frame means
    // it has not stopped.
    const std::int32_t stop = menus.show->roulette_stop_frame;
    const int t = stop >= 0 ? menus.show_frame - stop - 1 : -1;
    const menu::Layer* after = last_layer_named(*page, "after");
    const float fade = std::min(static_cast<float>(t) / kRevealFrames, 1.0f);
    // An element belongs to the layer if its address lies within the layer's element array, so no
    // search by name is needed.
    const auto in_after = [after](const menu::Element* element) {
        return after && !after->elements.empty() && element >= after->elements.data() &&
               element < after->elements.data() + after->elements.size();
    };
    std::vector<ElementDraw> kept;
    kept.reserve(draws.size());
    for (ElementDraw& draw : draws) {
        if (in_after(draw.element)) {
            // Draws are dropped before the stop, which also keeps a negative fade from reaching
            // any alpha.
            if (t < 0) {
                continue;
            }
            // Other elements of the layer appear at once, at the strength they already have.
            if (draw.element->flags & menu::Element::kFadesIn) {
                draw.alpha *= fade;
            }
        } else if (tagged(draw.element, "car_get_message")) {
            if (t < 0) {
                continue;
            }
            if (draw.element->text) {
                // The text effects count from the stop; the check above makes the conversion to
                // unsigned valid.
                menu::flow::text_effects(draw, *draw.element, static_cast<unsigned>(t));
            }
        }
        kept.push_back(std::move(draw));
    }
    // Survivors were moved out in order, so the old list must be replaced even when nothing was
    // dropped.
    draws = std::move(kept);
}

// Checks the page name alone and does not ask whether a show is running.
void raise_prize_model(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const std::string& page = controller.page_name();
    if (page != menu::page::kLicenceGet && page != menu::page::kTrophyGet) {
        return;
    }
    std::optional<ElementDraw> model;
    const auto found = std::ranges::find_if(
        draws, [](const ElementDraw& draw) { return tagged(draw.element, "render_model"); });
    if (found != draws.end()) {
        // The draw is moved out before the erase, which would invalidate the iterator.
        model = std::move(*found);
        draws.erase(found);
    } else if (const menu::Page* layout = controller.page().layout()) {
        if (const menu::Element* widget = menu::find_widget_in_any_layer(*layout, "model")) {
            // If no tagged draw was found, one is built from the layout's "model" widget, so the
            // model appears either way.
            model = ElementDraw{};
            model->scene = controller.page().scene;
            model->element = widget;
            model->widget = true;
            model->depth = widget->z;
        }
    }
    if (model) {
        // Overrides any fade put on the draw before this call.
        model->alpha = 1;
        insert_by_depth(draws, std::move(*model));
    }
}

void draw_prize_car_message(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const MenuState& menus = menu_state();
    const menu::Page* page = controller.page().layout();
    if (controller.page_name() != menu::page::kCarGet || !menus.show || !page) {
        return;
    }
    const menu::Element* box = menu::find_widget_in_any_layer(*page, "event_message");
    // The show supplies the element's name and "event_message" supplies the place; without either
    // nothing is drawn.
    const menu::Element* message = hidden_element(*page, menus.show->message);
    if (box && message) {
        draws.push_back(boxed_draw(controller.page().scene, *message, box->box(), box->z));
    }
}

}  // namespace trov::game::zv_menu
