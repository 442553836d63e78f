#include "sample/menu/title_menus.h"

#include <algorithm>

#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/career_menu_pages.h"
#include "sample/menu/career_pages.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/shop_logos.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

/// A disc offers a language only when it has the third scene of these menus in it.
constexpr int kTitleScene = 3;

constexpr const char* kBLicencePage = "lc/lc_b";  ///< The first licence's tests.
constexpr const char* kAboutPage = "about";

/// The title page's items stand in the order that the flow's title focus counts on.
void add_title_page(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kTitle, "Trovale sample disc", kTitleScene)
                          .finish("arcade", "Arcade", "go_arcade_menu")
                          .hint("Single races, time attacks and two-player battles.")
                          .finish("career", "Career", "go_sitemap")
                          .hint("Licences, series and machine tests.")
                          .link("replay_theater", "Replay theater", "replay_theater")
                          .hint("Watch saved replays and the disc's demonstrations.")
                          .finish("load", "Load", "go_load_game_menu")
                          .hint("Go on with a saved career, or start a new one.")
                          .finish("save", "Save", "go_save_game_menu")
                          .hint("Keep the career under a name of your own.")
                          .finish("file_operation", "Memory card", "go_file_operation")
                          .hint("Copy, delete, import and export saves.")
                          .finish("option", "Options", "go_option")
                          .hint("Picture, sound, vibration, driving and the wheels.")
                          .popup("about", "About this disc", kAboutPage)
                          .hint("What this disc holds.");
    layer_of(page.page).widgets.push_back(theme::movie_screen("mpeg", theme::kMovieScreen));
    set.dialog(kAboutPage, "About this disc", 2, kTitleScene)
        .text("note", "Everything on it is invented.")
        .back("ok", "OK");
}

void add_theater_page(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kReplayTheater, "Replay theater", kTitleScene)
                          .finish("replays", "Saved replays", "go_replay_theater")
                          .hint("Watch the replays you saved after your races.")
                          .finish("demonstration", "Demonstrations", "go_demonstration")
                          .hint("Watch the races that come on the disc.")
                          .finish("logger", "Data logger", "go_logger")
                          .hint("Lay two replays side by side, as a replay or as graphs.")
                          .cancel_to(menu::page::kTitle);
    page.flow.back_action = "set_focus_replay_theater";
    // The title's movie plays on behind the theater's page.
    layer_of(page.page).widgets.push_back(theme::movie_screen("mpeg", theme::kMovieScreen));
}

struct Place {
    const char* name;
    const char* caption;
    const char* target;
    Box box;
};

/// Makes the item added last a place of the map, standing at `box`.
void stand_at(PageWriter& page, const std::string& caption, const Box& box) {
    Element& item = page.page.items.back();
    item = theme::place(page.layout, item.name, box, caption);
}

/// Places that link to their pages, where the map shows them.
void add_map_places(PageWriter& page, std::initializer_list<Place> places) {
    for (const Place& place : places) {
        page.link(place.name, place.caption, place.target);
        stand_at(page, place.caption, place.box);
    }
}

/// The career's places, spread over the map.
void add_map_page(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kSiteMap, "Career map");
    add_credits(layer_of(page.page));
    add_map_places(page,
                   {{"licence", "Licence centre", kBLicencePage, {70, 244, 200, 56}},
                    {"series", "Race series", menu::page::kLeagues, {360, 274, 200, 56}},
                    {"machine", "Test track", menu::page::kMachineTestTrack, {120, 124, 200, 56}}});
    // A free run is named after its course.
    page.finish("crestpark", "Free run", "go_free_run");
    stand_at(page, "Free run", {380, 84, 200, 56});
    add_map_places(page,
                   {{"dealer", "Car dealers", menu::page::kDealerCountries, {380, 174, 200, 56}},
                    {"garage", "Garage", menu::page::kHomePage, {70, 34, 200, 56}}});
    // The pad's pointer, which the career moves from place to place.
    layer_of(page.page, menu::kHiddenLayer)
        .elements.push_back(page.layout.picture("pointer", {0, 0, 14, 19},
                                                theme::map_pointer_picture(), theme::kItemDepth));
}

/// The test track's three machine tests of the ridden car.
void add_machine_tests(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kMachineTestTrack, "Test track");
    page.cancel_to(menu::page::kSiteMap);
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
