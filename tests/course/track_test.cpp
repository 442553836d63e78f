/*
 * Builds Track objects from sample courses and from small hand-made roads, then compares their
 * answers with the layout or geometry they came from. The Crestpark fixture writes one course to
 * file form and loads it back, so its tests cover the reader as well as the queries for location,
 * pose, wall and surface. LapTimer takes a Track and is fed positions with clock times; its
 * results depend on the order of those updates. The small roads give heights that can be worked
 * out by hand.
 */
#include "course/track/track.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "course/road.h"
#include "course/track/lap_timer.h"
#include "course/track/surface.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/course/vexlin_courses.h"
#include "tests/course/small_road.h"
#include "tests/support/format_error_of.h"

namespace trov::track {
namespace {

// The words 0x200, 0x201, 0x207 and 0x209 map to 12, 13, 12 and 14. The others give their low four
// bits: 0x3F gives 15, 0x100 gives 0, and 0x202 gives 2 although it shares the 0x200 bit.
TEST(SurfaceWord, SecondSurfacesHaveTheirOwnClassesAndOthersTheirMaterial) {
    struct Case {
        std::uint32_t surface;
        int kind;
    };
    for (const Case& c : {Case{0x200, 12}, Case{0x201, 13}, Case{0x207, 12}, Case{0x209, 14},
                          Case{0x202, 2}, Case{0x003, 3}, Case{0x009, 9}, Case{0x00E, 14},
                          Case{0x00F, 15}, Case{0x1FF, 15}, Case{0x100, 0}, Case{0x3F, 15}}) {
        EXPECT_EQ(course::surface_class_of_word(c.surface), c.kind) << std::hex << c.surface;
    }
}

class Crestpark : public testing::Test {
protected:
    /// Drives along the centre line, at 10 m a second from distance 0 at clock 1.
    void drive(LapTimer& timer, double from, double to) {
        // The sign of the step also turns the loop test round, so one loop serves both directions
        // and includes the end: from 100 to 80 it stops after s = 80, because (80 - 78) / -2 is
        // negative.
        const double step = to > from ? 2 : -2;
        for (double s = from; (to - s) / step >= 0; s += step) {
            timer.update(layout.at(s, 1), 1 + s / 10);
            // The timer's list is gathered after each update, which lets a test count the
            // crossings of a whole drive.
            crossings.insert(crossings.end(), timer.crossings.begin(), timer.crossings.end());
        }
    }

    sample::CourseDraft draft{sample::sample_course("crestpark")};
    // This refers into `draft`, so it must stay declared after it; members are initialised in that
    // order.
    const sample::CourseLayout& layout = draft.layout;
    std::unique_ptr<Track> track = Track::from_course_file(draft.write(), "crestpark");
    std::vector<LapTimer::Crossing> crossings;
};

// The hint 700 is at least 400 m from all three places, so a search confined to its surroundings
// would miss them. The track's lateral has the opposite sign to the layout's, hence the negated
// expectations.
TEST_F(Crestpark, LocatesPositionsWhateverTheHint) {
    // The far wall of the pit lane, the inside of a corner, and well off the course.
    for (const auto& [distance, lateral] : {std::pair{1480.0, 19.0}, {250, -9}, {1100, 80}}) {
        for (const float hint : {-1.0f, 700.0f}) {
            const Location found = track->locate(layout.at(distance, lateral), hint, 150);
            EXPECT_NEAR(found.distance, distance, 0.5);
            EXPECT_NEAR(found.lateral, -lateral, 1.5);
        }
    }
    EXPECT_LT(length(track->point_at(-400, 2) - layout.at(-400, -2)), 0.3);
}

TEST_F(Crestpark, PosesFaceAlongTheRoad) {
    // Place 99 must be answered with the pose of place 7, not refused.
    const Pose slot = track->grid_pose(99);
    const auto place = layout.grid_slot(7);
    EXPECT_LT(length(slot.position - layout.at(place.distance, place.lateral)), 0.001);
    EXPECT_GT(dot(slot.forward, layout.pose(0).forward), 0.9999);
    EXPECT_NEAR(track->centre_pose(350).heading, layout.pose(350).heading, 0.01);
}

/// Every place on every sample course's grid, the licence loops' and the Vexlin disc's included,
/// stands on the course's own road, facing along it.
TEST(SampleCourses, EveryGridPlaceIsOnTheRoad) {
    std::vector<sample::CourseSpec> specs = sample::sample_courses();
    for (const sample::VexlinCourse& course : sample::vexlin_courses()) {
        specs.push_back(course.spec);
    }
    for (const sample::CourseSpec& spec : specs) {
        const sample::CourseDraft draft(spec);
        const std::unique_ptr<Track> track = Track::from_course_file(draft.write(), spec.name);
        ASSERT_EQ(track->grid_slots.size(), static_cast<std::size_t>(spec.grid_slots));
        for (int slot = 0; slot < spec.grid_slots; ++slot) {
            SCOPED_TRACE(spec.name + " place " + std::to_string(slot));
            const Pose pose = track->grid_pose(slot);
            // The last argument is the height to look down from. Starting 1 above the pose finds
            // the road under it without picking up one that passes higher overhead.
            const sim::SurfaceHit hit =
                track->probe(pose.position.x, pose.position.z, pose.position.y + 1);
            ASSERT_TRUE(hit.hit);
            EXPECT_EQ(surface_material(hit.surface), static_cast<std::uint8_t>(spec.road));
            EXPECT_GT(dot(pose.forward, track->locate(pose.position).direction), 0.99f);
        }
    }
}

// With a radius of 1, standing 1.1 short of the wall leaves a gap of 0.1. Standing 1 beyond it
// gives a penetration of 1 + 1 = 2, pushed back against the road's right vector; 2.5 beyond it no
// longer counts as contact.
TEST_F(Crestpark, WallsPushTowardTheRoad) {
    const double wall = layout.right_wall(353);
    EXPECT_FALSE(track->wall_contact(layout.at(353, wall - 1.1), 1).hit);
    EXPECT_FALSE(track->wall_contact(layout.at(353, wall + 2.5), 1).hit);
    const WallContact behind = track->wall_contact(layout.at(353, wall + 1), 1);
    EXPECT_NEAR(behind.penetration, 2, 0.01);
    EXPECT_LT(dot(behind.normal, layout.pose(353).right), -0.999);

    // The flags sit in the upper 16 bits of `info`. Once all points are open, even a circle
    // centred on the wall line touches nothing.
    for (course::WallPoint& point : draft.road.wall_points) {
        point.info |= WallPoint::kOpen << 16;
    }
    EXPECT_FALSE(Track(draft.road, {}, "").wall_contact(layout.at(353, wall), 1).hit);
}

TEST_F(Crestpark, ABuiltIndexAnswersLikeTheCoursesOwn) {
    // Blank references of the same count make the course's own index useless while its shape stays
    // intact, so the Track has to build one. The loop then compares that index with the one from
    // the file.
    draft.road.road_grid.refs.assign(draft.road.road_grid.refs.size(), {});
    const Track built(draft.road, {}, "");
    EXPECT_STREQ(track->index_source(), "game");
    EXPECT_STREQ(built.index_source(), "built");
    for (double s = 0.3; s < layout.length(); s += 7) {
        for (const double lateral : {-22.5, 1.0, 7.5, 22.5}) {
            const Vec3 at = layout.ground(s, lateral);
            const sim::SurfaceHit hit = built.probe(at.x, at.z, 1);
            ASSERT_TRUE(hit.hit) << s << ", " << lateral;
            EXPECT_EQ(hit.surface, track->probe(at.x, at.z, 1).surface);
        }
    }
}

// The line is passed between -1 and 1, so the lap starts at distance 0 and clock 1. At 10 m a
// second it lasts length / 10 seconds.
TEST_F(Crestpark, TimesLapsSectorsAndSplits) {
    LapTimer timer(*track, 3);
    drive(timer, -9, -1);
    EXPECT_FALSE(timer.lap_started);
    EXPECT_NEAR(timer.race_distance(), -1, 0.1);
    drive(timer, 1, layout.length() + 101);

    const double lap = layout.length() / 10;
    EXPECT_EQ(timer.laps, 1);
    EXPECT_NEAR(timer.best_lap, lap, 0.02);
    EXPECT_THAT(
        timer.last_sector_times,
        testing::AllOf(testing::SizeIs(3), testing::Each(testing::DoubleNear(lap / 3, 0.05))));
    // Two sector ends and the lap line make three; the first pass over the line, which starts the
    // lap, is not among them.
    ASSERT_EQ(crossings.size(), 3u);
    // Splits are distances, and a metre takes 100 ms at this speed.
    EXPECT_NEAR(crossings[1].lap_ms, timer.splits[1] * 100, 50);
    EXPECT_EQ(crossings[2].kind, LapTimer::Crossing::lap_line);
    // The second lap began at clock lap + 1, so at lap + 11 it is 10 seconds old.
    EXPECT_NEAR(timer.current_lap_time(lap + 11), 10, 0.02);
}

// Twenty metres backwards sets the flag. Regaining 12 does not clear it but regaining 18 does, so
// small movements cannot make it flicker.
TEST_F(Crestpark, NoticesTheWrongWayAndIgnoresTeleports) {
    LapTimer timer(*track, 1);
    drive(timer, 100, 80);
    EXPECT_TRUE(timer.wrong_way);
    drive(timer, 80, 92);
    EXPECT_TRUE(timer.wrong_way);
    drive(timer, 92, 98);
    EXPECT_FALSE(timer.wrong_way);
    timer.teleport(layout.at(-50, 0));
    EXPECT_NEAR(timer.race_distance(), -50, 0.1);
}

// Clock times are cut, not rounded up: 2/60 s is 33.3 ms and gives 33. A crossing is interpolated,
// so a line at 5 between 0 and 10 is passed halfway from 1 s to 2 s; with no movement the later
// time is used.
TEST(LapTimer, CountsInThirdsOfAMillisecond) {
    EXPECT_EQ(LapTimer::clock_ms(2.0 / 60), 33);
    EXPECT_EQ(LapTimer::clock_ms(3.0 / 60), 50);
    EXPECT_EQ(LapTimer::clock_ms(-1), 0);
    EXPECT_EQ(LapTimer::crossing_ms(0, 10, 5, 1, 2), 1500);
    EXPECT_EQ(LapTimer::crossing_ms(10, 10, 5, 1, 2), 2000);
}

TEST(Track, ProbesUnderABridgeAndBesideTheRoad) {
    const Track track(
        test::reread(test::one_cell_road({test::sloping_square(1), test::sloping_square(11)})), {},
        "");
    EXPECT_EQ(track.probe(2, 2, 99).segment, 1);
    // From height 5 the upper square, at 11.6 here, is ignored. The lower one gives 1 + 0.2 + 0.4
    // = 1.6.
    const sim::SurfaceHit under = track.probe(2, 2, 5);
    EXPECT_NEAR(under.height, 1.6, 1e-5);
    EXPECT_EQ(under.surface, 0x2001u);
    EXPECT_GT(under.normal.y, 0.9);
    // The point lies off both squares, so `hit` stays false, but the height is that of the lower
    // square's near corner: 1 + 1 + 2 = 4. Extending the slope would have given 4.8.
    const sim::SurfaceHit beside = track.probe_or_ground(14, 12, 5);
    EXPECT_FALSE(beside.hit);
    EXPECT_EQ(beside.height, 4);
    EXPECT_FALSE(track.probe(NAN, 1e30f, 5).hit);
}

TEST(Track, RefusesAbsurdCoordinates) {
    const auto error_with = [](Vec3 vertex) {
        course::Road road = test::one_cell_road({test::sloping_square()});
        road.segments[0].vertices[3] = vertex;
        return test::format_error_of([&] { Track(test::reread(road), {}, ""); });
    };
    EXPECT_EQ(error_with({NAN, 0, 0}), "track: coordinate out of range");
    EXPECT_EQ(error_with({0, 0, 1e9f}), "track: coordinate out of range");
    // Both coordinates pass the range check by themselves; it is the extent of the course that is
    // refused.
    EXPECT_EQ(error_with({5e5f, 0, 5e5f}), "track: course too large");
    EXPECT_EQ(test::format_error_of([] { Track::from_course_file(Bytes(192), ""); }),
              "track: course has no ZVRW road");
}

TEST(Surface, NamesMaterialsAndTheirGripClasses) {
    EXPECT_STREQ(surface_name(surface_type(0x0107)), "paving");
    EXPECT_STREQ(surface_name(surface_type(6)), "unknown");
    EXPECT_STREQ(surface_name(surface_type(12)), "unknown");
    EXPECT_EQ(surface_physics_index(0x0207), 12);
    EXPECT_EQ(surface_physics_index(0x0202), 2);
}

}  // namespace
}  // namespace trov::track
