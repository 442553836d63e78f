/*
 * Builds small one-page menu sets, each with a title, some text and an OK button.
 * add_vexlin_presentations makes them in turn: add_car_get composes the richer page with the car,
 * and add_one_page makes the others from a title and lines. Both open a bare page, spread its
 * texts over named layers through add_lines and hand the finished set to the disc.
 */
#include "sample/menu/vexlin_presentations.h"

#include <string>
#include <utility>
#include <vector>

#include "menu/files/career_page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The page's y runs up from its foot, as the other presentations' do. The presented car stands
// in the middle of its page with its reflection under it, so the car page's lines go above it
// and under the OK button.
constexpr Box kTitleBox = {120, 380, 400, 30};
constexpr Box kCarTitleBox = {120, 396, 400, 30};
// The boxes share the centre line x = 320: 220 + 200 / 2 for the car, 120 + 400 / 2 for the texts.
constexpr Box kModelBox = {220, 200, 200, 150};
constexpr Box kNameBox = {120, 366, 400, 26};
constexpr Box kReasonBox = {120, 340, 400, 26};
// Its top is at y = 12 + 22 = 34, just under the box given to bare_page, which starts at y = 40.
constexpr Box kOrderBox = {120, 12, 400, 22};
constexpr Box kStatusBox = {120, 260, 400, 26};

const TextLook kTitle = {theme::kTitleFont, theme::kText, Align::centre};
const TextLook kLine = {theme::kBodyFont, theme::kText, Align::centre};
const TextLook kQuiet = {theme::kBodyFont, theme::kQuietText, Align::centre};

Element model_widget() {
    Element model = blank("render_model", kModelBox, theme::kItemDepth);
    model.class_name = "render_model";
    model.type |= Element::kDrawnWidget;
    return model;
}

/// Its text is followed by the name of the car presented.
Element car_name() {
    Element name = label("car_name_1", kNameBox, "New car:", kLine, theme::kItemDepth);
    name.class_name = name.name;
    return name;
}

// Each pair is a layer's name and its text. The labels of one call lie in the same box, so two of
// these layers shown together would print over each other.
void add_lines(PageWriter& page, const Lines& lines, const Box& box, const TextLook& look) {
    for (const auto& [layer, text] : lines) {
        layer_of(page.page, layer)
            .elements.push_back(label("message", box, text, look, theme::kItemDepth + 5));
    }
}

void add_car_get(DiscContent& disc) {
    MenuSetWriter set(menu::page::kVexlinCarGet);
    PageWriter page = set.bare_page(menu::page::kVexlinCarGet, {220, 40, 200, 40});
    menu::Layer& base = layer_of(page.page);
    base.elements.push_back(
        label("title", kCarTitleBox, "A car is yours", kTitle, theme::kItemDepth));
    base.widgets.push_back(model_widget());
    base.elements.push_back(car_name());
    // The reason and the order are separate choices with a box each, so that one layer of either
    // group can show at once, such as gold_record with car1.
    add_lines(page,
              {{"gold_record", "For a licence test passed with gold."},
               {"bronze_record", "For a licence test passed."},
               {"pro_clear", "For a race won at a pro difficulty."},
               {"normal_clear", "For a race won."}},
              kReasonBox, kLine);
    add_lines(page,
              {{"car0", "The first car of this result."},
               {"car1", "The second car of this result."},
               {"car2", "The third car of this result."},
               {"car3", "One more car of this result."}},
              kOrderBox, kQuiet);
    page.finish("ok", "OK", "");
    set.add_to(disc);
}

// The set is made with `control` and its page with `page_name`. They are equal for all callers but
// the notice, whose page is called root.
void add_one_page(DiscContent& disc, const std::string& control, const std::string& page_name,
                  const char* title, const Lines& lines) {
    MenuSetWriter set(control);
    PageWriter page = set.bare_page(page_name, {220, 40, 200, 40});
    layer_of(page.page).elements.push_back(
        label("title", kTitleBox, title, kTitle, theme::kItemDepth));
    add_lines(page, lines, kStatusBox, kLine);
    page.finish("ok", "OK", "");
    set.add_to(disc);
}

}  // namespace

void add_vexlin_presentations(DiscContent& disc) {
    add_car_get(disc);
    // Only this notice has its text in the default layer; the four calls below use a layer named
    // delay.
    add_one_page(disc, "notice_present", "root", "Present",
                 {{std::string(menu::kDefaultLayer), "A present waits for you in the menus."}});
    add_one_page(disc, menu::page::kVexlinMovieA, menu::page::kVexlinMovieA, "Every course won",
                 {{"delay", "The opening movie is in the status page."}});
    add_one_page(disc, menu::page::kVexlinAce, menu::page::kVexlinAce,
                 "Every course won at a pro difficulty", {{"delay", "The ending movie follows."}});
    add_one_page(disc, menu::page::kVexlinPod, menu::page::kVexlinPod, "Every licence passed",
                 {{"delay", "The pod race is open."}});
    add_one_page(disc, menu::page::kVexlinBillion, menu::page::kVexlinBillion,
                 "A gift for your career",
                 {{"delay", "Your career save can now take the transfer."}});
}

}  // namespace trov::sample
