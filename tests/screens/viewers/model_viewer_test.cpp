/*
 * Tests the model viewer screen and the settings it reads from text. The fixture hands the viewer
 * a loader that notes the rows it is asked for and fails on row 1, so loads shows both what was
 * requested and what was held back. Input arrives as menu presses or SDL mouse events, and leaving
 * the screen shows up as a pending pop.
 */
#include "screens/viewers/model_viewer.h"

#include <SDL3/SDL_events.h>
#include <gmock/gmock.h>

#include "render/test_models.h"
#include "screens/viewers/viewer_settings.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_capture.h"

namespace trov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ModelViewer : public AppTest {
protected:
    void open(std::vector<std::string> names) {
        start();
        viewer = make_model_viewer("Things", std::move(names), [this](App&, std::size_t row) {
            // Noted before the throw, so a failed attempt counts too.
            loads.push_back(row);
            return row == 1 ? throw std::runtime_error("no such thing")
                            : render::make_test_model(2);
        });
    }

    void update(double dt, std::optional<PadButton> button = {}) {
        // Overwritten on every call, so a press lasts for one update.
        app->menu_input.pressed = button ? pad_bit(*button) : 0;
        viewer->update(*app, dt);
        viewer->render(*app, *app->ui);
    }

    void click(float x, float y) {
        viewer->on_event(*app, {.button = {.type = SDL_EVENT_MOUSE_BUTTON_DOWN, .x = x, .y = y}});
    }

    std::unique_ptr<Screen> viewer;
    std::vector<std::size_t> loads;
};

TEST_F(ModelViewer, LoadsOnlyWhereTheSelectionRestsAndDoesNotRetryAFailure) {
    open({"a", "b", "c"});
    const LogCapture log;
    update(0.2, PadButton::Down);
    update(0.2, PadButton::Down);
    update(0.2);
    update(0.3, PadButton::Up);
    update(1);
    // Rows 0 and 1 are left too soon to load. Row 1 is asked for once after the return to it, and
    // its failure is not followed by a second try.
    EXPECT_THAT(loads, ElementsAre(2, 1));
    EXPECT_THAT(log.text(), HasSubstr("Viewer: loaded 'c' (1 meshes, 561 vertices"));
    EXPECT_THAT(log.warnings(), HasSubstr("Viewer: could not load 'b': no such thing"));
}

TEST_F(ModelViewer, ASecondClickEntersTheViewAndTriangleLeavesStepByStep) {
    open({"a", "b", "c"});
    click(50, 24 + 3 * 12);
    click(50, 24 + 2 * 12);
    click(50, 24 + 2 * 12);
    click(50, 24);
    // Rows are 12 high from y = 24, so the first click, at row 3, misses the three names. The next
    // loads row 2, and its repeat loads it again and enters the view, where a click at row 0's
    // height selects nothing.
    EXPECT_THAT(loads, ElementsAre(2, 2));
    update(0, PadButton::Triangle);
    EXPECT_EQ(app->pending_pops, 0);
    update(0, PadButton::Triangle);
    EXPECT_EQ(app->pending_pops, 1);
}

TEST_F(ModelViewer, AnEmptyListLoadsNothing) {
    open({});
    update(1, PadButton::Cross);
    update(1, PadButton::Triangle);
    EXPECT_THAT(loads, ElementsAre());
    EXPECT_EQ(app->pending_pops, 1);
}

TEST(ViewerSettings, OutOfRangeValuesAreLimited) {
    const std::string names[] = {"one", "two"};
    const auto settings = ViewerSettings::parse("item=1e30,find=six,wire=7,junk,cull=-4", names);
    EXPECT_EQ(settings.selected, 1);
    EXPECT_EQ(settings.options.debug_mode, render::DebugMode::outlines_only);
    // A value below the range is limited, not dropped, so the override still counts as given.
    EXPECT_TRUE(settings.options.cull_override);
    EXPECT_EQ(settings.options.cull_mode, render::CullMode::none);
}

TEST(ViewerSettings, FileNamesCannotLeaveTheirFolder) {
    // Two spaces end the name, as they do between model and car name in the car labels. If nothing
    // stands before them, "model" is used.
    EXPECT_EQ(viewer_file_name("../Ab-1 c  A car"), "___ab-1_c");
    EXPECT_EQ(viewer_file_name("  A car"), "model");
}

}  // namespace
}  // namespace trov::test
