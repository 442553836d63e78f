/*
 * Drives the sample disc's Vexlin menus with pad presses and checks the pages they reach, the game
 * requests they post and the elements they draw. Each test builds its own VexlinSample, then walks
 * from the title page or jumps straight to a page with open_control. What the menus know of the
 * player's progress comes from VexlinHooks, which are set through a free function and so belong to
 * the whole program, not to one fixture. The flow's outputs are read with take calls that also
 * empty them, so a test drains older entries before the step it wants to watch.
 */
#include <gmock/gmock.h>

#include <map>

#include "menu/flow/hooks/vexlin_hooks.h"
#include "sample/disc/variant.h"
#include "sample/menu/title_menus.h"
#include "tests/menu/flow/game/flow_fixture.h"

namespace trov::menu::flow {
namespace {

/// The Vexlin sample disc's menus, started on their title page.
class VexlinSample : public FlowDriver {
public:
    // The menus have to be on the disc before started() runs, because the flow starts from what
    // the disc holds.
    VexlinSample() : FlowDriver(400, sample::vexlin_variant()) {
        sample::add_vexlin_menus(disc);
        started();
    }

    // Setting empty hooks removes the test's lambdas; otherwise they would still answer in the
    // next fixture built in the same process.
    ~VexlinSample() { set_vexlin_hooks({}); }

    /// On the car page: its car, then one step right and OK on each of the two choices after it;
    /// the request that the last OK makes.
    std::optional<GameRequest> take_the_car() {
        // The first OK takes the car under the cursor. Each Right then moves a choice from 0 to 1,
        // which the single race test sees as transmission 1 and assist_level 1.
        press(pad::kConfirm);
        press(pad::kRight);
        press(pad::kConfirm);
        press(pad::kRight);
        press(pad::kConfirm);
        // The request is read once the flow has settled after the last OK; the optional is empty
        // if no request was made, so callers assert it before use.
        settle();
        return flow.outputs.take_request();
    }
};

TEST(VexlinFlow, SingleRaceWalksToItsRequest) {
    VexlinSample fixture;
    ASSERT_TRUE(fixture.flow.vexlin());
    ASSERT_EQ(fixture.page(), "vexlin:ar/push_start");
    fixture.press(pad::kConfirm);
    // "Single race" stands below the licence tests that open its courses.
    std::vector<std::string> pages = {fixture.page()};
    fixture.press(pad::kDown);
    // Four OKs, each on the entry its page opens with, lead from the top page to the cars, so the
    // list ends with five names.
    for (int i = 0; i < 4; ++i) {
        fixture.press(pad::kConfirm);
        pages.push_back(fixture.page());
    }
    EXPECT_THAT(
        pages, ::testing::ElementsAre("vexlin:ar/top", "vexlin:ar/level", "vexlin:ar/select_course",
                                      "vexlin:ar/select_category", "vexlin:ar/select_car"));
    const std::optional<GameRequest> request = fixture.take_the_car();
    ASSERT_TRUE(request);
    // Course and level come from pages confirmed without moving the cursor, hence the first course
    // and level 0.
    EXPECT_EQ(std::tie(request->action, request->course, request->car, request->level),
              std::tuple("single_race", "crestpark", "arden_coupe_99", 0));
    EXPECT_EQ(std::tie(request->transmission, request->assist_level), std::tuple(1, 1));
    // Coming back from the game, the flow stands on the car page again and not at the top.
    fixture.flow.game_finished();
    EXPECT_EQ(fixture.page(), "vexlin:ar/select_car");
}

TEST(VexlinFlow, TimeAttackAsksForTheFreeRunOfItsCourse) {
    VexlinSample fixture;
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "vexlin:ar/top");
    // Time attack is the third entry, below the licence tests and the single race. It has no level
    // page: the first OK opens the courses, and two more reach the cars.
    fixture.press(pad::kDown);
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    std::vector<std::string> pages = {fixture.page()};
    for (int i = 0; i < 2; ++i) {
        fixture.press(pad::kConfirm);
        pages.push_back(fixture.page());
    }
    EXPECT_THAT(pages, ::testing::ElementsAre("vexlin:ar/select_course",
                                              "vexlin:ar/select_category", "vexlin:ar/select_car"));
    const std::optional<GameRequest> request = fixture.take_the_car();
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code, request->course, request->car),
              std::tuple("free_run", "ATAF0001", "crestpark", "arden_coupe_99"));
}

TEST(VexlinFlow, APodRaceLeavesForItsPageWhenThePlayerGoesBackOrNoPodRacerIsOpen) {
    VexlinSample fixture;
    VexlinHooks hooks;
    hooks.pod = [] {
        return VexlinHooks::Pod{.code = "crestpark", .car_class = "class_c", .image = "pod"};
    };
    // No car of the class is open. The first entry of the pod race page still opens the car page
    // with this empty list, while the two-player entry comes straight back.
    hooks.class_cars = [](const std::string&, const std::string&) {
        return std::vector<std::string>();
    };
    set_vexlin_hooks(std::move(hooks));
    // Opens the page by name, without the walk from the title. The hooks are already set, so the
    // page has its pod race from the start.
    fixture.flow.open_control("vexlin", "ar/podrace", -1);
    fixture.settle();
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "vexlin:ar/select_car");
    // Going back skips the course and category pages that lead to the cars in a normal race, since
    // this race came from its own page.
    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "vexlin:ar/podrace");

    // Two players: with no pod racer open, the split-screen page leaves at its first frame.
    fixture.flow.outputs.take_log();
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(fixture.page(), "vexlin:ar/podrace");
    EXPECT_THAT(fixture.flow.outputs.take_log(), ::testing::IsEmpty());
}

TEST(VexlinFlow, ALicenceTestAsksForItsCodeAndCourse) {
    VexlinSample fixture;
    // The game page opens on its licence tests.
    fixture.press(pad::kConfirm);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(fixture.page(), "vexlin:ar/select_license");
    VexlinHooks hooks;
    // These hooks go in while the licence page is already open, and the next draw list must show
    // them: the page can't rely on what it read on entry.
    hooks.tests = [] {
        // Medal 1 is drawn as item_silver. The second test leaves car, medal and times at their
        // defaults and must add no silver medal, so the count below stays at 1.
        return std::vector<VexlinHooks::Test>{{.code = "VL01",
                                               .course = "crestpark",
                                               .car = "Arden Coupe",
                                               .medal = 1,
                                               .times = {"1'16.000", "1'18.000", "1'20.000"}},
                                              {.code = "VL02", .course = "harbour"}};
    };
    set_vexlin_hooks(hooks);
    // Each row shows its test's car and targets, and the medal won in it.
    std::vector<std::string> texts;
    int medals = 0;
    for (const ElementDraw& draw : fixture.flow.draw_list()) {
        // The prefix "t" lets through both test_0_car and target_0_gold. Other texts may match
        // too, which is why the check asks for a superset.
        if (draw.element && draw.text_override && draw.element->name.starts_with("t")) {
            texts.push_back(draw.element->name + " " + *draw.text_override);
        }
        medals += draw.element && draw.element->name == "item_silver" ? 1 : 0;
    }
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"test_0_car Arden Coupe", "target_0_gold 1'16.000",
                                                "target_0_bronze 1'20.000"}));
    EXPECT_EQ(medals, 1);
    std::optional<GameRequest> request;
    std::vector<std::string> pages;
    // Presses OK until a request appears, at most four times, so the test doesn't depend on how
    // many pages lie between. The pages passed are printed if none comes.
    for (int i = 0; i < 4 && !request; ++i) {
        fixture.press(pad::kConfirm);
        pages.push_back(fixture.page());
        request = fixture.flow.outputs.take_request();
    }
    ASSERT_TRUE(request) << ::testing::PrintToString(pages);
    EXPECT_EQ(std::tie(request->action, request->code, request->course),
              std::tuple("go_license", "VL01", "crestpark"));
}

TEST(VexlinFlow, TheStatusMapMovesItsCursorAndScrollsAfterIt) {
    VexlinSample fixture;
    VexlinHooks hooks;
    hooks.status_reached = [](const std::string&) { return true; };
    // Only test 0 has a medal, and 0 is gold; -1 means none.
    hooks.medal = [](int test) { return test == 0 ? 0 : -1; };
    hooks.completion_text = [] { return std::string("10%"); };
    set_vexlin_hooks(std::move(hooks));
    fixture.flow.open_control("vexlin", "ar/status", -1);
    fixture.settle();
    ASSERT_EQ(fixture.flow.controller()->focus(), 0);
    // Drops the sounds made while the page opened, so that "cursor" can only come from the step to
    // the right.
    fixture.flow.outputs.take_sounds();
    fixture.press(pad::kRight);
    EXPECT_EQ(fixture.flow.controller()->focus(), 1);
    EXPECT_THAT(fixture.flow.outputs.take_sounds(), ::testing::Contains("cursor"));
    fixture.press(pad::kRight);
    EXPECT_GT(fixture.flow.controller()->focus(), 1);
    ASSERT_NE(fixture.flow.controller()->focused(), nullptr);
    const Element& place = *fixture.flow.controller()->focused()->element;
    // Idle ticks give the scrolling time to come to rest before positions are compared.
    for (int i = 0; i < 200; ++i) {
        fixture.flow.tick(0);
    }
    const std::vector<ElementDraw> list = fixture.flow.draw_list();
    const auto shown = std::ranges::find_if(list, [&](const ElementDraw& draw) {
        return draw.element && draw.element->name == place.name;
    });
    ASSERT_NE(shown, list.end());
    // The map shows how much is done, and the first licence's gold medal.
    const auto drawn = [&](std::string_view name, std::string_view text = {}) {
        return std::ranges::any_of(list, [&](const ElementDraw& draw) {
            return draw.element && draw.element->name == name &&
                   (text.empty() || (draw.text_override && *draw.text_override == text));
        });
    };
    EXPECT_TRUE(drawn("completion", "10%"));
    EXPECT_TRUE(drawn("license_gold"));
    // The place's centre scrolls to the canvas's middle.
    EXPECT_NEAR(shown->offset.x, -(place.x + place.w / 2 - 320), 0.5);
    // The page's backdrop scrolls with it and still fills the canvas.
    const auto backdrop = std::ranges::find_if(list, [](const ElementDraw& draw) {
        return draw.element && draw.element->name == "backdrop";
    });
    ASSERT_NE(backdrop, list.end());
    const Element& under = *backdrop->element;
    // Its left and lower edges may not lie inside the canvas, nor its right and upper ones, or a
    // gap would show.
    EXPECT_LE(under.x + backdrop->offset.x, 0);
    EXPECT_GE(under.x + under.w + backdrop->offset.x, kCanvasWidth);
    EXPECT_LE(under.y + backdrop->offset.y, 0);
    EXPECT_GE(under.y + under.h + backdrop->offset.y, kCanvasHeight);
}

TEST(VexlinFlow, TheStatusMapDrawsWhatIsNotYetReachedBlack) {
    // Key cars, presents and the pod race stay black until reached; the overview is always lit.
    struct Case {
        // Without status_reached, all of these but the overview count as not reached; with it,
        // only MOVIE1 is added.
        bool with_hook;
        std::map<std::string, float> brightness;
    };
    const Case cases[] = {
        {true, {{"game_status", 1}, {"C00N1", 0}, {"MOVIE1", 1}, {"TRANSFER", 0}, {"PODRACE", 0}}},
        {false, {{"game_status", 1}, {"C00N1", 0}, {"MOVIE1", 0}, {"TRANSFER", 0}, {"PODRACE", 0}}},
    };
    for (const Case& c : cases) {
        VexlinSample fixture;
        VexlinHooks hooks;
        if (c.with_hook) {
            hooks.status_reached = [](const std::string& name) { return name == "MOVIE1"; };
        }
        set_vexlin_hooks(std::move(hooks));
        fixture.flow.open_control("vexlin", "ar/status", -1);
        fixture.settle();
        // Holds just the names the case lists. An element that isn't drawn is missing here, so
        // comparing the maps catches that as well as a wrong brightness.
        std::map<std::string, float> drawn;
        for (const ElementDraw& draw : fixture.flow.draw_list()) {
            if (draw.element && c.brightness.contains(draw.element->name)) {
                drawn[draw.element->name] = draw.brightness;
            }
        }
        EXPECT_EQ(drawn, c.brightness) << "with the hook: " << c.with_hook;
    }
}

TEST(VexlinFlow, ShouldersOnTheLevelPageListTheAce) {
    VexlinSample fixture;
    fixture.press(pad::kConfirm);
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "vexlin:ar/level");
    EXPECT_EQ(fixture.flow.controller()->items().size(), 3u);
    fixture.press(pad::kDown);
    // Both shoulder buttons are down in the same tick. The list grows from three levels to four,
    // and the cursor must then be on "normal".
    fixture.flow.tick(pad::kL1 | pad::kR1);
    fixture.settle();
    EXPECT_EQ(fixture.flow.controller()->items().size(), 4u);
    EXPECT_EQ(focused_item(fixture.flow), "normal");
}

TEST(VexlinFlow, CategoriesShowTheirOpenCarsAndMarkTheClosed) {
    VexlinSample fixture;
    VexlinHooks hooks;
    // Category 1 has no open car and the others have three. Its count reads "0", it gets the one
    // question mark, and its item, which has the same index, can't be chosen.
    hooks.open_car_count = [](int category, const std::string&) { return category == 1 ? 0 : 3; };
    set_vexlin_hooks(std::move(hooks));
    fixture.flow.open_control("vexlin", "ar/select_category", -1);
    fixture.settle();
    const std::vector<ElementDraw> list = fixture.flow.draw_list();
    EXPECT_EQ(drawn_text(list, "count_cat_c"), "3");
    EXPECT_EQ(drawn_text(list, "count_cat_b"), "0");
    const auto marks = std::ranges::count_if(list, [](const ElementDraw& draw) {
        return draw.element && draw.element->name == "question";
    });
    EXPECT_EQ(marks, 1);
    EXPECT_FALSE(fixture.flow.controller()->item_enabled(1));
    EXPECT_TRUE(fixture.flow.controller()->item_enabled(0));
}

}  // namespace
}  // namespace trov::menu::flow
