// The stand-alone time trial's selection page: its lists, its buttons and its saved replays.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ui/input/menu_input.h"
#include "race/screen/menus/select_page.h"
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

struct Choice {
    std::int32_t course = 0;
    std::int32_t car = 0;
};

SelectCommand update(SelectPage& page, const MenuInput& input, Choice& choice) {
    return page.update(input, 4, 3, choice.course, choice.car);
}

TEST(SelectPage, ButtonsAndArrowsOnTheChoice) {
    SelectPage page;
    Choice choice;
    EXPECT_EQ(update(page, press({PadButton::Down}), choice), SelectCommand::none);
    EXPECT_EQ(choice.course, 1);
    update(page, press({PadButton::Right}), choice);
    update(page, press({PadButton::Down}), choice);
    update(page, press({PadButton::Down}), choice);
    update(page, press({PadButton::Down}), choice);
    EXPECT_EQ(page.select_column, 1);
    EXPECT_EQ(choice.car, 2);  // clamped to the list
    EXPECT_EQ(update(page, press({PadButton::Square}), choice), SelectCommand::toggle_gearbox);
    EXPECT_EQ(update(page, press({PadButton::Circle}), choice), SelectCommand::open_replays);
    EXPECT_EQ(update(page, press({PadButton::Start}), choice), SelectCommand::start_drive);
    EXPECT_EQ(update(page, press({PadButton::Triangle}), choice), SelectCommand::close_screen);

    // Without both lists nothing but leaving works.
    EXPECT_EQ(page.update(press({PadButton::Cross}), 0, 3, choice.course, choice.car),
              SelectCommand::none);
}

TEST(SelectPage, PointerHitsSelectAndTheTapWins) {
    SelectPage page;
    Choice choice;
    page.select_rows.hover = {SelectPage::kCarList, 2};
    page.select_rows.clicked = {SelectPage::kCourseList, 3};
    update(page, MenuInput{}, choice);
    EXPECT_EQ(choice.car, 2);
    EXPECT_EQ(choice.course, 3);
    EXPECT_EQ(page.select_column, 0);
    EXPECT_EQ(page.select_rows.hover, XrList::Hit{});
    page.select_rows.hover = {SelectPage::kCarList, 7};  // beyond the list
    update(page, MenuInput{}, choice);
    EXPECT_EQ(choice.car, 2);
}

TEST(SelectPage, TheSavedReplaysView) {
    SelectPage page;
    Choice choice;
    page.open_replays({});
    EXPECT_EQ(update(page, press({PadButton::Cross}), choice), SelectCommand::none);
    EXPECT_EQ(update(page, press({PadButton::Circle}), choice), SelectCommand::none);
    EXPECT_FALSE(page.replays_open());

    page.open_replays({{"/a", "a"}, {"/b", "b"}, {"/c", "c"}});
    update(page, press({PadButton::Down}), choice);
    page.select_rows.hover = {SelectPage::kCourseList, 2};
    EXPECT_EQ(update(page, MenuInput{}, choice), SelectCommand::none);
    EXPECT_EQ(page.replay_cursor, 2);
    page.select_rows.clicked = {SelectPage::kCourseList, 0};
    EXPECT_EQ(update(page, MenuInput{}, choice), SelectCommand::load_replay);
    EXPECT_EQ(page.chosen_file.name, "a");

    page.fail(std::string(100, 'x'));
    EXPECT_FALSE(page.replays_open());
    EXPECT_EQ(page.error_text().size(), 100u);  // cut only where it is drawn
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
