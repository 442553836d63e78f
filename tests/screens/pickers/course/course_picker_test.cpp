/*
 * Drives the course picker through a whole update and render for each simulated input, after first
 * checking the text line that describes a course. Each picker test opens a generated list at some
 * index, feeds it pad buttons or pointer actions through the fixture, and reads back the result
 * code and the index. Pad steps, drags, the wheel and taps all move that one index, which has to
 * stay inside the list.
 */
#include <gmock/gmock.h>

#include "app/ui/ui.h"
#include "screens/pickers/course/course_picker.h"
#include "screens/pickers/picker_art.h"
#include "tests/app/app_fixture.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using Action = PointerInput::Action;

TEST(CourseLengthLine, LengthElseReverseElseBlank) {
    // 5000 is in metres: 5.000 km, and 5000 / 1609.344 = 3.107 miles. With a length of 0 the id
    // decides, and just a lower-case "r_" at its start counts as reverse. The blank line is one
    // space, not an empty string.
    EXPECT_EQ(course_length_line("crestpark", 5000), "Length 5.000 km  (3.107 miles)");
    EXPECT_EQ(course_length_line("r_crestpark", 0), "Reverse layout");
    EXPECT_EQ(course_length_line("R_crestpark", 0), " ");
    EXPECT_EQ(course_length_line("crest_r_park", 0), " ");
}

std::vector<LobbyCourse> courses(int count) {
    std::vector<LobbyCourse> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({"course" + std::to_string(i), "Course " + std::to_string(i)});
    }
    return list;
}

class CoursePickerTest : public AppTest {
protected:
    void SetUp() override { start({sample_disc_path()}); }

    int press(std::optional<PadButton> button = {}) {
        // Without a button the pad mask is 0, so the pointer actions set by the test are the only
        // input of that frame.
        app->menu_input = test::pressing(button ? pad_bit(*button) : std::uint16_t{0});
        const int result = picker.update(*app);
        picker.render(*app, *app->ui, art);
        return result;
    }

    CoursePicker picker;
    PickerArt art;
};

TEST_F(CoursePickerTest, StepsStopAtTheEndsAndCrossChooses) {
    const std::vector<LobbyCourse> list = courses(40);
    picker.open(list, 3);
    picker.render(*app, *app->ui, art);
    // L1 and R1 jump ten courses. From 3 the jump back would land on -7 and stops at 0; later R1
    // and Right give 0 + 10 + 1 = 11.
    EXPECT_EQ(press(PadButton::L1), CoursePicker::choosing);
    EXPECT_EQ(picker.index, 0);
    press(PadButton::L1);
    EXPECT_EQ(picker.index, 0);
    press(PadButton::R1);
    press(PadButton::Right);
    EXPECT_EQ(picker.index, 11);
    EXPECT_EQ(press(PadButton::Cross), CoursePicker::chosen);
    EXPECT_EQ(press(PadButton::Circle), CoursePicker::cancelled);
}

TEST_F(CoursePickerTest, AnEmptyListOnlyBacksOut) {
    const std::vector<LobbyCourse> none;
    // An index past the end is pulled back into the list, and for an empty list that means 0.
    // Cross must not report a choice here, as there is no course to name.
    picker.open(none, 5);
    EXPECT_EQ(picker.index, 0);
    EXPECT_EQ(press(PadButton::Cross), CoursePicker::choosing);
    EXPECT_EQ(press(PadButton::Triangle), CoursePicker::cancelled);
}

TEST_F(CoursePickerTest, DragsAnywhereAndTheWheelMoveByWholeCourses) {
    const std::vector<LobbyCourse> list = courses(10);
    picker.open(list, 99);
    EXPECT_EQ(picker.index, 9);
    // One course is 59 units wide. The drag from 182 to 300 covers 118, two courses, and moving
    // right goes back: 9 - 2 = 7.
    picker.pointer.actions = {{.kind = Action::Kind::drag, .x = 300, .y = 40, .start_x = 182}};
    press();
    EXPECT_EQ(picker.index, 7);
    // 418 - 182 = 236 is four courses, counted from index 9 where the drag began, so the result is
    // 5. Counting from the 7 reached on the way would give 3.
    picker.pointer.actions = {{.kind = Action::Kind::drag_end, .x = 418, .y = 40, .start_x = 182}};
    press();
    EXPECT_EQ(picker.index, 5);  // from where the drag began, not from where it went
    // Half a notch is kept until the next one completes a whole course: 0.5 moves nothing, 0.5 +
    // 0.5 moves one back.
    picker.pointer.actions = {{.kind = Action::Kind::scroll, .amount = 0.5f}};
    press();
    EXPECT_EQ(picker.index, 5);
    picker.pointer.actions = {{.kind = Action::Kind::scroll, .amount = 0.5f}};
    press();
    EXPECT_EQ(picker.index, 4);
}

TEST_F(CoursePickerTest, EightCoursesAreCentredAndATapOnTheCurrentOneChoosesIt) {
    const std::vector<LobbyCourse> list = courses(8);
    picker.open(list, 0);
    picker.render(*app, *app->ui, art);
    // The row of eight starts at x = 86, so 86 + 59 + 10 lies ten units inside the second course.
    // The first tap selects it, and the same tap again chooses it.
    picker.pointer.actions = {{.kind = Action::Kind::tap, .x = 86 + 59 + 10, .y = 280}};
    EXPECT_EQ(press(), CoursePicker::choosing);
    EXPECT_EQ(picker.index, 1);
    picker.pointer.actions = {{.kind = Action::Kind::tap, .x = 86 + 59 + 10, .y = 280}};
    EXPECT_EQ(press(), CoursePicker::chosen);
}

}  // namespace
}  // namespace trov::test
