/*
 * Drives the arcade mode by pad presses and taps, then checks the pages shown, the sounds and the
 * `GameRequest` that comes out. A single race runs from the title page through the arcade top
 * page, level, course, class and car to the car settings, where `confirm_car` makes the last
 * presses and takes the request. Sounds gather in `flow.outputs` until taken, so a test empties
 * them before the steps it measures. Career rules come in through `set_zv_mode_hooks`, and
 * `game_finished` stands for the end of a race or movie.
 */
#include <gmock/gmock.h>

#include "tests/menu/flow/game/sample_flow.h"

namespace trov::menu::flow {
namespace {

using ::testing::ElementsAre;

// The result is empty when the presses stop short of a request, so callers assert it before
// reading a field. From the car page, three presses confirm car, transmission and tyres; a dirt
// course needs two.
std::optional<GameRequest> confirm_car(SampleFlow& fixture, int presses) {
    for (int i = 0; i < presses; ++i) {
        fixture.press(pad::kConfirm);
    }
    fixture.settle();
    return fixture.flow.outputs.take_request();
}

TEST(ArcadeFlow, SingleRaceWalksItsStepsToTheRace) {
    SampleFlow fixture;
    fixture.to_car_page(0, 0, 1);
    ASSERT_EQ(fixture.page(), "arcade:ar/select_car");
    // Drops the sounds of the walk to this page, so that the next take holds those of the two
    // presses below.
    fixture.flow.outputs.take_sounds();
    fixture.press(pad::kConfirm);
    // The Confirm before this took the car, so Right sets the transmission to 1, and the two
    // presses left confirm transmission and tyres.
    fixture.press(pad::kRight);
    EXPECT_THAT(fixture.flow.outputs.take_sounds(), ElementsAre("next", "cursor"));
    const std::optional<GameRequest> request = confirm_car(fixture, 2);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->action, "single_race");
    EXPECT_EQ(request->code, "AEBT0001");
    EXPECT_EQ(request->course, "crestpark");
    EXPECT_EQ(request->car, "arden_coupe_99_arc");
    EXPECT_EQ(request->car_class, "class_b");
    EXPECT_EQ(request->page, "ar/select_car");
    EXPECT_EQ(std::tie(request->level, request->transmission, request->tyres), std::tuple(0, 1, 0));
    // The request names the car page it was made on, but the way back after the race is the top
    // page.
    EXPECT_EQ(fixture.flow.return_target(), (FlowTarget{"arcade", "ar/top", -1}));

    fixture.flow.game_finished();
    EXPECT_EQ(fixture.page(), "arcade:ar/top");
    EXPECT_EQ(focused_item(fixture.flow), "single_race");
}

TEST(ArcadeFlow, TheExpertLineOpensTheExpertSettingsBySelectOrATap) {
    SampleFlow fixture;
    ZvModeHooks hooks;
    hooks.arcade_expert_text = [](bool) { return std::string("Expert rules: all off"); };
    set_zv_mode_hooks(hooks);
    fixture.started();
    // Arcade on the title page, single race on the top page and a level take one Confirm apiece.
    for (int i = 0; i < 3; ++i) {
        fixture.press(pad::kConfirm);
    }
    ASSERT_EQ(fixture.page(), "arcade:ar/select_course");
    fixture.press(pad::kSelect);
    EXPECT_FALSE(fixture.flow.take_expert_settings()) << "no line on the course page";

    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "arcade:ar/select_class");
    fixture.flow.outputs.take_sounds();
    fixture.press(pad::kSelect);
    EXPECT_THAT(fixture.flow.outputs.take_sounds(), ElementsAre("ok"));
    EXPECT_TRUE(fixture.flow.take_expert_settings());
    EXPECT_FALSE(fixture.flow.take_expert_settings()) << "asked once";

    fixture.flow.tap(20, 40);
    EXPECT_FALSE(fixture.flow.take_expert_settings()) << "beside the line";
    ASSERT_EQ(fixture.page(), "arcade:ar/select_class");
    // Both taps are at height 40, so x alone tells the hit at 320 from the miss at 20. A hit asks
    // for the settings and leaves the page as it is.
    EXPECT_TRUE(fixture.flow.tap(320, 40));
    EXPECT_TRUE(fixture.flow.take_expert_settings());
    EXPECT_EQ(fixture.page(), "arcade:ar/select_class");
}

/// Career rules by which the island trail takes dirt cars only, and other courses road cars.
ZvModeHooks dirt_rules() {
    ZvModeHooks hooks;
    hooks.arcade_disabled = [](const std::string& page, const std::string& course,
                               const std::string& entry) {
        // The class page is the one page restricted. On "islanddirt", "class_b" gives true ==
        // false and is refused with "class_no", while "class_dirt" gives true == true and gets the
        // empty string that leaves it enabled.
        const bool dirt = course == "islanddirt";
        const bool allowed = page != "ar/select_class" || dirt == (entry == "class_dirt");
        return allowed ? std::string() : std::string("class_no");
    };
    return hooks;
}

TEST(ArcadeFlow, LevelCodesAndTheHiddenProLevel) {
    const struct {
        int course;
        std::uint16_t held;
        const char* code;
    } cases[] = {
        {2, 0, "AHAD0001"}, {0, pad::kL1 | pad::kR1, "APCT0001"}, {0, pad::kL1, "AHCT0001"}};
    // The second letter of the code follows the level: H for the level chosen here, and P when L1
    // and R1 are both held. L1 alone must still give H.
    for (const auto& [course, held, code] : cases) {
        SampleFlow fixture;
        set_zv_mode_hooks(dirt_rules());
        fixture.to_car_page(2, course, 0, held);
        const std::optional<GameRequest> request = confirm_car(fixture, course == 2 ? 2 : 3);
        ASSERT_TRUE(request) << code;
        EXPECT_EQ(request->code, code);
        fixture.flow.game_finished();
        fixture.settle();
        fixture.press(pad::kConfirm);
        // The level page comes back on "hard" in the P case too, since the hidden level was
        // reached from that item.
        EXPECT_EQ(focused_item(fixture.flow), "hard") << code;
    }
}

TEST(ArcadeFlow, CancelWalksBackThroughTheCarSettingsAndSteps) {
    SampleFlow fixture;
    fixture.to_car_page(0, 0, 0);
    fixture.press(pad::kConfirm);
    fixture.press(pad::kConfirm);
    fixture.flow.outputs.take_sounds();
    std::vector<std::string> pages;
    // The two Confirms above lead to the tyres. The first Cancel returns to the transmission and
    // the second to the car, both on the car page, so its name appears twice before the class and
    // course pages.
    for (int i = 0; i < 4; ++i) {
        fixture.press(pad::kCancel);
        pages.push_back(fixture.page());
    }
    EXPECT_THAT(pages, ElementsAre("arcade:ar/select_car", "arcade:ar/select_car",
                                   "arcade:ar/select_class", "arcade:ar/select_course"));
    // The flow's own sounds come first, then the page's.
    EXPECT_THAT(fixture.flow.outputs.take_sounds(),
                ElementsAre("cancel", "cancel", "cancel", "cancel", "return", "return", "return",
                            "return"));
}

TEST(ArcadeFlow, OtherModesAndLeavingTheTop) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    fixture.press(pad::kConfirm);
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(fixture.page(), "arcade:ar/select_course");
    // Time attack opens the course page with no level step before it, and five presses from there
    // complete the request.
    std::optional<GameRequest> request = confirm_car(fixture, 5);
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code), std::tuple("free_run", "ATAF0001"));
    flow.game_finished();
    fixture.settle();
    EXPECT_EQ(focused_item(flow), "time_attack");

    fixture.press(pad::kDown);
    fixture.press(pad::kDown);
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(fixture.page(), "arcade:ar/goodies");
    // The second item of the goodies page leads back to the top page and must leave no request
    // behind.
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(fixture.page(), "arcade:ar/top");
    EXPECT_FALSE(flow.outputs.take_request());

    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    EXPECT_EQ(focused_item(flow), "arcade");
}

TEST(ArcadeFlow, DirtCoursesSkipTheTyres) {
    SampleFlow fixture;
    set_zv_mode_hooks(dirt_rules());
    fixture.to_car_page(0, 2, 0);
    // Two presses are enough because the tyre step is left out, and the request then carries 0 for
    // the tyres.
    const std::optional<GameRequest> request = confirm_car(fixture, 2);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->car_class, "class_dirt");
    EXPECT_EQ(request->code, "AEAD0001");
    EXPECT_EQ(request->tyres, 0);
}

TEST(ArcadeFlow, TimeTrialAndEndingsAskAtOnce) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    fixture.press(pad::kConfirm);
    fixture.press(pad::kDown);
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "arcade:ar/select_compulsory");
    // One Confirm makes the request, with no car steps. Its `code` stays empty and `course`
    // carries the trial's code instead.
    std::optional<GameRequest> request = confirm_car(fixture, 1);
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code, request->course, request->page),
              std::tuple("time_trial", "", "AT010001", "ar/select_compulsory"));
    flow.game_finished();
    fixture.settle();
    // Counts on the focus having returned to the time trial: two items further down is the goodies
    // page, whose first item opens the endings.
    for (int i = 0; i < 2; ++i) {
        fixture.press(pad::kDown);
    }
    fixture.press(pad::kConfirm);
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "arcade:ar/select_ending");
    fixture.press(pad::kDown);
    request = confirm_car(fixture, 1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, GameRequest::Kind::movie);
    // For a movie, `course` holds the path of the stream to play.
    EXPECT_EQ(request->course, "stream/ending_short_full.pss");
    flow.game_finished();
    EXPECT_EQ(fixture.page(), "arcade:ar/top");
}

}  // namespace
}  // namespace trov::menu::flow
