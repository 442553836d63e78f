#include "sample/menu/title_menus.h"

#include "sample/disc/content.h"
#include "sample/menu/career_menu_pages.h"
#include "sample/menu/career_pages.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/shop_logos.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

/// A disc offers a language only when it has the third scene of these menus in it.
constexpr int kTitleScene = 3;

/// The title page's items stand in the order that the flow's title focus counts on.
void add_title_page(MenuSetWriter& set) {
    PageWriter page = set.page("root", "Trovale sample disc", kTitleScene)
                          .finish("arcade", "Arcade", "go_arcade_menu")
                          .hint("Single races, time attacks and two-player battles.")
                          .finish("career", "Career", "go_sitemap")
                          .hint("Licences, series and machine tests.")
                          .link("replay_theater", "Replay theater", "replay_theater")
                          .hint("Watch saved replays and the disc's demonstrations.")
                          .finish("load", "Load", "go_load_game_menu")
                          .finish("save", "Save", "go_save_game_menu")
                          .finish("file_operation", "Memory card", "go_file_operation")
                          .hint("Copy, delete, import and export saves.")
                          .finish("option", "Options", "go_option")
                          .popup("about", "About this disc", "about");
    layer_of(page.page).widgets.push_back(theme::movie_screen("mpeg", theme::kMovieScreen));
    set.dialog("about", "About this disc", 2, kTitleScene)
        .text("note", "Everything on it is invented.")
        .back("ok", "OK");
}

void add_theater_page(MenuSetWriter& set) {
    PageWriter page = set.page("replay_theater", "Replay theater", kTitleScene)
                          .finish("replays", "Saved replays", "go_replay_theater")
                          .finish("demonstration", "Demonstrations", "go_demonstration")
                          .finish("logger", "Data logger", "go_logger")
                          .hint("Lay two replays side by side, as a replay or as graphs.")
                          .cancel_to("root");
    page.flow.back_action = "set_focus_replay_theater";
}

struct Place {
    const char* name;
    const char* caption;
    const char* target;
    Box box;
};

/// Places that link to their pages, where the map shows them.
void add_map_places(PageWriter& page, std::initializer_list<Place> places) {
    for (const Place& place : places) {
        page.link(place.name, place.caption, place.target);
        Element& element = page.page.items.back();
        element.x = place.box.x;
        element.y = place.box.y;
        for (Element& alt : element.alts) {
            alt.x = place.box.x;
            alt.y = place.box.y;
        }
    }
}

/// The career's places, spread over the map.
void add_map_page(MenuSetWriter& set) {
    PageWriter page = set.page("map", "Career map");
    add_map_places(page, {{"licence", "Licence centre", "lc/lc_b", {70, 270, 200, 30}},
                          {"series", "Race series", "r/r", {360, 300, 200, 30}},
                          {"machine", "Test track", "mt/mt", {120, 150, 200, 30}}});
    // A free run is named after its course.
    page.finish("crestpark", "Free run", "go_free_run");
    Element& free_run = page.page.items.back();
    for (Element* element : {&free_run, &free_run.alts.front()}) {
        element->x = 380;
        element->y = 110;
    }
    add_map_places(page, {{"dealer", "Car dealers", "cd/cd", {380, 200, 200, 30}},
                          {"garage", "Garage", "hm/hm", {70, 60, 200, 30}}});
    // The pad's pointer, which the career moves from place to place.
    layer_of(page.page, menu::kHiddenLayer)
        .elements.push_back(
            fill("pointer", {0, 0, 10, 18}, theme::kAccent, theme::kAccent, theme::kItemDepth));
}

/// The test track's three machine tests of the ridden car.
void add_machine_tests(MenuSetWriter& set) {
    PageWriter page = set.page("mt/mt", "Test track");
    page.cancel_to("map");
    page.finish("M400", "400 m sprint", "go_machine_test");
    page.finish("M1000", "1000 m sprint", "go_machine_test");
    page.finish("MMAX", "Top speed", "go_machine_test");
}

}  // namespace

void add_title_menus(DiscContent& disc) {
    MenuSetWriter set("zv_mode");
    add_title_page(set);
    add_theater_page(set);
    add_map_page(set);
    add_machine_tests(set);
    add_career_pages(set);
    add_career_menu_pages(set);
    add_shop_logo_page(set);
    set.add_to(disc);
}

}  // namespace trov::sample
