// How many cars a course's start grid and lines hold.

#include "course/grid/field_size.h"

#include <gtest/gtest.h>

#include "course/course_file.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/course/ai_block.h"
#include "sample/course/road_block.h"
#include "sample/disc/content.h"
#include "tests/course/small_road.h"

namespace trov::course {
namespace {

/// A course file of a road with `slots` grid places and, when given, those AI lines.
Bytes course_of(std::size_t slots, const sample::AiWaypoints* lines) {
    Road road = test::one_cell_road({test::sloping_square()});
    road.grid_slots.resize(slots);
    CourseSlots sections;
    sections[slot::road] = sample::write_road(road);
    if (lines) {
        sections[slot::ai_lines] = sample::write_ai_lines(*lines);
    }
    return write_course_file(sections);
}

sample::AiWaypoints one_line() {
    sample::AiWaypoints lines;
    lines[sample::ai_line::racing] = {{0, 0, 0, 0}, {0, 50, 0, 0}, {50, 50, 0, 0}};
    return lines;
}

class FieldSizeTest : public testing::Test {
protected:
    void SetUp() override {
        const sample::AiWaypoints lines = one_line();
        const sample::AiWaypoints empty_lines;
        sample::DiscContent content;
        content.add_file("courses/twelve", course_of(12, nullptr));
        content.add_file("courses/lined", course_of(12, &lines));
        content.add_file("courses/unlined", course_of(12, &empty_lines));
        content.add_file("courses/three", course_of(3, nullptr));
        content.add_file("courses/nogrid", course_of(0, &lines));
        content.add_file("courses/broken", to_bytes("not a course"));
        disc_ = content.open();
        vfs_ = std::make_unique<Vfs>(&disc_->volume());
    }

    std::unique_ptr<Disc> disc_;
    std::unique_ptr<Vfs> vfs_;
};

TEST_F(FieldSizeTest, GridAndLines) {
    const struct {
        const char* course;
        std::int32_t grid;
        std::int32_t field;
    } cases[] = {
        {"twelve", 12, 8},   // no lines: only the first rows
        {"lined", 12, 32},   // lines to follow: a full field
        {"unlined", 12, 8},  // a block of lines without points counts as none
        {"three", 3, 3},    {"nogrid", 0, 0}, {"missing", 0, 0}, {"broken", 0, 0},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(course_grid_size(*vfs_, each.course), each.grid) << each.course;
        EXPECT_EQ(course_field_size(*vfs_, each.course), each.field) << each.course;
    }
}

}  // namespace
}  // namespace trov::course
