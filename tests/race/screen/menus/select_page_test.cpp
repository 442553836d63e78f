// The stand-alone time trial's selection page: its lists, its buttons and its saved replays.

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/ui/input/menu_input.h"
#include "race/screen/menus/select_page.h"
#include "tests/app/ui/canvas.h"
#include "tests/support/temp_dir.h"

namespace trov::race_screen {
namespace {

MenuInput press(std::initializer_list<PadButton> buttons) {
    MenuInput input;
    for (const PadButton button : buttons) {
        input.pressed |= pad_bit(button);
    }
    return input;
}

/// The middle of a list's row on the page: the course list and the replays at x 100, the car
/// list at x 300.
constexpr float kCourseX = 100;
constexpr float kCarX = 300;
float row_y(int row) {
    return 34 + 12 * static_cast<float>(row) + 6;
}

/// The VR pointer moved to (x, y) with no button held.
SDL_Event xr_move(float x, float y) {
    return {.motion = {.type = SDL_EVENT_MOUSE_MOTION, .which = kXrMouseId, .x = x, .y = y}};
}

SDL_Event xr_button(bool down, float x, float y) {
    const SDL_EventType type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    return {
        .button = {.type = type, .which = kXrMouseId, .button = SDL_BUTTON_LEFT, .x = x, .y = y}};
}

/// The page as the race screen works it: drawn over lists of four courses and three cars, then
/// the pointer's events, then a frame's update.
struct Page {
    SelectPage page;
    test::Canvas canvas;
    std::int32_t courses = 4;
    std::int32_t cars = 3;
    std::int32_t course = 0;
    std::int32_t car = 0;

    void draw() {
        const auto label = [](std::int32_t i) { return "entry " + std::to_string(i); };
        page.render(canvas.ui(), {courses, label}, {cars, label}, course, car, true);
    }
    SelectCommand update(const MenuInput& input = {}) {
        return page.update(input, courses, cars, course, car);
    }
    void hover(float x, float y) { page.take_pointer_event(xr_move(x, y)); }
    void click(float x, float y) {
        page.take_pointer_event(xr_button(true, x, y));
        page.take_pointer_event(xr_button(false, x, y));
    }
};

TEST(SelectPage, ButtonsAndArrowsOnTheChoice) {
    Page p;
    EXPECT_EQ(p.update(press({PadButton::Down})), SelectCommand::none);
    EXPECT_EQ(p.course, 1);
    // Right makes the car list the one the arrows move in.
    p.update(press({PadButton::Right}));
    for (int i = 0; i < 3; ++i) {
        p.update(press({PadButton::Down}));
    }
    EXPECT_EQ(p.car, 2);  // clamped to the list
    EXPECT_EQ(p.course, 1);
    p.update(press({PadButton::Left}));
    p.update(press({PadButton::Up}));
    EXPECT_EQ(p.course, 0);
    EXPECT_EQ(p.car, 2);
    EXPECT_EQ(p.update(press({PadButton::Square})), SelectCommand::toggle_gearbox);
    EXPECT_EQ(p.update(press({PadButton::Circle})), SelectCommand::open_replays);
    EXPECT_EQ(p.update(press({PadButton::Start})), SelectCommand::start_drive);
    EXPECT_EQ(p.update(press({PadButton::Cross})), SelectCommand::start_drive);
    EXPECT_EQ(p.update(press({PadButton::Triangle})), SelectCommand::close_screen);

    // Without both lists nothing but leaving works.
    p.courses = 0;
    EXPECT_EQ(p.update(press({PadButton::Cross})), SelectCommand::none);
    EXPECT_EQ(p.update(press({PadButton::Triangle})), SelectCommand::close_screen);
}

TEST(SelectPage, ThePointerPicksRowsAndTheClickWins) {
    Page p;
    p.draw();
    p.hover(kCarX, row_y(2));
    p.click(kCourseX, row_y(2));
    p.update();
    EXPECT_EQ(p.car, 2);
    EXPECT_EQ(p.course, 2);
    // The click made the course list the active one.
    p.update(press({PadButton::Down}));
    EXPECT_EQ(p.course, 3);
    EXPECT_EQ(p.car, 2);

    // A hit is taken once: the arrows' move stays on the next frame.
    p.update(press({PadButton::Right}));
    p.update(press({PadButton::Up}));
    p.update();
    EXPECT_EQ(p.car, 1);

    // A press and release on different rows picks neither.
    p.draw();
    p.page.take_pointer_event(xr_button(true, kCourseX, row_y(0)));
    p.page.take_pointer_event(xr_button(false, kCourseX, row_y(1)));
    p.update();
    EXPECT_EQ(p.course, 3);
}

TEST(SelectPage, AHitBeyondAShortenedListIsLeftAlone) {
    Page p;
    p.cars = 8;
    p.draw();
    p.hover(kCarX, row_y(7));
    p.cars = 3;
    p.update();
    EXPECT_EQ(p.car, 0);
    // Only the rows drawn are picked: between the lists and below them nothing is.
    p.draw();
    for (const auto& [x, y] : {std::pair{250.0f, row_y(0)}, std::pair{kCarX, row_y(3)}}) {
        p.hover(x, y);
        p.click(x, y);
    }
    p.update();
    EXPECT_EQ(p.car, 0);
    EXPECT_EQ(p.course, 0);
}

TEST(SelectPage, TheSavedReplaysView) {
    Page p;
    p.page.open_replays({});
    p.draw();
    EXPECT_EQ(p.update(press({PadButton::Cross})), SelectCommand::none) << "nothing to watch";
    EXPECT_EQ(p.update(press({PadButton::Circle})), SelectCommand::none);
    EXPECT_FALSE(p.page.replays_open());

    p.page.open_replays({{"/a", "a"}, {"/b", "b"}, {"/c", "c"}});
    ASSERT_TRUE(p.page.replays_open());
    p.draw();
    // The arrows move the view's cursor and leave the course and car alone.
    p.update(press({PadButton::Down}));
    EXPECT_EQ(p.update(press({PadButton::Cross})), SelectCommand::load_replay);
    EXPECT_EQ(p.page.chosen_replay().name, "b");
    EXPECT_EQ(p.course, 0);
    p.hover(kCourseX, row_y(2));
    EXPECT_EQ(p.update(), SelectCommand::none) << "the pointer only moves the cursor";
    EXPECT_EQ(p.update(press({PadButton::Cross})), SelectCommand::load_replay);
    EXPECT_EQ(p.page.chosen_replay().name, "c");
    p.click(kCourseX, row_y(0));
    EXPECT_EQ(p.update(), SelectCommand::load_replay);
    EXPECT_EQ(p.page.chosen_replay().name, "a");

    // Opened again, the view starts at the newest.
    p.update(press({PadButton::Down}));
    p.page.open_replays({{"/d", "d"}, {"/e", "e"}});
    EXPECT_EQ(p.update(press({PadButton::Cross})), SelectCommand::load_replay);
    EXPECT_EQ(p.page.chosen_replay().name, "d");

    p.page.fail(std::string(100, 'x'));
    EXPECT_FALSE(p.page.replays_open());
    EXPECT_EQ(p.page.error_text().size(), 100u);  // cut only where it is drawn
    EXPECT_EQ(p.update(press({PadButton::Triangle})), SelectCommand::close_screen)
        << "back on the choice of course and car";
}

TEST(SelectPage, ReadingASavedReplay) {
    const test::TempDir dir;
    const std::string path = dir.path("missing.zv3replay");
    EXPECT_EQ(read_saved_replay({path, "missing.zv3replay"}).error,
              "cannot read missing.zv3replay");
    // One larger than a replay can be is named with its size and the bound.
    const std::string large = dir.path("crestpark-20261231-010000.zv3replay");
    dir.write("crestpark-20261231-010000.zv3replay", "");
    std::filesystem::resize_file(large, race::kLargestReplayFile + 1);
    const std::string refused =
        read_saved_replay({large, "crestpark-20261231-010000.zv3replay"}).error;
    EXPECT_EQ(refused,
              "cannot read crestpark-20261231-010000.zv3replay: 268435457 bytes, more "
              "than 268435456");

    const std::string broken = dir.write("broken.zv3replay", "junk");
    const LoadedReplay loaded = read_saved_replay({broken, "broken"});
    EXPECT_FALSE(loaded.replay);
    EXPECT_FALSE(loaded.error.empty());
    EXPECT_EQ(unknown_entries_text("harbour", "zed"), "unknown course or car: harbour / zed");
}

}  // namespace
}  // namespace trov::race_screen

namespace trov::race_screen {
namespace {

struct Course {
    std::string name;
    std::string label;
};
struct Car {
    std::string id;
};

TEST(SelectEntries, TheLastMatchAndACourseOfTheDisc) {
    std::vector<Course> courses = {
        {"crestpark", "Crest Park"}, {"harbour", "Harbour"}, {"harbour", "Harbour again"}};
    const std::vector<Car> cars = {{"a"}, {"b"}};
    std::int32_t course = 0;
    std::int32_t car = 0;
    const auto none = [](const std::string&) { return false; };
    EXPECT_TRUE(select_entries("harbour", "b", courses, cars, course, car, none));
    EXPECT_EQ(course, 2);
    EXPECT_EQ(car, 1);
    EXPECT_FALSE(select_entries("harbour", "zed", courses, cars, course, car, none));
    EXPECT_FALSE(select_entries("islanddirt", "a", courses, cars, course, car, none));
    EXPECT_EQ(course, 2);
    const auto disc = [](const std::string& id) { return id == "islanddirt"; };
    // The disc's course joins the list even when the car is unknown; nothing is chosen then.
    EXPECT_FALSE(select_entries("islanddirt", "zed", courses, cars, course, car, disc));
    EXPECT_EQ(course, 2);
    ASSERT_EQ(courses.size(), 4u);
    EXPECT_EQ(courses.back().label, "islanddirt");
    EXPECT_TRUE(select_entries("islanddirt", "a", courses, cars, course, car, disc));
    EXPECT_EQ(course, 3);
    EXPECT_EQ(courses.size(), 4u);
}

}  // namespace
}  // namespace trov::race_screen
