#pragma once

#include <string>
#include <vector>

#include "game/state/game_state.h"
#include "menu/files/element.h"

// Where the career's own lists lie on a disc page. The page brings only a placeholder widget and
// one item whose element is the row template; the rows come from the career: the garage (and a
// trade partner's), the cars an event admits, the free-run records, the player's wheels and a
// wheel maker's wheels. Every caller lays the list out afresh; the cursors live in the session
// and the drawn scroll and the pointer's hold in the menu state. Positions are canvas units with
// y pointing up. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game {
class ZvMode;
class ZvModeSession;
}  // namespace trov::game

namespace trov::game::zv_menu {

/// A vertical list. Row i spans from widget.y + widget.h - scroll - tops[i] - row.h up to
/// widget.y + widget.h - scroll - tops[i], across the widget's width.
struct ListRows {
    const menu::Element* row = nullptr;  ///< the template: the element of the page's first item
    const menu::Element* widget = nullptr;
    int count = 0;
    int selected = 0;  ///< within 0..count-1, 0 for an empty list
    std::vector<float> tops;
    float total = 0;
    float target = 0;  ///< the scroll that shows the selected row; 0 or negative
    float scroll = 0;  ///< the scroll to draw with
};

/// The row of a wheel maker's page. Item i spans from widget.x + scroll + i * step for `size`,
/// and `size` high centred in the widget.
struct WheelRow {
    const menu::Element* widget = nullptr;
    int count = 0;
    float size = 52;
    float step = 56;
    float scroll = 0;
    float target = 0;
};

/// The wheel list of the garage's wheel page; column 0 stands for no wheel. Column i spans from
/// widget.x + scroll + lefts[i] for the template's width, the template's height centred.
struct WheelList {
    const menu::Element* widget = nullptr;
    const menu::Element* item = nullptr;
    int count = 0;
    std::vector<float> lefts;
    float scroll = 0;
    float total = 0;
    float target = 0;
};

bool list_rows(const menu::flow::MenuController& controller, const std::string& widget_name,
               int count, int selected, ListRows& rows);

/// The garage lists, only while no popup is open.
bool garage_rows(const menu::flow::MenuController& controller, const ZvModeSession& session,
                 ListRows& rows);
bool regulated_rows(const menu::flow::MenuController& controller, const ZvModeSession& session,
                    int count, ListRows& rows);
bool records_rows(const menu::flow::MenuController& controller, const ZvModeSession& session,
                  int count, ListRows& rows);
/// The career list of the current page, tried as the garage, the admitted cars and the records;
/// the answer is the session's cursor of the list found, or null.
std::int32_t* page_list(const menu::flow::MenuController& controller, ZvModeSession& session,
                        ListRows& rows);
/// 6 for licence-test records ("lic:" keys), else 12.
int records_places(const ZvModeSession& session);

bool wheel_row(const menu::flow::MenuController& controller, WheelRow& row);
bool wheel_list(const menu::flow::MenuController& controller, const ZvModeSession& session,
                WheelList& list);

/// The owned wheel of a wheel-list column; empty for column 0 and columns out of range.
std::string wheel_list_entry(const GameState& state, int column);
/// The column of the wheel the car wears: 0 for none, -1 for a wheel the player does not own.
int worn_wheel_entry(const GameState& state, const GarageCar& car);
/// The garage car the garage pages show, or null.
const GarageCar* wheel_page_car(const ZvModeSession& session);

/// The rules whose garage the garage pages list: the trade partner's while trading with one.
const ZvMode& active_rules(const ZvModeSession& session);

}  // namespace trov::game::zv_menu
