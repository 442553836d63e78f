/*
 * Turns row geometry into element draws for the career's records, permitted cars and garage lists.
 * Each list method has a helper fill a ListRows, then walks its indices, skips rows outside the
 * list's box and appends clipped copies of the page's template row with texts from the session.
 * Rows, texts, marks and the visibility test share row_bottom, so they move together when the list
 * scrolls. The canvas runs upwards: tops count down from the list's upper edge, and a negative
 * scroll lifts the rows. Nothing is kept between calls.
 */
#include "menu/career/draws/list_draws.h"

#include <algorithm>
#include <cctype>

#include "disc/release/units.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/results/menu_time.h"
#include "game/state/record_dates.h"
#include "menu/career/career_names.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/pages/career_items.h"
#include "menu/career/pages/page_elements.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "race/menus/overlays/machine_test.h"

namespace trov::game::zv_menu {
namespace {

using menu::ElementDraw;
using menu::flow::MenuController;

// Lifts the thumb just above its bar; a greater depth lies nearer the front.
constexpr float kThumbDepth = 0.001f;
// A least width: row_text widens narrower left-aligned texts to it and leaves wider ones alone.
constexpr float kLeftTextWidth = 200;
constexpr float kPermittedInset = 12;
// Replaces the mark element's own x; only the mark's size comes from the page.
constexpr float kCurrentMarkX = 412;
// Last index of kHeader, so it has to change with the table.
constexpr int kLastSortKey = 8;
// Serves two tests in garage_row_extras: keys below it borrow its value, and keys up to and
// including it are shown in capitals.
constexpr int kCapitalSortKeys = 2;
// Names of hidden heading elements, indexed by sort key; the first three keys share one heading.
constexpr const char* kHeader[] = {"maker",    "maker", "maker", "color",     "price",
                                   "distance", "power", "drive", "aspiration"};

const menu::MenuScene* scene_of(const MenuController& controller) {
    return controller.page().scene;
}

/// The template, or its focused form on the cursor's row.
const menu::Element& row_element(const ListRows& rows, int index) {
    // A template without an alternate form draws the cursor's row like the others.
    if (index == rows.selected && !rows.row->alts.empty()) {
        return rows.row->alts.front();
    }
    return *rows.row;
}

// The box takes its size from the template even when the focused form is drawn, so focus does not
// resize a row. Callers choose x: the records keep the template's own, the other two lists start
// at the widget's left edge.
ElementDraw row_draw(const MenuController& controller, const ListRows& rows, int index, float x) {
    const menu::Box box = {x, row_bottom(rows, index), rows.row->w, rows.row->h};
    return clipped_draw(scene_of(controller), row_element(rows, index), box, rows.widget->box(),
                        rows.row->z);
}

// After masking, alignment values that divide by three, such as 0, 3 and 6, count as left. An
// element without text does not.
bool left_aligned(const menu::Element& element) {
    return element.text && (element.text->align & menu::ElementText::kAlignMask) % 3 == 0;
}

/// One text of a records row, drawn with a hidden element of the page.
void row_text(const MenuController& controller, const ListRows& rows, int index,
              const menu::Element* element, const std::string& text,
              std::vector<ElementDraw>& draws) {
    if (!element) {
        return;
    }
    float width = element->w;
    if (left_aligned(*element) && width < kLeftTextWidth) {
        width = kLeftTextWidth;
    }
    // Keeps the element's offset from the template row: an element at y 210 with the template at
    // 200 lands at 330 when the row's bottom is 320.
    const float y = row_bottom(rows, index) + (element->y - rows.row->y);
    ElementDraw draw =
        clipped_draw(scene_of(controller), *element, {element->x, y, width, element->h},
                     rows.widget->box(), element->z);
    // An empty value still replaces the placeholder of an element that has text, while a picture
    // given no text is left alone.
    if (!text.empty() || element->text) {
        draw.set_text(text);
    }
    draws.push_back(std::move(draw));
}

// A car the data does not know is shown by its code; a missing entry or an empty code gives an
// empty text.
std::string record_car_text(const ZvData& data, const RankEntry* entry) {
    if (!entry || entry->car.empty()) {
        return {};
    }
    if (const data::Car* car = data.car(entry->car)) {
        return car->name + " " + car->name2;
    }
    return entry->car;
}

// A unit set through speed_unit wins; the data's own unit is the fallback.
bool speed_in_miles(const ZvData& data) {
    return speed_unit().value_or(data.units.miles);
}

// Which variable columns a ranking has: speed selects a speed instead of a time, car adds the
// car's picture and name.
struct RecordColumns {
    bool speed = false;
    bool car = false;
};

// A null entry still draws the row and its place number, with an empty name and stand-by values
// for the result and date, so a short ranking keeps its full set of rows.
void record_row(const MenuController& controller, const ZvModeSession& session,
                const ListRows& rows, int index, const RankEntry* entry, RecordColumns columns,
                std::vector<ElementDraw>& draws) {
    const ZvData& data = *session.mode.data;
    const menu::Page& page = *controller.page().layout();
    draws.push_back(row_draw(controller, rows, index, rows.row->x));
    const std::string place = std::to_string(index + 1);
    // A page that lacks the named element just loses that column, because row_text returns on
    // null.
    const auto text = [&](const char* name, const std::string& value) {
        row_text(controller, rows, index, hidden_element(page, name), value, draws);
    };
    text("record_rank_shadow", place);
    text("record_rank", place);
    text("record_name", entry ? session.mode.records.record_name(entry->name) : std::string());
    if (columns.car) {
        text("record_car_pict", {});
        text("record_car", record_car_text(data, entry));
    }
    // Without an entry the speed text is built from 0 but the time text from -1.0, since 0 would
    // be a time in its own right.
    const std::string value =
        columns.speed ? race::record_speed_text(entry ? entry->time : 0, speed_in_miles(data))
                      : race::menu_time_text(entry ? entry->time : -1.0);
    text("record_data", value);
    text("record_date", record_date_text(entry ? entry->stamp : 0, data.language));
}

std::string upper(std::string text) {
    // toupper is undefined for negative values, so each byte passes through unsigned char first.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

/// The mark on the ridden car's row and the sort key's value at the row's end.
void garage_row_extras(const MenuController& controller, const ZvModeSession& session,
                       const ListRows& rows, int index, std::int32_t car_index,
                       std::vector<ElementDraw>& draws) {
    const ZvMode& shown = active_rules(session);
    const menu::Page& page = *controller.page().layout();
    // Unchecked index: draw_garage_list has already rejected values outside this same garage.
    const GarageCar& car = shown.state.garage[static_cast<std::size_t>(car_index)];
    const float y = row_bottom(rows, index);
    const menu::Element* mark = hidden_element(page, "mark");
    // No mark is shown while trading. Otherwise it is centred on the row: a 16 high mark on a 40
    // high row sits 12 above the row's bottom.
    if (mark && !session.trading && car_index == shown.state.ride) {
        const menu::Box box = {kCurrentMarkX, y + (rows.row->h - mark->h) * 0.5f, mark->w, mark->h};
        draws.push_back(clipped_draw(scene_of(controller), *mark, box, rows.widget->box(),
                                     rows.row->z + 0.02f));
    }
    const int key = session.garage_sort;
    // Keys 0 and 1 show the value of key 2; from 2 upwards each key shows its own.
    std::string value =
        shown.dealer.sort_value(car, key < kCapitalSortKeys ? kCapitalSortKeys : key);
    if (key <= kCapitalSortKeys) {
        value = upper(std::move(value));
    }
    // The cursor's row prefers the focused variant and falls back to the plain one when the page
    // has none.
    const menu::Element* info_a = index == rows.selected ? hidden_element(page, "info_a") : nullptr;
    const menu::Element* info = info_a ? info_a : hidden_element(page, "info");
    if (info && !value.empty()) {
        ElementDraw draw =
            clipped_draw(scene_of(controller), *info, {info->x, y, info->w, rows.row->h},
                         rows.widget->box(), rows.row->z + 0.01f);
        draw.set_text(std::move(value));
        draws.push_back(std::move(draw));
    }
}

}  // namespace

// For a list at y 100, 300 high, scrolled by -40, a 40 high row with top 80 has its bottom at 100
// + 300 + 40 - 80 - 40 = 320. The index must lie within tops.
float row_bottom(const ListRows& rows, int index) {
    return rows.widget->y + rows.widget->h - rows.scroll -
           rows.tops[static_cast<std::size_t>(index)] - rows.row->h;
}

// Strict comparisons: a row that merely touches the list's edge is not visible, one that is partly
// inside is.
bool row_visible(const ListRows& rows, int index) {
    const float y = row_bottom(rows, index);
    return y < rows.widget->y + rows.widget->h && y + rows.row->h > rows.widget->y;
}

const menu::Element* list_scroll_bar(const ListRows& rows, const menu::flow::MenuSet::PageRef& page,
                                     std::vector<ElementDraw>& draws) {
    const menu::Page* layout = page.layout();
    const menu::Element* bar =
        layout ? menu::find_widget_in_any_layer(*layout, "scroll_bar") : nullptr;
    if (!bar) {
        return nullptr;
    }
    // The bar's own draws may already be in the list, so they are taken out when the rows fit. The
    // fit is measured against the bar's height, and the bar is still returned.
    if (rows.total <= bar->h) {
        std::erase_if(draws, [bar](const ElementDraw& draw) { return draw.element == bar; });
        return bar;
    }
    const menu::Element* pinch = hidden_element(*layout, "pinch");
    if (!pinch) {
        return bar;
    }
    // With list and bar both 300 high, a total of 600 and a scroll of -150, the thumb is 150 high
    // and its top lies 75 below the bar's top. The total exceeds the bar's height here, which
    // keeps the division away from zero.
    const float height = rows.widget->h * bar->h / rows.total;
    const float top = bar->y + bar->h + bar->h * rows.scroll / rows.total;
    draws.push_back(boxed_draw(page.scene, *pinch, {bar->x, top - height, bar->w, height},
                               bar->z + kThumbDepth));
    return bar;
}

// Unlike the other two lists, this one adds no scroll bar.
void draw_records(const MenuController& controller, const ZvModeSession& session,
                  std::vector<ElementDraw>& draws) {
    ListRows rows;
    if (!records_rows(controller, session, records_places(session), rows) ||
        !controller.page().layout()) {
        return;
    }
    const std::string& code = session.records_key;
    // The key's prefix decides the car column; one single key has speeds as its results.
    const RecordColumns columns = {.speed = code == "mt:MMAX",
                                   .car = code.starts_with("mt:") || code.starts_with("ct:")};
    // The ranking may hold fewer entries than there are rows. The vector must outlive the loop,
    // which passes pointers into it.
    const std::vector<RankEntry> entries =
        session.mode.records.ranking_top(code, static_cast<std::size_t>(rows.count));
    for (int i = 0; i < rows.count; ++i) {
        if (!row_visible(rows, i)) {
            continue;
        }
        const RankEntry* entry = static_cast<std::size_t>(i) < entries.size()
                                     ? &entries[static_cast<std::size_t>(i)]
                                     : nullptr;
        record_row(controller, session, rows, i, entry, columns, draws);
    }
}

void draw_permitted_cars(const MenuController& controller, const ZvModeSession& session,
                         std::vector<ElementDraw>& draws) {
    if (controller.page_name() != menu::page::kAdmittedCars || !controller.page().layout()) {
        return;
    }
    const std::vector<std::string> names = permitted_car_names(session.mode, session.event);
    const menu::Element* none = hidden_element(*controller.page().layout(), "no_regulated_car");
    // The notice does not end the method; the row helper is still asked, with a count of zero.
    if (names.empty() && none) {
        ElementDraw draw;
        draw.scene = scene_of(controller);
        draw.element = none;
        draw.depth = none->z;
        draws.push_back(draw);
    }
    ListRows rows;
    if (!regulated_rows(controller, session, static_cast<int>(names.size()), rows)) {
        return;
    }
    for (int i = 0; i < rows.count; ++i) {
        if (!row_visible(rows, i)) {
            continue;
        }
        ElementDraw draw = row_draw(controller, rows, i, rows.widget->x);
        // Relies on regulated_rows giving no more rows than the count of names it was passed.
        draw.set_text(names[static_cast<std::size_t>(i)]);
        draw.text_inset = kPermittedInset;
        draws.push_back(std::move(draw));
    }
    list_scroll_bar(rows, controller.page(), draws);
}

void draw_garage_list(const MenuController& controller, const ZvModeSession& session,
                      std::vector<ElementDraw>& draws) {
    ListRows rows;
    if (!garage_rows(controller, session, rows) || !controller.page().layout()) {
        return;
    }
    const menu::Page& page = *controller.page().layout();
    // Keeps the index inside kHeader whatever key the session holds.
    const int key = std::clamp(session.garage_sort, 0, kLastSortKey);
    if (const menu::Element* header = hidden_element(page, kHeader[key])) {
        ElementDraw draw;
        draw.scene = scene_of(controller);
        draw.element = header;
        draw.depth = header->z;
        draws.push_back(draw);
    }
    const ZvMode& shown = active_rules(session);
    const std::vector<std::int32_t> order = shown.garage.garage_order(session.garage_sort);
    // Geometry and sort order come from separate calls, so the shorter one bounds the loop.
    const int count = std::min(rows.count, static_cast<int>(order.size()));
    for (int i = 0; i < count; ++i) {
        const std::int32_t car_index = order[static_cast<std::size_t>(i)];
        // A bad index leaves its row blank instead of moving later cars up, so the rows stay in
        // step with the cursor.
        if (!row_visible(rows, i) || car_index < 0 ||
            static_cast<std::size_t>(car_index) >= shown.state.garage.size()) {
            continue;
        }
        ElementDraw draw = row_draw(controller, rows, i, rows.widget->x);
        draw.set_text(
            car_name(shown, shown.state.garage[static_cast<std::size_t>(car_index)].code));
        draws.push_back(std::move(draw));
        garage_row_extras(controller, session, rows, i, car_index, draws);
    }
    list_scroll_bar(rows, controller.page(), draws);
}

}  // namespace trov::game::zv_menu
