/*
 * Adjusts or adds to a frame's finished list of draws for particular career pages. Each drawing
 * method checks the current page or the open levels first and leaves the list untouched when they
 * do not match. Two methods append draws, the map pointer and the race notes; the others change
 * draws already in the list, so the pages' elements must have been drawn before them. The two page
 * tests are meant to be handed to pad_texts.
 */
#include "menu/career/draws/page_extras.h"

#include "game/career/zv_mode.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/pages/page_elements.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

using menu::ElementDraw;
using menu::flow::MenuController;

// Added to the pointer's own depth to bring it in front of the map's elements.
constexpr float kPointerDepth = 1000;
constexpr float kDayBoxWidth = 96;
constexpr float kDayBoxMargin = 10;
constexpr float kNotesDepth = 0.01f;

// Looks through the open levels, not just the top one, so a status page still counts when another
// page lies over it.
bool status_level_open(const MenuController& controller) {
    for (const menu::flow::Level& level : controller.levels()) {
        if (level.page.mbl && level.page.mbl->backdrop == menu::page::kCareerStatus) {
            return true;
        }
    }
    return false;
}

}  // namespace

void draw_map_pointer(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const menu::Page* page = controller.page().layout();
    // The pointer is left out as soon as a second level is open over the map.
    if (controller.page_name() != menu::page::kSiteMap || controller.levels().size() != 1 ||
        !page) {
        return;
    }
    const menu::Element* pointer = hidden_element(*page, "pointer");
    if (!pointer) {
        return;
    }
    const MenuState& menus = menu_state();
    const float x = menus.cursor_on ? menus.cursor_x : kMapCentreX;
    // Taking off the height puts the picture's top left corner on the cursor: at y 200 a 32 high
    // pointer spans 168 to 200. Without a cursor the corner sits at the map's centre.
    const float y = (menus.cursor_on ? menus.cursor_y : kMapCentreY) - pointer->h;
    draws.push_back(boxed_draw(controller.page().scene, *pointer, {x, y, pointer->w, pointer->h},
                               pointer->z + kPointerDepth));
}

void box_day_counter(const MenuController& controller, std::vector<ElementDraw>& draws) {
    if (!status_level_open(controller)) {
        return;
    }
    for (ElementDraw& draw : draws) {
        const menu::Element* element = draw.element;
        // The test reads the element's template text, so the counter is recognised by its "%d"
        // whatever text the draw itself carries.
        if (!tagged(element, "user_day_unit") || !element->text ||
            element->text->text.find("%d") == std::string::npos) {
            continue;
        }
        // The box is set in from the element's right edge: an element at x 100 and 200 wide gets a
        // box from 194 to 290.
        draw.set_box({element->x + element->w - kDayBoxMargin - kDayBoxWidth, element->y,
                      kDayBoxWidth, element->h});
    }
}

// Draws carry no level, so in_page ties them to the matching page. The flag is only set here, not
// cleared, and calls with different tests add up.
void pad_texts(const MenuController& controller, bool (*page_test)(const std::string&),
               std::vector<ElementDraw>& draws) {
    for (const menu::flow::Level& level : controller.levels()) {
        const menu::Page* page = level.page.layout();
        if (!page || !page_test(level.name)) {
            continue;
        }
        for (ElementDraw& draw : draws) {
            if (in_page(*page, draw.element)) {
                draw.text_pad = true;
            }
        }
    }
}

bool tune_shop_page(const std::string& page) {
    return page.starts_with(menu::page::kTuneShops);
}

bool vexlin_setting_page(const std::string& page) {
    return page.starts_with(menu::page::kSettings) || page == menu::page::kCustomSettings;
}

// Handles what lies under a garage car page; draws of that page itself are skipped.
void inset_covered_levels(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const menu::Page* page = controller.page().layout();
    if (!controller.page_name().starts_with(menu::page::kGarageCar) || !page) {
        return;
    }
    for (ElementDraw& draw : draws) {
        if (!draw.element || in_page(*page, draw.element)) {
            continue;
        }
        // apply_text_inset takes a whole list, so it is run on a copy of one draw and just the
        // inset is taken back. Anything else it changes stays in the copy.
        std::vector<ElementDraw> alone = {draw};
        menu::apply_text_inset(alone);
        draw.text_inset = alone.front().text_inset;
    }
}

void draw_race_notes(const MenuController& controller, const ZvModeSession& session,
                     std::vector<ElementDraw>& draws) {
    const menu::Page* page = controller.page().layout();
    const int focus = controller.focus();
    // A negative focus must be ruled out before it becomes an index into the items.
    if (!controller.page_name().starts_with(menu::page::kSeries) || !controller.page().mbl ||
        !page || focus < 0) {
        return;
    }
    const menu::flow::ItemState& item = controller.items()[static_cast<std::size_t>(focus)];
    if (!item.item || !item.element || item.item->action != "set_race_code") {
        return;
    }
    // The focused item's name looks up the event, and the event's course names the notes: course
    // "abc" needs a hidden element "abc_doc". No event or no such element means no notes.
    const std::optional<EventRules> rules = session.mode.entry.rules(item.item->name);
    const menu::Element* doc = rules ? hidden_element(*page, rules->course + "_doc") : nullptr;
    if (!doc) {
        return;
    }
    for (const menu::Layer& layer : page->layers) {
        for (const menu::Element& bar : layer.elements) {
            // Each bar with either name gets the notes, stretched to that bar's box and just above
            // it.
            if (bar.name == "bar_text" || bar.name == "bar_text1") {
                draws.push_back(
                    boxed_draw(controller.page().scene, *doc, bar.box(), bar.z + kNotesDepth));
            }
        }
    }
}

}  // namespace trov::game::zv_menu
