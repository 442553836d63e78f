/*
 * Adds to pages that a PageWriter has already begun: widgets and fixed texts go on the page's own
 * layer, while the pictures and texts that the career places itself go on its "hidden" layer under
 * agreed names. The series and licence pages line their widgets up with the page's rows through
 * row_y, so those rows must exist before add_series_art or add_licence_art runs. Only
 * add_regulation_page makes a page of its own. Nothing is kept between calls: the tables at the
 * top are constant.
 */
#include "sample/menu/race_page_art.h"

#include "core/text/strings.h"
#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "sample/menu/arcade_pictures.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

// What the career fills in on the race and licence pages: the places won, the courses, the
// prizes and rules of the race being entered, and the licence cups.

namespace trov::sample {
namespace {

// Indexed by place - 1. The series and league marks follow the table's length, but the prize list
// in add_entry_art counts to six by itself, so a change of length has to be made there too.
constexpr const char* kPlaces[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};

/// A sample course as its races' rows show it: a small picture, and a line about it below.
struct RaceCourse {
    // Names the course's picture, and with "_doc" added its note: "harbour" and "harbour_doc".
    const char* code;
    const char* note;
    std::uint32_t ground;
    std::uint32_t road;
    std::uint32_t sky;
};
constexpr RaceCourse kCourses[] = {
    {"crestpark", "Crest Park: a fast park circuit over a hill.", 0x2F5A2A, 0x3A3C40, 0x86B4E0},
    {"harbour", "Harbour Lights: a night street course by the water.", 0x283448, 0x2A2C30,
     0x1A2440},
    {"islanddirt", "Island Trail: a gravel course round the island.", 0xB89060, 0x8A6A44,
     0xA8D0F0}};
constexpr int kCoursePictureWidth = 56;
// As high as a series row, so the picture fills the row from top to bottom.
constexpr int kCoursePictureHeight = 30;
/// The rules of the race being entered, with their captions.
constexpr std::pair<const char*, const char*> kRules[] = {
    {"regulation_license", "Licence"},   {"regulation_dr_type", "Drive"},
    {"regulation_aspiration", "Engine"}, {"regulation_tire", "Tyres"},
    {"regulation_tuning", "Tuning"},     {"regulation_car", "Cars"}};

menu::Layer& hidden_of(PageWriter& page) {
    return layer_of(page.page, "hidden");
}

/// A picture the career places inside an item's box: x from the item's left, y from its top.
Element in_item(const char* name, float x, float y_from_top, float w, float h, std::string text,
                menu::Rgba colour, Align align) {
    // Boxes count y from the bottom of the canvas, so the offset from the top is turned round:
    // y_from_top 0 and h 30 give kCanvasHeight - 30, a box whose upper edge is the canvas's top.
    return label(name, {x, menu::kCanvasHeight - y_from_top - h, w, h}, std::move(text),
                 {theme::kBodyFont, colour, align}, theme::kItemDepth + 1);
}

/// Where the item's row stands on the page.
float row_y(const PageWriter& page, std::size_t item) {
    // The flow's items and the drawn ones are separate lists, joined by name. `item` must be a
    // valid index of the flow's list; an item with no drawn element gives 0, which puts its widget
    // at the foot of the page.
    const Element* element = menu::find_by_name(page.page.items, page.flow.items[item].name);
    return element ? element->y : 0;
}

/// The course's picture inside a race's row, which a mod course's copy replaces with its icon.
Element course_picture(PageWriter& page, const RaceCourse& course) {
    const Picture preview =
        arcade_art::course_preview(rgb(course.ground), rgb(course.road), rgb(course.sky),
                                   kCoursePictureWidth, kCoursePictureHeight);
    // Turned round as in in_item, with no offset from the top. It ends at x 386, clear of the
    // place mark that starts at 470.
    const Box box = {330, menu::kCanvasHeight - kCoursePictureHeight, kCoursePictureWidth,
                     kCoursePictureHeight};
    return page.layout.picture(course.code, box, preview, theme::kItemDepth + 1);
}

/// A race's frame on a league page, `arrow` wide to its right pointing to the next.
Picture status_frame(float frame, float arrow, float height, std::uint32_t ground,
                     std::uint32_t edge) {
    const auto width = static_cast<std::uint32_t>(frame + arrow);
    Picture picture(width, static_cast<std::uint32_t>(height), rgb(0, 0));
    picture.draw_box({1, 1}, {frame - 1, height - 1}, 4, edge);
    // Laid 1.5 inside the first box, so a rim of that width keeps the edge's colour; it has to be
    // drawn second.
    picture.draw_box({2.5f, 2.5f}, {frame - 2.5f, height - 2.5f}, 3, ground);
    if (arrow > 0) {
        const float middle = height / 2;
        // With frame 44, arrow 28 and height 28 the shaft runs from x 48 to 66 at y 14, and the
        // head's two strokes start at (60, 8) and (60, 20) and meet at (67, 14).
        picture.draw_line({frame + 4, middle}, {frame + arrow - 6, middle}, 2, edge);
        picture.draw_line({frame + arrow - 12, middle - 6}, {frame + arrow - 5, middle}, 2, edge);
        picture.draw_line({frame + arrow - 12, middle + 6}, {frame + arrow - 5, middle}, 2, edge);
    }
    return picture;
}

/// The bar's line, inside the bar as the courses' notes stand.
constexpr Box kBarNote = {56, 40, 528, 24};

}  // namespace

void add_bar_note(PageWriter& page, const std::string& text) {
    // The note goes to whichever item was added last, so call this straight after adding that
    // item. The list must not be empty.
    menu::MblItem& item = page.flow.items.back();
    // The layer is named after the item, so each item has its own; a focus layer set earlier is
    // replaced.
    item.focus_layer = "bar_" + item.name;
    layer_of(page.page, item.focus_layer)
        .elements.push_back(label("bar_note", kBarNote, text, {theme::kBodyFont, theme::kText},
                                  theme::kLabelDepth + 1));
}

void add_series_art(PageWriter& page) {
    menu::Layer& layer = layer_of(page.page);
    // Item 0 gets no widget. From there the widget's number is the item's index:
    // event_status_button3 lies on the row of item 3.
    for (std::size_t n = 1; n < page.flow.items.size(); ++n) {
        layer.widgets.push_back(career_box(strprintf("event_status_button%zu", n),
                                           {48, row_y(page, n), 544, 30}, false));
    }
    // The notes lie one depth from the bar and 8 in from each of its ends: 56 to 584 inside 48 to
    // 592.
    layer.elements.push_back(
        patch("bar_text", {48, 40, 544, 24}, {16, 22, 36, 200}, theme::kLabelDepth));
    menu::Layer& hidden = hidden_of(page);
    for (std::size_t place = 0; place < std::size(kPlaces); ++place) {
        hidden.elements.push_back(in_item(strprintf("mark_%zu", place + 1).c_str(), 470, 0, 70, 30,
                                          kPlaces[place], theme::kAccent, Align::right));
    }
    for (const RaceCourse& course : kCourses) {
        hidden.elements.push_back(course_picture(page, course));
        hidden.elements.push_back(label(std::string(course.code) + "_doc", {56, 40, 528, 24},
                                        course.note, {theme::kBodyFont, theme::kText},
                                        theme::kLabelDepth + 1));
    }
}

// Takes the names mark_1 to mark_6, as add_series_art does but with other boxes, so a page should
// have only one of the two.
void add_league_art(PageWriter& page) {
    constexpr float kFrame = 44;
    constexpr float kArrow = 28;
    constexpr float kHeight = 28;
    const std::uint32_t ground = rgb(0x101624, 220);
    const std::uint32_t edge = rgb(0x8EA0BA);
    menu::Layer& hidden = hidden_of(page);
    hidden.elements.push_back(page.layout.picture("frame", {0, 0, kFrame, kHeight},
                                                  status_frame(kFrame, 0, kHeight, ground, edge),
                                                  theme::kLabelDepth));
    // A frame with the arrow to the next race at its right.
    hidden.elements.push_back(page.layout.picture(
        "frame_arrow", {0, 0, kFrame + kArrow, kHeight},
        status_frame(kFrame, kArrow, kHeight, ground, edge), theme::kLabelDepth));
    for (std::size_t place = 0; place < std::size(kPlaces); ++place) {
        // The box is the frame's 44, not the 72 of "frame_arrow", so the place is centred in the
        // frame with either picture under it.
        hidden.elements.push_back(
            label(strprintf("mark_%zu", place + 1), {0, 0, kFrame, kHeight}, kPlaces[place],
                  {theme::kBodyFont, theme::kAccent, Align::centre}, theme::kLabelDepth + 1));
    }
}

void add_series_status(PageWriter& page, const std::string& layer) {
    constexpr Box kStatusRow = {48, 60, 544, 30};
    // Drops the "s_": layer "s_cup" gives the name "event_statuscup", while the class name is the
    // same for every series. A layer name shorter than two characters makes substr throw
    // std::out_of_range.
    Element status = career_box("event_status" + layer.substr(2), kStatusRow, false);
    status.class_name = "event_status";
    layer_of(page.page, layer).widgets.push_back(std::move(status));
}

void add_entry_art(PageWriter& page) {
    menu::Layer& layer = layer_of(page.page);
    const TextLook caption{theme::kBodyFont, theme::kQuietText, Align::left};
    layer.elements.push_back(
        label("prizes", {48, 280, 200, 22}, "Prize money", caption, theme::kLabelDepth));
    for (int place = 1; place <= 6; ++place) {
        // Rows are 22 high and 24 apart: place 1 stands at 256 and place 6 at 136, level with the
        // six rules on the right, which start at 256 with the same step.
        const float y = 280 - static_cast<float>(place) * 24;
        layer.elements.push_back(label(strprintf("place_%d", place), {48, y, 60, 22},
                                       kPlaces[place - 1], caption, theme::kLabelDepth));
        layer.elements.push_back(
            career_text(strprintf("race_prize_%d", place), {108, y, 140, 22}, "", Align::right));
    }
    layer.elements.push_back(
        label("rules", {330, 280, 200, 22}, "Rules", caption, theme::kLabelDepth));
    float y = 256;
    for (const auto& [widget, title] : kRules) {
        layer.elements.push_back(label(std::string(widget) + "_caption", {330, y, 90, 22}, title,
                                       caption, theme::kLabelDepth));
        layer.elements.push_back(career_text(widget, {420, y, 172, 22}, "", Align::right));
        y -= 24;
    }
    menu::Layer& hidden = hidden_of(page);
    hidden.elements.push_back(
        patch("bar_text", {20, 60, 600, 22}, {16, 22, 36, 220}, theme::kLabelDepth));
    hidden.elements.push_back(label("text1", {28, 60, 584, 22}, "",
                                    {theme::kBodyFont, theme::kAccent}, theme::kLabelDepth + 1));
}

void add_regulation_page(MenuSetWriter& set) {
    // It is y, from -400 to -370, that keeps the template out of sight: in x it reaches 144, which
    // is on the page.
    constexpr Box kOffPage = {-400, -400, 544, 30};
    constexpr Box kList = {48, 90, 544, 260};
    PageWriter page = set.page(menu::page::kAdmittedCars, "Admitted cars");
    // Must come before the next statement, which replaces the item made here with the template.
    page.back("car", "");
    // The rows' template only: the career draws every row in the list.
    page.page.items[0] = theme::button(page.layout, "car", kOffPage, "");
    layer_of(page.page).widgets.push_back(career_box("menu_regulated_car", kList, false));
    // Stands from 320 to 350, at the top edge of the list's box, where the first car would be.
    hidden_of(page).elements.push_back(label("no_regulated_car", {48, 320, 544, 30},
                                             "Any car may enter.", {theme::kBodyFont, theme::kText},
                                             theme::kLabelDepth));
}

void add_licence_art(PageWriter& page, const std::string& cup_id) {
    menu::Layer& layer = layer_of(page.page);
    for (int test = 1; test <= 8; ++test) {
        // Tests count from 1 and items from 0, so the page's first eight items must be the tests
        // in order: with cup_id "b", test 3 puts disp_license_cup_b3 on the row of item 2.
        const auto item = static_cast<std::size_t>(test - 1);
        layer.widgets.push_back(career_box(strprintf("disp_license_cup_%s%d", cup_id.c_str(), test),
                                           {300, row_y(page, item), 100, 30}, false));
    }
    menu::Layer& hidden = hidden_of(page);
    // A medal is named as the test's own page names its time.
    struct Cup {
        const char* name;
        const char* medal;
        menu::Rgba colour;
    };
    const Cup cups[] = {{"cup_gold", "Gold", {232, 184, 48}},
                        {"cup_silver", "Silver", {200, 204, 212}},
                        {"cup_bronze", "Bronze", {184, 120, 64}}};
    for (const Cup& cup : cups) {
        hidden.elements.push_back(label(cup.name, {0, 0, 100, 30}, cup.medal,
                                        {theme::kBodyFont, cup.colour, Align::left},
                                        theme::kItemDepth + 1));
    }
}

}  // namespace trov::sample
