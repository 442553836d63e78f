#include "core/text/strings.h"
#include "menu/files/page_names.h"
#include "sample/cars/database.h"
#include "sample/cars/events.h"
#include "sample/disc/content.h"
#include "sample/menu/arcade_pictures.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"
#include "sample/menu/title_menus.h"
#include "sample/menu/vexlin_presentations.h"

// The Vexlin edition keeps all its menus in one set: a title page, the game select, the arcade's
// steps, licence tests, and a map of its progress that scrolls under the cursor.

namespace trov::sample {
namespace {

/// Its title page is drawn by the second scene, as the language check expects.
constexpr int kTitleScene = 2;
constexpr float kDepth = 40;

/// A spot of the status map: its plate above, its pin's head in the middle.
constexpr float kSpotWidth = 180;
constexpr float kSpotHeight = 56;

const TextLook kNote = {theme::kBodyFont, theme::kQuietText, Align::centre};

Element widget(Element element, std::string class_name) {
    element.class_name = std::move(class_name);
    return element;
}

/// A widget that the page draws, with its own text.
Element drawn_widget(Element element, std::string class_name) {
    element.type |= Element::kDrawnWidget;
    return widget(std::move(element), std::move(class_name));
}

void add_title(MenuSetWriter& set) {
    set.page(menu::page::kPushStart, "Vexlin sample disc", kTitleScene)
        .finish("game_start", "Start", "go_arcade_menu")
        .finish("load_game", "Load", "go_load_game")
        .finish("save_game", "Save", "go_save_game")
        .finish("file_operation", "Memory card", "go_file_operation")
        .finish("option", "Options", "go_option")
        .link("replay_theater", "Replay theater", menu::page::kArcadeTheater)
        .finish("kelvo_demo", "Demo movie", "go_kelvo_demo")
        .link("credit", "Credits", menu::page::kCredit);
    PageWriter theater = set.page(menu::page::kArcadeTheater, "Replay theater", kTitleScene)
                             .finish("replays", "Saved replays", "go_replay_theater")
                             .finish("demonstration", "Demonstrations", "go_demonstration")
                             .finish("logger", "Data logger", "go_logger");
    theater.flow.back_action = "set_focus_replay_theater";
    set.page(menu::page::kCredit, "Credits", kTitleScene)
        .text("made", "Made for the sample disc; everything on it is invented.")
        .back("ok", "OK");
}

/// The game select opens on its first item, so the licence tests that open the single races
/// come first; a single race before any medal is refused.
void add_game_select(MenuSetWriter& set) {
    set.page(menu::page::kArcadeTop, "Game")
        .finish("license", "Licence tests", "license")
        .hint("One test a course: its medal opens the course for single races.")
        .finish("single_race", "Single race", "single_race")
        .hint("Race the courses that your licence medals have opened.")
        .finish("time_attack", "Time attack", "time_attack")
        .hint("Alone on the course, against the clock.")
        .finish("two_player_battle", "Two players", "two_player_battle")
        .hint("Split screen: each player chooses a car.")
        .finish("status", "Status", "status")
        .hint("What you have won and opened so far.");
    PageWriter level = set.page(menu::page::kLevel, "Level")
                           .finish("easy", "Easy", "")
                           .hint("Relaxed opponents.")
                           .finish("normal", "Normal", "")
                           .hint("Opponents who race you hard.")
                           .finish("hard", "Hard", "")
                           .hint("Quick opponents who rarely slip.")
                           .finish("ace", "Ace", "")
                           .hint("The hidden level, for aces only.");
    (void)level;
}

/// Each category shows how many of its cars are open, and a mark where none is.
void add_categories(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kSelectCategory, "Category");
    const char* categories[][2] = {{"cat_c", "Class C"},
                                   {"cat_b", "Class B"},
                                   {"cat_a", "Class A"},
                                   {"cat_s", "Class S"},
                                   {"cat_dirt", "Dirt"}};
    menu::Layer& layer = layer_of(page.page);
    for (const auto& [name, caption] : categories) {
        page.finish(name, caption, "");
        const Element& item = page.page.items.back();
        layer.widgets.push_back(drawn_widget(
            label(std::string("count_") + name, {item.x + item.w + 12, item.y, 60, item.h}, "",
                  {theme::kBodyFont, theme::kText}, kDepth),
            std::string("available_car_num_") + name));
    }
    // The page centres the mark on a category with no open car; it is as large as the category's
    // button and clear but for its right end, so that the category's name stays readable.
    const Element& item = page.page.items.back();
    const auto width = static_cast<std::uint32_t>(item.w);
    const auto height = static_cast<std::uint32_t>(item.h);
    const float right = item.w - 16;
    const float middle = item.h / 2;
    Picture mark(width, height, rgb(0, 0));
    mark.draw_disc({right, middle}, 11, rgb(0x3A5683));
    mark.draw_line({right - 3, middle + 4}, {right + 3, middle + 4}, 2, rgb(0xFFFFFF));
    layer.widgets.push_back(page.layout.picture("question", {0, 0, item.w, item.h}, mark, kDepth));
}

/// Where a test's row shows its car and its gold, silver and bronze targets, right of its button.
struct LicenceColumns {
    static constexpr float kCarWidth = 120;
    static constexpr float kTargetWidth = 66;

    float car;
    float targets;

    explicit LicenceColumns(const Box& button)
        : car(button.x + button.w + 12), targets(car + kCarWidth) {}

    float target(int medal) const { return targets + kTargetWidth * static_cast<float>(medal); }
};

constexpr const char* kMedalNames[] = {"gold", "silver", "bronze"};

/// A test's row shows its car and its targets; the digit in each name is the test's number.
void add_licence_targets(const Element& item, int test, menu::Layer& layer) {
    const TextLook car = {theme::kBodyFont, theme::kText};
    const TextLook target = {theme::kBodyFont, theme::kQuietText};
    const LicenceColumns columns(item.box());
    layer.widgets.push_back(drawn_widget(
        label(strprintf("test_%d_car", test),
              {columns.car, item.y, LicenceColumns::kCarWidth, item.h}, "", car, kDepth),
        "car_name_license"));
    for (int medal = 0; medal < 3; ++medal) {
        const char* name = kMedalNames[medal];
        layer.widgets.push_back(drawn_widget(
            label(strprintf("target_%d_%s", test, name),
                  {columns.target(medal), item.y, LicenceColumns::kTargetWidth, item.h}, "", target,
                  kDepth),
            std::string("license_time_") + name));
    }
}

/// What each column of the rows holds, at the foot of the row `row` above them, over the columns
/// of the button `button`.
void add_licence_headings(const Box& row, const Box& button, menu::Layer& layer) {
    const TextLook heading = {theme::kSmallFont, theme::kQuietText};
    const LicenceColumns columns(button);
    constexpr float kHeight = 18;
    layer.elements.push_back(label("heading_test", {button.x + 8, row.y, button.w - 16, kHeight},
                                   "Test and course", heading, kDepth));
    layer.elements.push_back(label("heading_car",
                                   {columns.car, row.y, LicenceColumns::kCarWidth, kHeight}, "Car",
                                   heading, kDepth));
    const char* captions[] = {"Gold", "Silver", "Bronze"};
    for (int medal = 0; medal < 3; ++medal) {
        layer.elements.push_back(
            label(std::string("heading_") + kMedalNames[medal],
                  {columns.target(medal), row.y, LicenceColumns::kTargetWidth, kHeight},
                  captions[medal], heading, kDepth));
    }
}

/// Gold, silver and bronze discs in the page's hidden layer, named with `prefix`, each in a
/// picture of `size`: at its right end, or in its middle when the picture is a disc's size.
void add_medals(PageWriter& page, const std::string& prefix, const Box& size) {
    menu::Layer& hidden = layer_of(page.page, menu::kHiddenLayer);
    const std::uint32_t colours[] = {0xE8B830, 0xB8BCC4, 0xB0703A};
    const auto width = static_cast<std::uint32_t>(size.w);
    const auto height = static_cast<std::uint32_t>(size.h);
    const float centre = size.w - std::min(size.w / 2, 20.0f);
    for (int medal = 0; medal < 3; ++medal) {
        Picture picture(width, height, rgb(0, 0));
        // A dark rim keeps the gold disc apart from the focused button's gold.
        picture.draw_disc({centre, size.h / 2}, 10, rgb(0x101624));
        picture.draw_disc({centre, size.h / 2}, 8, rgb(colours[medal]));
        hidden.elements.push_back(
            page.layout.picture(prefix + kMedalNames[medal], size, picture, kDepth));
    }
}

void add_licences(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kSelectLicence, "Licence tests");
    const Box headings = page.row();
    const std::vector<const EventDescription*> tests = licence_tests(true);
    for (int test = 0; test < 3; ++test) {
        const std::string course = course_title(tests.at(static_cast<std::size_t>(test))->course);
        page.link(strprintf("test%d", test), strprintf("Test %d: %s", test + 1, course.c_str()),
                  menu::page::kLeadCar);
        add_licence_targets(page.page.items.back(), test, layer_of(page.page));
    }
    add_licence_headings(headings, page.page.items.front().box(), layer_of(page.page));
    // The page centres a test's medal on its button, so the medal's picture is as large as the
    // button and clear but for its right end, where it leaves the test's name readable.
    const Element& button = page.page.items.back();
    add_medals(page, "item_", {0, 0, button.w, button.h});
    set.page(menu::page::kLeadCar, "Lead car")
        .finish("lead", "Behind a lead car", "with_lead_car")
        .finish("alone", "Alone", "without_lead_car");
}

/// The whole page scrolls with the map, as far as half the map's size each way, so its backdrop
/// reaches that far too.
void stretch_over_the_map(menu::Layer& layer) {
    for (menu::Element& element : layer.elements) {
        if (element.name == "backdrop") {
            element.x = -menu::kCanvasWidth;
            element.y = -menu::kCanvasHeight / 2;
            element.w = 3 * menu::kCanvasWidth;
            element.h = 2 * menu::kCanvasHeight;
        }
    }
}

/// Makes the item added last a spot of the status map at `box`, named by a label of its own: the
/// flow darkens the items that are still locked, and their names must read all the same.
void stand_at(PageWriter& page, const std::string& caption, const Box& box) {
    Element& item = page.page.items.back();
    item = theme::map_spot(page.layout, item.name, box);
    layer_of(page.page).elements.push_back(theme::map_spot_name(item.name, box, caption));
}

/// The map is wider than the canvas, and the flow scrolls it to bring the place under the cursor
/// to the middle. Its places lie no further apart than that each one's neighbours stand whole on
/// the page beside it, the map's first sight included, so that none is cut by the page's edge.
void add_status(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kStatus, "Status");
    struct Spot {
        const char* name;
        const char* caption;
        const char* action;
        float x;
        float y;
    };
    const Spot spots[] = {
        {"game_status", "Overview", "", 40, 300},
        {"C00N1", "Key car", "set_vexlin_car", 250, 200},
        {"MOVIE1", "Present", "go_present", 470, 300},
        {"TRANSFER", "Transfer", "go_present", 700, 200},
        {"PODRACE", "Pod race", "", 470, 110},
    };
    for (const Spot& spot : spots) {
        if (std::string_view(spot.action) == "set_vexlin_car") {
            page.link(spot.name, spot.caption, menu::page::kShowRoom);
            page.flow.items.back().action = spot.action;
        } else {
            page.finish(spot.name, spot.caption, spot.action);
        }
        stand_at(page, spot.caption, {spot.x, spot.y, kSpotWidth, kSpotHeight});
    }
    // The overview names how much of the edition is done, above its place on the map.
    const Element& overview = page.page.items.front();
    const TextLook figure = {theme::kBodyFont, theme::kAccent, Align::centre};
    menu::Layer& layer = layer_of(page.page);
    layer.widgets.push_back(
        drawn_widget(label("completion", {overview.x, overview.y + overview.h + 4, overview.w, 20},
                           "", figure, kDepth),
                     "achievement_ratio"));
    layer.widgets.push_back(blank("menu_map", {0, 0, 1280, 448}));
    stretch_over_the_map(layer);
    for (const char* name : {"C00L", "C01H", "C02N"}) {
        layer.widgets.push_back(
            widget(blank(name, {200 + 120 * static_cast<float>(name[2] - '0'), 60, 40, 40}),
                   "show_status"));
    }
    add_medals(page, "license_", {0, 0, 20, 20});
    menu::Layer& hidden = layer_of(page.page, menu::kHiddenLayer);
    hidden.elements.push_back(
        page.layout.picture("pointer", {0, 0, 14, 19}, theme::map_pointer_picture(), kDepth + 5));
    hidden.elements.push_back(page.layout.picture(
        "rank_1", {0, 0, 30, 30}, arcade_art::badge(rgb(0xE8B830), 30, 30), kDepth));
    set.page(menu::page::kPodrace, "Pod race")
        .finish("one", "One player", "go_podrace_1p")
        .finish("two", "Two players", "go_podrace_2p");
    PageWriter room = set.page(menu::page::kShowRoom, "Show room");
    room.back("ok", "Back");
    layer_of(room.page).widgets.push_back(drawn_widget(
        label("description", {48, 120, 544, 24}, "", kNote, kDepth), "car_description"));
}

}  // namespace

void add_vexlin_menus(DiscContent& disc) {
    if (!disc.variant.is_vexlin()) {
        return;
    }
    MenuSetWriter set("vexlin");
    add_title(set);
    add_game_select(set);
    add_arcade_pickers(set, true);
    add_categories(set);
    add_licences(set);
    add_status(set);
    set.add_to(disc);
    add_vexlin_presentations(disc);
}

}  // namespace trov::sample
