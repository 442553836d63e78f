#include "sample/menu/records_page.h"

#include "menu/files/career_page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

// The records page: a card with a list of places under column headings. The career fills the list
// from one of its rankings (a licence test, a course's time trial, a machine test); a race outside
// the career writes its course's best laps over the same card, a line to a place, its car from
// x = 50, its lap from x = 470 and its date centred on x = 590, so the card reaches far enough
// right to hold a whole date inside its margin. The career's columns stand under the same
// headings, so they read right on both.

namespace trov::sample {
namespace {

constexpr Box kCard = {10, 40, 620, 368};
/// Twelve rows of 20 with gaps of 4, below the headings.
constexpr Box kList = {34, 52, 572, 284};
constexpr float kHeadingsY = 340;
/// The rows' template lies off the page, with the texts that the career places on each row.
constexpr float kRowY = -200;
constexpr float kRowHeight = 20;
constexpr Box kRow = {kList.x, kRowY, kList.w, kRowHeight};
constexpr menu::Rgba kShade = {0, 0, 0, 120};

Picture row_picture(bool focused) {
    Picture row(static_cast<std::uint32_t>(kRow.w), static_cast<std::uint32_t>(kRow.h),
                focused ? rgb(0xFFB020, 235) : rgb(0x27395A, 150));
    row.fill_rect(1, 1, static_cast<int>(kRow.w) - 2, static_cast<int>(kRow.h) - 2,
                  focused ? rgb(0x1D3152, 240) : rgb(0x18253F, 150));
    return row;
}

/// A row: quiet, and lit by an amber outline where the cursor is, so that its texts keep their
/// colours on both.
Element row_template(Layout& layout) {
    Element row = layout.picture("row", kRow, row_picture(false), theme::kItemDepth);
    row.type = static_cast<int>(menu::CursorStyle::steady) << Element::kCursorShift;
    row.alts = {layout.picture("row", kRow, row_picture(true), theme::kItemDepth)};
    return row;
}

/// A small car, beside the car's name in the lists that say which car set the record.
Picture car_picture() {
    Picture car(24, 12);
    const std::uint32_t colour = rgb(0x8EA0BA);
    car.draw_box({1, 4}, {23, 9}, 2, colour);
    car.draw_box({7, 1}, {17, 5}, 2, colour);
    car.draw_disc({6, 9.5f}, 2.5f, rgb(0x0B1324));
    car.draw_disc({18, 9.5f}, 2.5f, rgb(0x0B1324));
    return car;
}

Element row_text(const char* name, float x, float w, menu::Rgba colour, Align align,
                 const char* font = theme::kBodyFont) {
    return label(name, {x, kRowY, w, kRowHeight}, "", {font, colour, align}, theme::kItemDepth + 1);
}

void add_row_texts(Layout& layout, menu::Layer& hidden) {
    const menu::Rgba place_shadow = {0, 0, 0, 200};
    hidden.elements.push_back(
        row_text("record_rank_shadow", 35, 22, place_shadow, Align::right, theme::kTitleFont));
    hidden.elements.push_back(
        row_text("record_rank", 34, 22, theme::kAccent, Align::right, theme::kTitleFont));
    hidden.elements.push_back(layout.picture("record_car_pict", {62, kRowY + 4, 24, 12},
                                             car_picture(), theme::kItemDepth + 1));
    hidden.elements.push_back(row_text("record_car", 90, 170, theme::kText, Align::left));
    hidden.elements.push_back(row_text("record_name", 270, 180, theme::kText, Align::left));
    hidden.elements.push_back(row_text("record_data", 470, 80, theme::kText, Align::left));
    hidden.elements.push_back(
        row_text("record_date", 538, 64, theme::kQuietText, Align::right, theme::kSmallFont));
}

/// The headings of the columns that every list on the page has: a car, its best and the day.
void add_headings(menu::Layer& layer) {
    const TextLook caption = {theme::kSmallFont, theme::kQuietText};
    layer.elements.push_back(label("col_car", {50, kHeadingsY, 200, 20}, "Car", caption, 20));
    layer.elements.push_back(label("col_best", {470, kHeadingsY, 80, 20}, "Best", caption, 20));
    layer.elements.push_back(label("col_date", {560, kHeadingsY, 60, 20}, "Date",
                                   {theme::kSmallFont, theme::kQuietText, Align::centre}, 20));
}

void add_records_page(MenuSetWriter& set) {
    PageWriter page = set.bare_page(menu::page::kFreeRunRecords, kList);
    page.back("row", "");
    page.page.items[0] = row_template(page.layout);
    menu::Layer& layer = layer_of(page.page);
    layer.elements.push_back(fill("shade", menu::kWholeCanvas, kShade, kShade, 0));
    layer.elements.push_back(theme::panel(page.layout, "card", kCard));
    theme::add_heading(layer, {kCard.x + 14, kCard.y, kCard.w - 28, kCard.h - 4}, "Records");
    add_headings(layer);
    layer.widgets.push_back(career_box("menu_records", kList, false));
    add_row_texts(page.layout, layer_of(page.page, menu::kHiddenLayer));
}

}  // namespace

void add_records_menus(DiscContent& disc) {
    MenuSetWriter set("records");
    add_records_page(set);
    set.add_to(disc);
}

}  // namespace trov::sample
