/*
 * Checks how GridSizes reads a course's number of grid slots from disc, keeps it, and works out
 * the room left for a number of cars.
 */
#include "net/screens/online/rules/grid_sizes.h"

#include <gtest/gtest.h>

#include <memory>

#include "course/course_file.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/course/road_block.h"
#include "sample/disc/content.h"
#include "tests/course/small_road.h"

namespace trov {
namespace {

// The slots keep their default values, because their number is what gets counted.
Bytes course_of(std::size_t slots) {
    course::Road road = test::one_cell_road({test::sloping_square()});
    road.grid_slots.resize(slots);
    course::CourseSlots sections;
    sections[course::slot::road] = sample::write_road(road);
    return course::write_course_file(sections);
}

TEST(GridSizes, EachCourseIsReadOnceAndAnUnknownGridCountsAsAFullField) {
    sample::DiscContent content;
    content.add_file("courses/three", course_of(3));
    content.add_file("courses/broken", to_bytes("not a course"));
    const std::unique_ptr<Disc> disc = content.open();
    const Vfs vfs(&disc->volume());

    GridSizes sizes;
    // Without a file system the answer is 0, but it is not kept, or the next call could not find
    // 3.
    EXPECT_EQ(sizes.size(nullptr, "three"), 0);  // read once there is a file system
    EXPECT_EQ(sizes.size(&vfs, "three"), 3);
    EXPECT_EQ(sizes.size(nullptr, "three"), 3);  // kept
    EXPECT_EQ(sizes.room(&vfs, "three", 2), 1);
    // Room is not held at zero: 3 slots less 4 cars gives -1.
    EXPECT_EQ(sizes.room(&vfs, "three", 4), -1);

    EXPECT_EQ(sizes.size(&vfs, "broken"), 0);
    // A size of 0 means unknown and counts as 32 places: 32 - 2 = 30, and below 32 - 16 = 16.
    EXPECT_EQ(sizes.room(&vfs, "broken", 2), 30);
    EXPECT_EQ(sizes.room(nullptr, "missing", 16), 16);
}

}  // namespace
}  // namespace trov
