/*
 * Turns pad and pointer input into cursor moves on the career's pages and edits the player's name.
 * On the map, `map_input` picks the item a pressed direction points at and marks the cursor as
 * moving; the frame code then glides it there and moves the focus. Hover and tap share one path
 * that finds the column or row under the pointer and leaves the outcome to `point_at`. A hover
 * that picks a new entry also records the page and scroll, which the frame code reads to hold the
 * list still.
 */
#include "menu/career/actions/career_input.h"

#include <cmath>
#include <functional>
#include <optional>

#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/pad_bits.h"
#include "menu/flow/text_box.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::MenuController;
using namespace menu::flow::pad;

struct Point {
    float x = 0;
    float y = 0;
};

std::optional<Point> centre_of(const MenuController& controller, int index) {
    const auto& items = controller.items();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() ||
        !items[static_cast<std::size_t>(index)].element) {
        return std::nullopt;
    }
    const menu::Element& element = *items[static_cast<std::size_t>(index)].element;
    return Point{element.x + element.w / 2, element.y + element.h / 2};
}

/// The item that lies best in the direction: the largest cos² over the distance.
int best_in_direction(const MenuController& controller, Point origin, float dx, float dy) {
    int best = -1;
    float best_score = 0;
    // Must not be 0, since the cosine divides by it; `map_input` returns before the search when no
    // direction is pressed.
    const float along = std::hypot(dx, dy);
    for (int i = 0; i < static_cast<int>(controller.items().size()); ++i) {
        const std::optional<Point> centre = centre_of(controller, i);
        if (!centre || i == menu_state().cursor_item) {
            continue;
        }
        const float ex = centre->x - origin.x;
        const float ey = centre->y - origin.y;
        const float distance = std::hypot(ex, ey);
        // An item at the very place of the origin has no direction, and its distance would divide
        // by zero.
        if (distance < 0.001f) {
            continue;
        }
        const float cosine = (ex * dx + ey * dy) / (along * distance);
        if (cosine < 0) {
            continue;
        }
        // Weighs straightness against nearness. Going right from (0, 0), an item at (100, 0)
        // scores 1 / 100 = 0.01, one at (40, 40) scores 0.5 / 56.6 = 0.0088 and loses, but one at
        // (30, 30) scores 0.5 / 42.4 = 0.0118 and wins.
        const float score = cosine * cosine / distance;
        // The test for `best < 0` lets in a score of 0, so an item exactly at a right angle can be
        // chosen when nothing lies further ahead. Equal scores keep the earlier item.
        if (best < 0 || score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

/// The column band of a wheel row or list: the pointer's column, or -1.
int column_at(float x, float y, const menu::Element& widget, float height, float scroll,
              const std::vector<float>& lefts, float width) {
    if (x < widget.x || x > widget.x + widget.w) {
        return -1;
    }
    // The band is centred in the widget's height: a band of 60 in a widget of 100 starts 20 above
    // the widget's lower edge. Points in the margins hit nothing.
    const float bottom = widget.y + (widget.h - height) / 2;
    if (y < bottom || y > bottom + height) {
        return -1;
    }
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        // The scroll is added, so a negative one shifts the columns to the left. A point on an
        // edge shared by two columns goes to the first.
        const float left = widget.x + scroll + lefts[i];
        if (x >= left && x <= left + width) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<float> row_lefts(const WheelRow& row) {
    std::vector<float> lefts;
    for (int i = 0; i < row.count; ++i) {
        lefts.push_back(static_cast<float>(i) * row.step);
    }
    return lefts;
}

// Finds the row under the pointer, or -1 for the gaps between rows and anything outside the
// widget. The outer test matters because rows scrolled out of the widget still have positions that
// a point could match.
int row_at(float x, float y, const ListRows& rows) {
    const menu::Element& widget = *rows.widget;
    if (x < widget.x || x > widget.x + widget.w || y < widget.y || y > widget.y + widget.h) {
        return -1;
    }
    // Y grows upwards, so rows hang down from the widget's upper edge. With y 100, height 300, no
    // scroll, a top of 40 and a row height of 30, the row covers 330 to 360.
    const float top = widget.y + widget.h - rows.scroll;
    for (int i = 0; i < rows.count; ++i) {
        const float row_top = top - rows.tops[static_cast<std::size_t>(i)];
        if (y <= row_top && y >= row_top - rows.row->h) {
            return i;
        }
    }
    return -1;
}

// The index must be a valid item index. Focus is set by name, so an entry without an item is
// passed over.
void focus_item(MenuController& controller, int index) {
    const menu::MblItem* item = controller.items()[static_cast<std::size_t>(index)].item;
    if (item) {
        controller.set_focus(item->name);
    }
}

enum class Pointer { hover, tap };

/// Where a hover leaves a list: held at the scroll it had when the pointer took a row.
struct Hold {
    // References into the menu state, so that `point_at` can write a hold without knowing which
    // kind of list it serves.
    std::string& page;
    std::int32_t& row;
    float& scroll;
};

/// The pointer on entry `index` of a list whose current entry is `current`: 1 on the current one
/// when hovering, 2 (confirm) when tapping it; another entry is chosen, with 1 for a tap and 2
/// (the "select" sound) for a hover, which also holds the list.
int point_at(const MenuController& controller, int index, int current, float scroll, Pointer kind,
             const Hold& hold, const std::function<void(int)>& choose) {
    if (index == current) {
        return kind == Pointer::hover ? 1 : 2;
    }
    // The entry is chosen for a tap as well as a hover, so a first tap selects and a second tap on
    // the same entry confirms.
    choose(index);
    if (kind == Pointer::tap) {
        return 1;
    }
    hold.page = controller.page_name();
    hold.row = index;
    hold.scroll = scroll;
    return 2;
}

// The wheel row of the shop and the wheel list of the garage share this one hold; the page name
// stored in it tells whose it is.
Hold wheel_hold() {
    MenuState& menus = menu_state();
    return {menus.wheel_drag_page, menus.wheel_drag_row, menus.wheel_drag_scroll};
}

// `nullopt` means the page has no wheel list and the next kind should be tried; 0 means it has one
// but the pointer is on none of its columns.
std::optional<int> wheel_list_pointer(MenuController& controller, ZvModeSession& session, float x,
                                      float y, Pointer kind) {
    WheelList list;
    if (!wheel_list(controller, session, list)) {
        return std::nullopt;
    }
    const int column = list.count > 0 ? column_at(x, y, *list.widget, list.item->h, list.scroll,
                                                  list.lefts, list.item->w)
                                      : -1;
    if (column < 0) {
        return 0;
    }
    return point_at(controller, column, session.wheel_column, list.scroll, kind, wheel_hold(),
                    [&session](int chosen) { session.wheel_column = chosen; });
}

std::optional<int> wheel_row_pointer(MenuController& controller, float x, float y, Pointer kind) {
    WheelRow row;
    if (!wheel_row(controller, row)) {
        return std::nullopt;
    }
    // The wheels are square, so one size serves as both height and width. The column found is used
    // directly as an item index and compared with the focus.
    const int item = column_at(x, y, *row.widget, row.size, row.scroll, row_lefts(row), row.size);
    if (item < 0) {
        return 0;
    }
    return point_at(controller, item, controller.focus(), row.scroll, kind, wheel_hold(),
                    [&controller](int chosen) { focus_item(controller, chosen); });
}

int list_pointer(MenuController& controller, ZvModeSession& session, float x, float y,
                 Pointer kind) {
    ListRows rows;
    std::int32_t* cursor = page_list(controller, session, rows);
    if (!cursor) {
        return 0;
    }
    const int row = row_at(x, y, rows);
    if (row < 0) {
        return 0;
    }
    // A tap on the admitted car under the cursor has nothing to confirm.
    if (row == *cursor && controller.page_name() == menu::page::kAdmittedCars) {
        return 1;
    }
    // The hold refers to the list fields of the menu state, apart from the wheel ones, so holding
    // a list never overwrites a wheel hold.
    MenuState& menus = menu_state();
    const Hold hold{menus.list_drag_page, menus.list_drag_row, menus.list_drag_scroll};
    return point_at(controller, row, *cursor, rows.scroll, kind, hold,
                    [cursor](int chosen) { *cursor = chosen; });
}

// Tries the wheel list, then the wheel row, then the plain lists. The first one that belongs to
// the page settles the answer, even when that answer is 0.
int pointer(MenuController& controller, float x, float y, Pointer kind) {
    ZvModeSession* session = menu_state().session.get();
    if (!session) {
        return 0;
    }
    if (const std::optional<int> answer = wheel_list_pointer(controller, *session, x, y, kind)) {
        return *answer;
    }
    if (const std::optional<int> answer = wheel_row_pointer(controller, x, y, kind)) {
        return *answer;
    }
    return list_pointer(controller, *session, x, y, kind);
}

/// The focus follows the cursor once it has slid to its place; a confirm pressed during the slide
/// is meant for the place the cursor goes to, so the focus goes there at once.
void focus_the_cursor_place(MenuController& controller) {
    MenuState& menus = menu_state();
    const auto& items = controller.items();
    const int item = menus.cursor_item;
    if (!menus.cursor_moving || item < 0 || item >= std::ssize(items)) {
        return;
    }
    // Ending the glide here keeps `glide_map_cursor` from setting the focus a second time on
    // arrival; the drawn cursor still eases the rest of the way.
    menus.cursor_moving = false;
    controller.set_focus(items[static_cast<std::size_t>(item)].item->name);
}

}  // namespace

void map_input(MenuController& controller, std::uint16_t pad) {
    MenuState& menus = menu_state();
    // The first call after the map opens places the cursor at the centre and on the focused item.
    // The remembered pad starts empty, so a button already held counts as newly pressed in this
    // call.
    if (!menus.cursor_on) {
        menus.cursor_x = kMapCentreX;
        menus.cursor_y = kMapCentreY;
        menus.cursor_moving = false;
        menus.cursor_pad = 0;
        menus.cursor_on = true;
        menus.cursor_item = controller.focus();
    }
    // Keeps just the buttons that were up in the last call, so holding a direction moves the
    // cursor once. The pad must be stored on each call, before the early returns below, or a
    // release would be missed.
    const std::uint16_t pressed = pad & ~menus.cursor_pad;
    menus.cursor_pad = pad;
    // Handled before the directions, so a confirm pressed together with a direction applies to the
    // place the cursor was already heading for.
    if (pressed & kConfirm) {
        focus_the_cursor_place(controller);
    }
    const float dx = pressed & kRight ? 1.0f : pressed & kLeft ? -1.0f : 0.0f;
    const float dy = pressed & kUp ? 1.0f : pressed & kDown ? -1.0f : 0.0f;
    if ((dx == 0 && dy == 0) || menus.cursor_item < 0) {
        return;
    }
    // The search starts from the chosen item's centre, not from the gliding cursor, so quick
    // presses step from item to item even while the cursor lags behind.
    const Point origin =
        centre_of(controller, menus.cursor_item).value_or(Point{kMapCentreX, kMapCentreY});
    const int winner = best_in_direction(controller, origin, dx, dy);
    if (winner < 0) {
        return;
    }
    // Only the target changes here; the focus stays behind until the cursor arrives or a confirm
    // is pressed.
    menus.cursor_item = winner;
    menus.cursor_moving = true;
    menus.frame_sounds.push_back("cursor");
}

int garage_hover(MenuController& controller, float x, float y) {
    return pointer(controller, x, y, Pointer::hover);
}

int garage_tap(MenuController& controller, float x, float y) {
    return pointer(controller, x, y, Pointer::tap);
}

// The name is held in three places: the text box, the player's name and the rank entry. Both
// copies are written after each edit so that they keep matching the box.
bool name_backspace() {
    ZvModeSession* session = menu_state().session.get();
    RankEntry* entry = named_entry();
    if (!session || !entry) {
        return false;
    }
    const bool erased = session->name_box.back_space();
    session->mode.state.player = session->name_box.text;
    entry->name = session->name_box.text;
    return erased;
}

bool name_type(std::string_view typed) {
    ZvModeSession* session = menu_state().session.get();
    RankEntry* entry = named_entry();
    if (!session || !entry) {
        return false;
    }
    // Gathers the characters the name entry offers in the menu's language, which `type` is given
    // along with the typed text. If it refuses, neither copy of the name is touched.
    std::string keys;
    for (const auto& [item, text] : session->mode.data->name_entry_chars(menu_state().language)) {
        menu::flow::add_key(keys, text);
    }
    if (!session->name_box.type(typed, keys)) {
        return false;
    }
    session->mode.state.player = session->name_box.text;
    entry->name = session->name_box.text;
    return true;
}

// The text box's cursor position, or -1 when there is no session or no entry being named, as 0 is
// a position of its own.
int name_cursor() {
    const ZvModeSession* session = menu_state().session.get();
    if (!session || !named_entry()) {
        return -1;
    }
    return static_cast<int>(session->name_box.cursor);
}

}  // namespace trov::game::zv_menu
