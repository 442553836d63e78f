/*
 * Works out where the rows and columns of the career's lists lie and which scroll to draw them
 * with. Each call finds the placeholder widget and, where there is one, the item template,
 * measures the entries and gets a target scroll that brings the selection into view. The scroll to
 * draw is then chosen from the pointer's hold, the running animation and that target. The
 * functions return false when the page is not theirs or lacks its widget, so callers can try one
 * list after another.
 */
#include "menu/career/pages/list_geometry.h"

#include <algorithm>

#include "menu/career/career_menu_state.h"
#include "menu/career/pages/career_items.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/pmb_file.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/controller/page_layout.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::MenuController;

// Stands in for the item width when a wheel maker's page has no items.
constexpr float kNoItemSize = 52;
constexpr float kItemGap = 4;

// The page is asked for only once a level exists; with none open the answer is null.
const menu::Page* current_layout(const MenuController& controller) {
    if (controller.levels().empty()) {
        return nullptr;
    }
    return controller.page().layout();
}

const menu::Element* first_item_element(const MenuController& controller) {
    const auto& items = controller.items();
    return items.empty() ? nullptr : items.front().element;
}

bool single_level(const MenuController& controller) {
    return controller.levels().size() == 1;
}

/// The pointer's hold on a list of this page ends once the selection moved off its row; while
/// it lasts, the list keeps the scroll it had when it was taken.
float held_scroll(std::string& page, std::int32_t& row, float& scroll, const std::string& name,
                  int selected, float drawn) {
    // The arguments are references into the menu state, so ending the hold here ends it for later
    // calls too. A hold taken on row 3 keeps its scroll while row 3 is selected; once row 4 is,
    // the hold is cleared and the drawn scroll returned.
    if (page == name && row != selected) {
        page.clear();
        row = -1;
        scroll = 0;
    }
    return page == name ? scroll : drawn;
}

float list_scroll(const std::string& name, int selected, float target) {
    MenuState& menus = menu_state();
    // A stored scroll counts only for the page that stored it. A newly opened list therefore
    // starts at its target instead of sliding in from another list's position.
    const float drawn = menus.list_scroll_page == name ? menus.list_scroll : target;
    return held_scroll(menus.list_drag_page, menus.list_drag_row, menus.list_drag_scroll, name,
                       selected, drawn);
}

float wheel_scroll(const std::string& name, int selected, float drawn) {
    MenuState& menus = menu_state();
    return held_scroll(menus.wheel_drag_page, menus.wheel_drag_row, menus.wheel_drag_scroll, name,
                       selected, drawn);
}

// The wheel row's animated scroll, under the same rule: another page's value is ignored and the
// target used.
float row_animation(const std::string& name, float target) {
    const MenuState& menus = menu_state();
    return menus.wheel_scroll_page == name ? menus.wheel_scroll : target;
}

}  // namespace

// Needs both the trading flag and a guest; otherwise the player's own rules apply.
const ZvMode& active_rules(const ZvModeSession& session) {
    return session.trading && session.guest ? *session.guest : session.mode;
}

// Common layout of the vertical lists. On false `rows` is left untouched, so a caller can pass the
// same object to the next attempt.
bool list_rows(const MenuController& controller, const std::string& widget_name, int count,
               int selected, ListRows& rows) {
    const menu::Page* page = current_layout(controller);
    const menu::Element* row = first_item_element(controller);
    if (!page || !row) {
        return false;
    }
    const menu::Element* widget = menu::find_widget_in_any_layer(*page, widget_name);
    if (!widget) {
        return false;
    }
    rows.row = row;
    rows.widget = widget;
    rows.count = std::max(count, 0);
    // A cursor past the end lands on the last row: 7 in a list of 5 becomes 4. The inner max keeps
    // the upper bound at 0 for an empty list, since clamp needs bounds in order.
    rows.selected = std::clamp(selected, 0, std::max(rows.count - 1, 0));
    const std::vector<float> heights(static_cast<std::size_t>(rows.count), row->h);
    // Every row has the template's height. The call fills tops and total and returns the scroll
    // for the selected row.
    rows.target = menu::flow::column_layout(heights, static_cast<float>(rows.selected), widget->h,
                                            rows.tops, rows.total);
    // Comes last because it needs the clamped row, to test the hold, and the target as its
    // fallback.
    rows.scroll = list_scroll(controller.page_name(), rows.selected, rows.target);
    return true;
}

bool garage_rows(const MenuController& controller, const ZvModeSession& session, ListRows& rows) {
    if (!single_level(controller)) {
        return false;
    }
    const std::string& page = controller.page_name();
    // Only these two pages have a garage list; the null widget name rejects the others.
    const char* widget = page == menu::page::kGarageCars    ? "menu_garage"
                         : page == menu::page::kGarageTrade ? "menu_garage_trade"
                                                            : nullptr;
    if (!widget) {
        return false;
    }
    // While trading this counts the guest's cars, though the cursor is the session's one
    // garage_row for both garages.
    const auto count = static_cast<int>(active_rules(session).state.garage.size());
    return list_rows(controller, widget, count, session.garage_row, rows);
}

bool regulated_rows(const MenuController& controller, const ZvModeSession& session, int count,
                    ListRows& rows) {
    // The level check comes first so that the page name is not asked for with no level open.
    return !controller.levels().empty() && controller.page_name() == menu::page::kAdmittedCars &&
           list_rows(controller, "menu_regulated_car", count, session.regulated_row, rows);
}

bool records_rows(const MenuController& controller, const ZvModeSession& session, int count,
                  ListRows& rows) {
    return !controller.levels().empty() && controller.page_name() == menu::page::kFreeRunRecords &&
           list_rows(controller, "menu_records", count, session.records_row, rows);
}

std::int32_t* page_list(const MenuController& controller, ZvModeSession& session, ListRows& rows) {
    // The garage refuses when more than one level is open; the admitted cars and the records
    // accept any number above zero. The pointer returned leads into the session, so writing
    // through it moves that list's cursor.
    if (garage_rows(controller, session, rows)) {
        return &session.garage_row;
    }
    if (controller.levels().empty()) {
        return nullptr;
    }
    if (controller.page_name() == menu::page::kAdmittedCars) {
        // The names are gathered just for their count, and only on this page.
        const auto count =
            static_cast<int>(permitted_car_names(session.mode, session.event).size());
        return regulated_rows(controller, session, count, rows) ? &session.regulated_row : nullptr;
    }
    // records_rows tests the page name itself, so any other page ends up at null.
    if (records_rows(controller, session, records_places(session), rows)) {
        return &session.records_row;
    }
    return nullptr;
}

int records_places(const ZvModeSession& session) {
    return session.records_key.starts_with("lic:") ? 6 : 12;
}

// Unlike the vertical lists, this row consists of the page's own items, and the controller's focus
// is its cursor.
bool wheel_row(const MenuController& controller, WheelRow& row) {
    if (!single_level(controller) ||
        !controller.page_name().starts_with(menu::page::kWheelBrands)) {
        return false;
    }
    const menu::Page* page = current_layout(controller);
    const menu::Element* widget =
        page ? menu::find_widget_in_any_layer(*page, "menu_wheel_shop") : nullptr;
    if (!widget) {
        return false;
    }
    const menu::Element* first = first_item_element(controller);
    row.widget = widget;
    row.count = static_cast<int>(controller.items().size());
    row.size = first ? first->w : kNoItemSize;
    // Distance between the left edges of neighbours: a 60 wide item gives 64, the fallback size
    // 56.
    row.step = row.size + kItemGap;
    // A negative focus, with nothing focused, is laid out as the first item.
    const int focus = std::max(controller.focus(), 0);
    const std::vector<float> widths(static_cast<std::size_t>(row.count), row.size);
    std::vector<float> lefts;
    float total = 0;
    // Only the target is kept; lefts and total are dropped because the item positions follow from
    // step.
    row.target = menu::flow::row_layout(widths, static_cast<float>(focus), widget->w, lefts, total);
    const std::string& name = controller.page_name();
    row.scroll = wheel_scroll(name, focus, row_animation(name, row.target));
    return true;
}

bool wheel_list(const MenuController& controller, const ZvModeSession& session, WheelList& list) {
    if (!single_level(controller) || controller.page_name() != menu::page::kGarageWheels) {
        return false;
    }
    const menu::Page* page = current_layout(controller);
    const menu::Element* item = first_item_element(controller);
    const menu::Element* widget =
        page ? menu::find_widget_in_any_layer(*page, "menu_wheel") : nullptr;
    if (!item || !widget) {
        return false;
    }
    list.widget = widget;
    list.item = item;
    // One more than the wheels owned, for column 0: 3 wheels give columns 0 to 3. The count is
    // thus at least 1 and the clamp below has a valid range.
    list.count = static_cast<int>(session.mode.state.wheels.size()) + 1;
    const int column = std::clamp(session.wheel_column, 0, list.count - 1);
    const std::vector<float> widths(static_cast<std::size_t>(list.count), item->w);
    list.target = menu::flow::row_layout(widths, static_cast<float>(column), widget->w, list.lefts,
                                         list.total);
    // Until the session has a scroll of its own, the list is drawn at its target.
    const float drawn = session.wheel_scroll_set ? session.wheel_scroll : list.target;
    list.scroll = wheel_scroll(controller.page_name(), session.wheel_column, drawn);
    return true;
}

std::string wheel_list_entry(const GameState& state, int column) {
    if (column < 1 || static_cast<std::size_t>(column) > state.wheels.size()) {
        return {};
    }
    // Column 1 is the first wheel owned, so columns run one ahead of the vector's index.
    return state.wheels[static_cast<std::size_t>(column - 1)];
}

int worn_wheel_entry(const GameState& state, const GarageCar& car) {
    if (car.wheel.empty()) {
        return 0;
    }
    // The reverse of wheel_list_entry: a wheel at index 2 gives column 3. If a wheel is listed
    // twice, the first column is returned.
    const auto found = std::ranges::find(state.wheels, car.wheel);
    return found == state.wheels.end() ? -1 : static_cast<int>(found - state.wheels.begin()) + 1;
}

const GarageCar* wheel_page_car(const ZvModeSession& session) {
    // Looks in the player's own garage, without asking active_rules for a guest's.
    const auto& garage = session.mode.state.garage;
    if (session.wheel_car < 0 || static_cast<std::size_t>(session.wheel_car) >= garage.size()) {
        return nullptr;
    }
    return &garage[static_cast<std::size_t>(session.wheel_car)];
}

}  // namespace trov::game::zv_menu
