/*
 * Runs patch_event_flow and patch_event_layout over a small career menu held in memory, and checks
 * which pages, items and layers they add for events from a car database. The fixture fills the
 * flow, the database and the shared mod menu plan. The tests patch the flow first and hand the
 * patched flow to the layout step. Names of layers and pages tie the two halves together, so a
 * name changed in the flow must change in layout() too.
 */
#include <gmock/gmock.h>

#include "disc/release/region.h"
#include "menu/files/by_name.h"
#include "menu/mods/event_flow.h"
#include "menu/mods/event_layout.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "tests/menu/mods/menu_fixture.h"
#include "tests/support/log_capture.h"

namespace trov::game {
namespace {

using test::item_names;

using test::element_named;
using test::flow_item;
using test::flow_page;
using test::layer;
using test::layout_page;
using test::picture_element;
using test::text_element;
using testing::ElementsAre;
using testing::HasSubstr;

// One constant feeds both the list that reader() serves and the key stored in the plan, so the two
// stay in step.
constexpr const char* kCars = "fixture\tevents/x.ini\n";

// The series name joins id, race count and championship, so events sharing an id can still differ:
// "Two" with two races gives "Two2", with one race "Two1", and the cup gives "Cup2X7".
data::ModEvent mod_event(const std::string& id, const std::string& league,
                         std::vector<std::string> races, const std::string& championship = "") {
    data::ModEvent event;
    event.id = id;
    event.title = id + " title";
    event.league = league;
    event.series = id + std::to_string(races.size()) + championship;
    // Must stay below the line that reads races.size(), because the vector is given away here.
    event.race_ids = std::move(races);
    event.championship_id = championship;
    return event;
}

// Keeps the order of the elements, so ElementsAre checks positions as well as names.
std::vector<std::string> element_names(const std::vector<menu::Element>& elements) {
    std::vector<std::string> names;
    for (const menu::Element& element : elements) {
        names.push_back(element.name);
    }
    return names;
}

// Numbers the items from 1, so a count of 4 gives G1 to G4, all leading to the same entry page.
std::vector<menu::MblItem> races(const std::string& entry, int count) {
    std::vector<menu::MblItem> items;
    for (int i = 1; i <= count; ++i) {
        items.push_back(flow_item("G" + std::to_string(i), entry, "set_race_code"));
    }
    return items;
}

/// One league of a four-race series and a two-round championship.
class EventPatch : public testing::Test {
protected:
    EventPatch() {
        std::vector<menu::MblItem> cup = races("r/beginner/cup_entry", 2);
        // The championship item comes after its two rounds and has its own action, which sets this
        // page apart from a plain series.
        cup.push_back(flow_item("G0", "r/beginner/cup_entry", "set_race_code_champ"));
        // The tests index the first two pages directly: 0 is the league list and 1 is the league.
        flow.pages = {
            flow_page("r/r", {flow_item("beginner", "r/beginner/beginner")}, "map"),
            flow_page("r/beginner/beginner",
                      {flow_item("spr4", "r/beginner/spr4"), flow_item("cup", "r/beginner/cup")},
                      "r/r"),
            flow_page("r/beginner/spr4", races("r/beginner/spr4_entry", 4), "r/beginner/beginner"),
            flow_page("r/beginner/spr4_entry", {flow_item("go")}, "r/beginner/spr4"),
            flow_page("r/beginner/cup", cup, "r/beginner/beginner"),
            flow_page("r/beginner/cup_entry", {flow_item("go")}, "r/beginner/cup"),
        };
        // These names must match layers in layout(): s_beginner on the list page, m_spr4 and
        // s_spr4 on the league page.
        flow.pages[0].items[0].focus_layer = "s_beginner";
        flow.pages[1].items[0].slide_layer = "m_spr4";
        flow.pages[1].items[0].focus_layer = "s_spr4";
        // The four events vary how a league is given: by its full page name, not at all, by its
        // short name, and by a page that the flow lacks.
        db->add_mod_event(mod_event("Two", "r/beginner/beginner", {"X1", "X2"}));
        db->add_mod_event(mod_event("Solo", "", {"X3"}));
        db->add_mod_event(mod_event("Two", "beginner", {"X4"}));
        db->add_mod_event(mod_event("Cup", "r/nowhere/nowhere", {"X5", "X6"}, "X7"));
        // The plan outlives a single test, so it is emptied first. Emptying it after the next two
        // lines would throw away the database and the key.
        mod_menu::plan() = {};
        mod_menu::plan().database = db;
        mod_menu::plan().key = std::string(region_key(Region::ntsc_u)) + "\n" + kCars;
    }

    // Serves the car list and nothing else; a request for another path gets an empty optional.
    ReadFn reader() const {
        return test::files_reader({{"mods/.cars", to_bytes(as_bytes(std::string(kCars)))}});
    }

    // Follows the page order of the flow for the list and the league. The cup pages have no layout
    // here.
    static menu::MenuScene layout() {
        menu::Element entry = picture_element("beginner", 200, 30);
        // The custom entry is placed from this one: it keeps x at 100 and takes y 300 - 40 = 260,
        // so a smaller y is lower on the screen.
        entry.y = 300;
        entry.x = 100;
        entry.alts[0].z = 3;
        entry.alts[0].colors = std::array<menu::Rgba, 4>{};
        // Only the first corner gets a colour, and the custom entry's text is expected to take its
        // red, green and blue from it.
        entry.alts[0].colors->at(0) = {10, 20, 30, 255};
        menu::Layer status = layer("s_spr4", {text_element("category", "Beginner")});
        // Each widget is named by its kind plus the series name, so a copy for another event has
        // to swap the ending: event_statusspr4 becomes event_statusmod_Two. The test reads the
        // copies by position, in this order.
        for (const char* kind : {"event_status", "need_license", "caption"}) {
            menu::Element widget = text_element(std::string(kind) + "spr4", "");
            widget.class_name = kind;
            status.widgets.push_back(widget);
        }
        return test::scene_of({
            layout_page("r/r", {entry}, {layer("s_beginner", {text_element("about", "")})}),
            layout_page("r/beginner/beginner", {picture_element("spr4"), picture_element("cup")},
                        {layer("m_spr4", {picture_element("art", 640, 448)}), status}),
            layout_page("r/beginner/spr4",
                        {picture_element("G1"), picture_element("G2"), picture_element("G3"),
                         picture_element("G4")},
                        {layer("defaultLayer", {picture_element("back", 640, 448),
                                                text_element("category", "Beginner")})}),
            layout_page("r/beginner/spr4_entry", {picture_element("go")},
                        {layer("defaultLayer", {text_element("note", "")})}),
        });
    }

    // Shared with the plan, because the last test resets this pointer and still expects event
    // titles in the layout.
    std::shared_ptr<data::CarDatabase> db = std::make_shared<data::CarDatabase>();
    menu::MblFile flow;
};

TEST_F(EventPatch, PlacesEventsOnTheirLeagueOrTheCustomLeague) {
    // Has to exist before the patch runs, since the placements are read from the captured log.
    const test::LogCapture log;
    patch_event_flow(reader(), flow);

    EXPECT_THAT(log.text(), HasSubstr("mod events: 'Two title' on r/beginner/beginner "
                                      "(r/beginner/two, from r/beginner/spr4)"));
    EXPECT_THAT(log.text(), HasSubstr("'Solo title' on r/custom/custom (r/custom/solo"));
    // The championship event takes its pages from the cup, the one page with a championship item,
    // although it is placed in the custom league.
    EXPECT_THAT(log.text(), HasSubstr("'Cup title' on r/custom/custom (r/custom/cup, from "
                                      "r/beginner/cup)"));
    const mod_menu::EventPlan& plan = mod_menu::event_plan();
    ASSERT_EQ(plan.adds.size(), 3u) << "the second 'Two' finds its series there";
    EXPECT_EQ(plan.list_page, "r/r");
    EXPECT_EQ(plan.custom_template, "r/beginner/beginner");

    EXPECT_THAT(item_names(flow.pages[0].items), ElementsAre("beginner", "custom_events"));
    EXPECT_EQ(flow.pages[0].items[1].link, "r/custom/custom");
    EXPECT_EQ(flow.pages[0].items[1].focus_layer, "s_mod_custom");
    // The league item is named after the event's first race, X1, while its layers carry the
    // event's id, as in m_mod_Two.
    EXPECT_THAT(item_names(flow.pages[1].items), ElementsAre("spr4", "cup", "X1"));
    const menu::MblItem& league_item = flow.pages[1].items[2];
    EXPECT_EQ(league_item.link, "r/beginner/two");
    EXPECT_EQ(league_item.slide_layer, "m_mod_Two");

    const menu::MblPage* series = menu::find_by_name(flow.pages, "r/beginner/two");
    ASSERT_TRUE(series);
    EXPECT_EQ(series->back, "r/beginner/beginner");
    // The source page holds G1 to G4; the event has two races, so two items remain and carry its
    // race ids.
    EXPECT_THAT(item_names(series->items), ElementsAre("X1", "X2"));
    EXPECT_EQ(series->items[1].link, "r/beginner/two_entry");
    EXPECT_EQ(menu::find_by_name(flow.pages, "r/beginner/two_entry")->back, "r/beginner/two");
    const menu::MblPage* custom = menu::find_by_name(flow.pages, "r/custom/custom");
    ASSERT_TRUE(custom);
    // Solo is entered by its race X3, but the cup by its championship id X7 and not by its first
    // race X5.
    EXPECT_THAT(item_names(custom->items), ElementsAre("X3", "X7"));
    EXPECT_THAT(item_names(menu::find_by_name(flow.pages, "r/custom/cup")->items),
                ElementsAre("X5", "X6", "X7"));
}

TEST_F(EventPatch, ASeriesTooShortForAnEventLeavesItOut) {
    // Five races are one more than spr4 offers, the longest series in the flow, so the event is
    // left out with a warning and the other three still stand.
    db->add_mod_event(mod_event("Long", "r/beginner/beginner", {"Y1", "Y2", "Y3", "Y4", "Y5"}));
    const test::LogCapture log;
    patch_event_flow(reader(), flow);
    EXPECT_THAT(log.warnings(),
                HasSubstr("mod events: Long: no series on this disc's menus holds 5 races"));
    EXPECT_EQ(mod_menu::event_plan().adds.size(), 3u);
}

TEST_F(EventPatch, LaysOutSeriesLeagueItemsAndTheCustomEntry) {
    patch_event_flow(reader(), flow);
    menu::MenuScene scene = layout();
    patch_event_layout(reader(), scene, flow);

    const menu::Page& list = scene.pmb.pages[0];
    const menu::Element* custom = element_named(list.items, "custom_events");
    // The league entry it is modelled on is a picture, yet the custom entry must carry text.
    ASSERT_TRUE(custom && custom->text);
    EXPECT_EQ(custom->text->text, "Custom Events");
    EXPECT_EQ(custom->x, 100);
    EXPECT_EQ(custom->y, 260) << "40 below the only league entry";
    ASSERT_EQ(custom->alts.size(), 1u);
    EXPECT_EQ(custom->alts[0].name, "custom_events_a");
    EXPECT_EQ(custom->alts[0].z, 3);
    // The colour comes from the alternate's first corner, with alpha lowered from 255 to 0x80.
    EXPECT_EQ(custom->alts[0].text->color, (menu::Rgba{10, 20, 30, 0x80}));
    EXPECT_EQ(custom->type & 0x8, 0x8);
    EXPECT_EQ(list.layers.back().name, "s_mod_custom");

    const menu::Page* series = nullptr;
    for (const menu::Page& page : scene.pmb.pages) {
        if (page.name == "r/beginner/two") {
            series = &page;
        }
    }
    ASSERT_TRUE(series);
    EXPECT_THAT(element_names(series->items), ElementsAre("X1", "X2"));
    const menu::Layer& backdrop = series->layers[0];
    EXPECT_FALSE(backdrop.elements[0].image) << "no picture: a dark box";
    EXPECT_EQ(backdrop.elements[0].colors->at(2), (menu::Rgba{0x3A, 0x3E, 0x48, 0xFF}));
    EXPECT_EQ(backdrop.elements.back().name, "mod_event_title");
    EXPECT_EQ(backdrop.elements.back().text->text, "Two title");
    EXPECT_EQ(backdrop.elements[1].text->text, "Beginner") << "in place: its category stays";

    const menu::Page& league = scene.pmb.pages[1];
    EXPECT_THAT(element_names(league.items), ElementsAre("spr4", "cup", "X1"));
    const menu::Layer& status = league.layers.back();
    EXPECT_EQ(status.name, "s_mod_Two");
    EXPECT_EQ(status.widgets[0].name, "event_statusmod_Two");
    EXPECT_EQ(status.widgets[1].name, "need_licensemod_Two");
    EXPECT_EQ(status.widgets[2].text->text, "Two title");
    // The league's status layer shows the event title where the source layer said "Beginner"; on
    // the series page that category text is kept.
    EXPECT_EQ(status.elements[0].text->text, "Two title");
    EXPECT_TRUE(scene.pmb.find_page("r/custom/custom") >= 0);
    EXPECT_TRUE(scene.pmb.find_page("r/custom/solo_entry") >= 0);

    const std::size_t pages = scene.pmb.pages.size();
    // A second run over the same scene must find the pages of the first and leave the page count
    // alone.
    patch_event_layout(reader(), scene, flow);
    EXPECT_EQ(scene.pmb.pages.size(), pages) << "nothing is added twice";
}

TEST_F(EventPatch, ScenesAfterARescanUseTheDatabaseThePlanWasMadeFrom) {
    patch_event_flow(reader(), flow);
    // Both the plan and the fixture's pointer are dropped between the flow and the layout, so the
    // titles checked below must come from a database that something else still holds.
    forget_mod_menu_plan();
    db.reset();
    menu::MenuScene scene = layout();
    patch_event_layout(reader(), scene, flow);
    EXPECT_TRUE(scene.pmb.find_page("r/beginner/two") >= 0);
    const menu::Page& league = scene.pmb.pages[1];
    EXPECT_EQ(league.layers.back().elements[0].text->text, "Two title");
}

}  // namespace
}  // namespace trov::game
