/*
 * Feeds SDL mouse events through route_list_pointer() and compares the steps that a recording list
 * receives. The Gesture carries the state between events, such as where a press began, so the
 * order of the events decides whether a press ends as a tap or as a drag.
 */
#include <SDL3/SDL_events.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/ui/input/gesture.h"
#include "app/ui/input/list_pointer.h"
#include "app/ui/input/xr_list.h"
#include "core/text/strings.h"
#include "tests/app/app_fixture.h"

namespace trov::test {
namespace {

using testing::ElementsAre;

/// Notes each step it is handed, with where it happened.
class NotedSteps final : public ListPointer {
public:
    std::vector<std::string> steps;

    void pointer_hover(float x, float y) override { note("hover", x, y); }
    void pointer_press(float x, float y) override { note("press", x, y); }
    void pointer_drag() override { steps.push_back("drag"); }
    void pointer_tap(App&, float x, float y) override { note("tap", x, y); }
    void pointer_release() override { steps.push_back("release"); }

private:
    void note(const char* step, float x, float y) {
        // Coordinates are rounded to whole numbers, which keeps the expected strings short and
        // exact.
        steps.push_back(strprintf("%s %.0f,%.0f", step, x, y));
    }
};

SDL_Event button(bool down, float x, float y) {
    const auto type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    return {.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}};
}

SDL_Event motion(float x, float y, SDL_MouseID mouse = 0, SDL_MouseButtonFlags state = 0) {
    return {
        .motion = {.type = SDL_EVENT_MOUSE_MOTION, .which = mouse, .state = state, .x = x, .y = y}};
}

class ListPointerRoute : public AppTest {
protected:
    // Routing takes an App, so one is started before each test.
    void SetUp() override { start(); }

    std::vector<std::string> steps_of(const std::vector<SDL_Event>& events) {
        // A fresh list and gesture for each call keep an earlier press from leaking into the next
        // sequence.
        NotedSteps list;
        Gesture gesture;
        for (const SDL_Event& event : events) {
            route_list_pointer(*app, gesture, event, list);
        }
        return list.steps;
    }
};

TEST_F(ListPointerRoute, TellsAHeadsetsHoverATapAndADragApart) {
    // The motion from the headset's mouse hovers. The second one comes from an ordinary mouse with
    // no button held and yields no step.
    EXPECT_THAT(steps_of({motion(10, 20, kXrMouseId), motion(30, 40)}), ElementsAre("hover 10,20"));
    // Moving by one in each direction between press and release still counts as a tap, reported
    // where the button came up.
    EXPECT_THAT(steps_of({button(true, 50, 60), button(false, 51, 61)}),
                ElementsAre("press 50,60", "tap 51,61"));
    // With the left button held, moves of 30 and then 60 from the press are drags, and the
    // sequence ends in a release without a tap.
    EXPECT_THAT(steps_of({button(true, 50, 60), motion(50, 90, 0, SDL_BUTTON_LMASK),
                          motion(50, 120, 0, SDL_BUTTON_LMASK), button(false, 50, 120)}),
                ElementsAre("press 50,60", "drag", "drag", "release"));
}

}  // namespace
}  // namespace trov::test
